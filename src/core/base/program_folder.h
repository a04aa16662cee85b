#pragma once
// The folder of the running program's executable, so that files installed
// with the program (the report font) are found beside it wherever the program
// was installed or unpacked.
#include <filesystem>

namespace cwr {

// Empty when the system does not say (the callers then look elsewhere).
std::filesystem::path ProgramFolder();

}  // namespace cwr
