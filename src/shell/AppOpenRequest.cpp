/*
 * Holds a single replaceable callback in a function-local static and calls it on request, or does
 * nothing while it is empty.
 */
#include "shell/AppOpenRequest.h"

namespace sl {
namespace {
std::function<void()>& handler() {
  static std::function<void()> h;
  return h;
}
}  // namespace

void AppOpenRequest::install(std::function<void()> showAppOpenAd) { handler() = std::move(showAppOpenAd); }
void AppOpenRequest::show() {
  if (handler()) handler()();
}
bool AppOpenRequest::installed() { return static_cast<bool>(handler()); }

}  // namespace sl
