#ifdef _WIN32
// Windows cannot remove a file that is open without sharing its deletion: the
// handler closes each handle first. The program ends right after, so a handle
// closed twice does no harm.
#define NOMINMAX
#include <io.h>
#include <windows.h>

#include <atomic>
#include <csignal>
#include <cwchar>

#include "temporary_cleanup.h"

namespace cwr::cli::platform {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGBREAK};

// Fixed storage and atomic flags only: the handler may touch nothing else. A
// slot is free, being filled or emptied, or holds a file being written.
constexpr int kSlots = 8;
constexpr int kMaxPath = 2048;
enum SlotState { kFree, kBusy, kHeld };
std::atomic<int> slotState[kSlots];
std::atomic<int> slotHandle[kSlots];
wchar_t slotPath[kSlots][kMaxPath];

void RemoveTemporariesAndEnd(int signal) {
    for (int i = 0; i < kSlots; ++i)
        if (slotState[i].load() == kHeld) {
            _close(slotHandle[i].load());
            _wunlink(slotPath[i]);
        }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void RemoveTemporaryFilesOnSignal() {
    for (const int signal : kEndingSignals)
        if (std::signal(signal, RemoveTemporariesAndEnd) == SIG_IGN) std::signal(signal, SIG_IGN);
}

void RememberTemporary(const std::string& path, int handle) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    if (size <= 0 || size >= kMaxPath) return;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!slotState[i].compare_exchange_strong(expected, kBusy)) continue;
        MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), slotPath[i],
                            size);
        slotPath[i][size] = L'\0';
        slotHandle[i].store(handle);
        slotState[i].store(kHeld);
        return;
    }
}

void ForgetTemporary(const std::string& path) {
    wchar_t wide[kMaxPath];
    const int size = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()),
                                         wide, kMaxPath - 1);
    if (size <= 0) return;
    wide[size] = L'\0';
    for (int i = 0; i < kSlots; ++i) {
        // Only the writer of a file forgets it, so a held slot keeps its path meanwhile.
        int expected = kHeld;
        if (slotState[i].load() != kHeld || std::wcscmp(slotPath[i], wide) != 0 ||
            !slotState[i].compare_exchange_strong(expected, kBusy))
            continue;
        slotPath[i][0] = L'\0';
        slotState[i].store(kFree);
        return;
    }
}

// Windows delivers a console's Ctrl+C on a thread of its own: nothing to hold.
EndingSignalsHeld::EndingSignalsHeld() = default;
EndingSignalsHeld::~EndingSignalsHeld() = default;

}  // namespace cwr::cli::platform
#endif
