#pragma once
// Helpers shared by the command-line tests: running the command line in this
// process or as the built program, and reading back the files it wrote.
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_app.h"

namespace cwr::clitest {

// The whole content of a file, bytes as they are; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// Runs the command line in this process with the given arguments (without the program name).
inline CliResult RunWith(std::vector<std::string> args) {
    args.insert(args.begin(), "cwr-bridge-cli");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int status = cli::RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

// Runs a shell command; its exit status, or -1 when it did not exit normally.
inline int Shell(const std::string& command) {
    const int raw = std::system(command.c_str());
#ifdef _WIN32
    return raw;  // the command's exit status itself
#else
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
}

}  // namespace cwr::clitest
