#pragma once
// The temporary files the safe writer is filling, removed when a signal ends
// the program (SIGTERM, SIGINT, SIGHUP; on Windows SIGINT, SIGTERM and
// SIGBREAK), so that an interrupted write leaves no .NAME.XXXXXX behind.
#include <string>

#ifndef _WIN32
#include <signal.h>
#endif

namespace cwr::cli::platform {

// Installs the handler: it removes the files remembered below, then ends the
// process by the same signal, so the exit status is the signal's. A signal the
// process was started ignoring (nohup) stays ignored.
void RemoveTemporaryFilesOnSignal();

// A file being filled (its handle is closed first where an open file cannot be
// removed), and the same file once renamed or removed.
void RememberTemporary(const std::string& path, int handle);
void ForgetTemporary(const std::string& path);

// Holds the ending signals back while a temporary file is created and
// remembered, so that none is ever made unknown to the handler.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  private:
#ifndef _WIN32
    sigset_t previous_;
#endif
};

}  // namespace cwr::cli::platform
