#include <windows.h>

#include <atomic>
#include <string>

#include "host/process/quit_signals.h"

namespace vp {

namespace {

// The console calls the handler on a thread of its own, with nothing but the
// event, so the requests it raises are reached through a pointer at
// namespace scope, set only while a QuitSignals object lives.
std::atomic<Requests*> signalled_requests{nullptr};

// Ctrl+C and Ctrl+Break typed in the console, and the console closed (or the
// user logging off, or the machine shutting down): the run ends at its next
// check point, as SIGINT and SIGTERM end it on POSIX. For the last three
// Windows ends the process as soon as the handler returns, so the handler
// never returns: the main thread's own exit ends the process, with its status.
BOOL WINAPI raise_quit_request(DWORD event) {
  Requests* requests = signalled_requests.load(std::memory_order_acquire);
  if (requests == nullptr) return FALSE;
  requests->raise(Request::quit);
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    Sleep(INFINITE);
  }
  return TRUE;
}

}  // namespace

QuitSignals::QuitSignals(Requests& requests) {
  Requests* expected = nullptr;
  if (!signalled_requests.compare_exchange_strong(expected, &requests)) {
    throw SignalSetupError("quit signals are already being watched");
  }
  if (!SetConsoleCtrlHandler(raise_quit_request, TRUE)) {
    signalled_requests.store(nullptr, std::memory_order_release);
    throw SignalSetupError("cannot watch the console's Ctrl+C (error " +
                           std::to_string(GetLastError()) + ")");
  }
}

QuitSignals::~QuitSignals() {
  SetConsoleCtrlHandler(raise_quit_request, FALSE);
  signalled_requests.store(nullptr, std::memory_order_release);
}

void ignore_write_signals() {}

}  // namespace vp
