#ifndef _WIN32
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "temporary_cleanup.h"

namespace cwr::cli::platform {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Fixed storage and atomic flags only: the handler may touch nothing else. A
// slot is free, being filled or emptied, or holds a file being written.
constexpr int kSlots = 8;  // writers at once; a file beyond them is not removed on a signal
enum SlotState { kFree, kBusy, kHeld };
std::atomic<int> slotState[kSlots];
char slotPath[kSlots][PATH_MAX];

// Async-signal-safe: unlink, then the signal again under its default action.
void RemoveTemporariesAndEnd(int signal) {
    const int saved = errno;
    for (int i = 0; i < kSlots; ++i)
        if (slotState[i].load() == kHeld) unlink(slotPath[i]);
    errno = saved;
    raise(signal);  // held until the handler returns; SA_RESETHAND restored the default
}

}  // namespace

void RemoveTemporaryFilesOnSignal() {
    for (const int signal : kEndingSignals) {
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
        action = {};
        action.sa_handler = RemoveTemporariesAndEnd;
        sigfillset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(signal, &action, nullptr);
    }
}

void RememberTemporary(const std::string& path, int) {
    if (path.size() >= PATH_MAX) return;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!slotState[i].compare_exchange_strong(expected, kBusy)) continue;
        std::memcpy(slotPath[i], path.c_str(), path.size() + 1);
        slotState[i].store(kHeld);
        return;
    }
}

void ForgetTemporary(const std::string& path) {
    for (int i = 0; i < kSlots; ++i) {
        // Only the writer of a file forgets it, so a held slot keeps its path meanwhile.
        int expected = kHeld;
        if (slotState[i].load() != kHeld || std::strcmp(slotPath[i], path.c_str()) != 0 ||
            !slotState[i].compare_exchange_strong(expected, kBusy))
            continue;
        slotPath[i][0] = '\0';
        slotState[i].store(kFree);
        return;
    }
}

EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : kEndingSignals) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace cwr::cli::platform
#endif
