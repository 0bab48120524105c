/*
 * Turns a failed condition into one logged line and ends the process through abort, which runs no
 * destructors or atexit handlers.
 */
#include "platform/engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/services/log/Log.h"

namespace sl {

void assertFailed(const char* condition, const char* what, const char* file, int line) {
  const std::string message = fmt::format("assertion failed at {}:{}: {} ({})", file, line, what, condition);
  Log::error(message);  // the log file gets it too
  std::fflush(stderr);
  std::abort();
}

}  // namespace sl
