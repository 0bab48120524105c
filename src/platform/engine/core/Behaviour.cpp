/*
 * Forwards a behaviour's requests to its World: changes of the enabled switch go to the lifecycle,
 * coroutines and delayed calls to the scheduler. Coroutines and calls asked for after removal are
 * dropped. The remaining functions turn callback exceptions and mismatched Invokes into log lines.
 */
#include "platform/engine/core/Behaviour.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/services/log/Log.h"

namespace sl {

// Setting the value it already has returns early and so causes no refresh; a removed component
// stores the new value but gets no refresh either.
void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!isRemoved()) world().lifecycle().refresh(*this);
}

void Behaviour::StartCoroutine(Coroutine routine) {
  if (isRemoved()) return;  // the routine's frame is dropped with `routine`
  world().scheduler().start(*this, std::move(routine));
}

void Behaviour::Invoke(std::string_view method, float delay) {
  if (isRemoved()) return;
  world().scheduler().invoke(*this, delay, std::string(method));
}

void Behaviour::scheduleCall(std::function<void()> call, float delay) {
  if (isRemoved()) return;
  world().scheduler().invoke(*this, delay, std::move(call));
}

void reportCallbackFailure(Behaviour& b, const char* callback, std::exception_ptr error) {
  const std::string where = std::string(callback) + " on \"" + b.gameObject().path() + "\"";
  // An exception_ptr can't be inspected directly, so it is rethrown here to sort std::exception,
  // which has a message, from anything else, such as a thrown int.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::error(where + " threw: " + e.what());
  } catch (...) {
    Log::error(where + " threw an unknown exception");
  }
}

void Behaviour::invokeMismatch() const {
  Log::error("Invoke on \"" + gameObject().path() + "\": the method belongs to another component type");
}

}  // namespace sl
