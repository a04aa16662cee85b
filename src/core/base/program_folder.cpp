/*
 * Finds the running executable's folder from the module file name on Windows or the /proc/self/exe
 * link on Linux; it is empty elsewhere or on failure.
 */
#include "base/program_folder.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <string>
#endif

namespace cwr {

std::filesystem::path ProgramFolder() {
#if defined(_WIN32)
    // A wide buffer: the install folder may hold any characters.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        // A length equal to the buffer size means the name was cut short, so the buffer doubles
        // and the call repeats.
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        if (name.size() >= 32768) return {};  // longer than any Windows path
        name.resize(name.size() * 2);
    }
#elif defined(__linux__)
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
#else
    return {};
#endif
}

}  // namespace cwr
