#include "host/process/quit_signals.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace vp {

namespace {

// A signal handler receives nothing but the signal number, so the requests it
// raises can only be reached through a pointer at namespace scope. It is an
// atomic (lock-free, so safe to read in a handler) and is set only while a
// QuitSignals object lives.
std::atomic<Requests*> signalled_requests{nullptr};
static_assert(std::atomic<Requests*>::is_always_lock_free);

extern "C" void raise_quit_request(int /*signal*/) {
  // Raising is one atomic fetch_or: async-signal-safe. errno is left alone.
  if (Requests* requests = signalled_requests.load(std::memory_order_acquire)) {
    requests->raise(Request::quit);
  }
}

void install(int signal, struct sigaction& previous) {
  struct sigaction action {};
  action.sa_handler = raise_quit_request;
  sigemptyset(&action.sa_mask);
  // Restart interrupted reads and writes: the run ends at its next check
  // point, not in the middle of writing a file.
  action.sa_flags = SA_RESTART;
  if (sigaction(signal, &action, &previous) != 0) {
    throw SignalSetupError(std::string("cannot install a signal handler: ") + std::strerror(errno));
  }
}

}  // namespace

QuitSignals::QuitSignals(Requests& requests) {
  Requests* expected = nullptr;
  if (!signalled_requests.compare_exchange_strong(expected, &requests)) {
    throw SignalSetupError("quit signals are already being watched");
  }
  std::size_t installed = 0;
  try {
    for (; installed < std::size(quit_signal_numbers); ++installed) {
      install(quit_signal_numbers[installed], previous_[installed]);
    }
  } catch (...) {
    while (installed > 0) {
      --installed;
      sigaction(quit_signal_numbers[installed], &previous_[installed], nullptr);
    }
    signalled_requests.store(nullptr, std::memory_order_release);
    throw;
  }
}

QuitSignals::~QuitSignals() {
  for (std::size_t i = std::size(quit_signal_numbers); i > 0; --i) {
    sigaction(quit_signal_numbers[i - 1], &previous_[i - 1], nullptr);
  }
  signalled_requests.store(nullptr, std::memory_order_release);
}

void ignore_write_signals() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGPIPE, SIGXFSZ}) {
    if (sigaction(signal, &action, nullptr) != 0) {
      throw SignalSetupError(std::string("cannot ignore a write signal: ") + std::strerror(errno));
    }
  }
}

}  // namespace vp
