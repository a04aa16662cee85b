/*
 * Flushes a stream and turns its failed state into one error line, adding errno's text when set.
 */
#include "standard_output.h"

#include <cerrno>
#include <cstring>

namespace cwr::cli {

std::string StandardOutputFailure(std::ostream& out) {
    out.flush();
    if (out) return {};
    const int reason = errno;
    return std::string("cannot write to standard output") +
           (reason ? std::string(": ") + std::strerror(reason) : std::string());
}

}  // namespace cwr::cli
