#include "platform/engine/ui/SliderEvent.h"

#include <string>

#include "platform/engine/scene/LoadError.h"
#include "platform/services/log/Log.h"

namespace sl {

namespace {

// CallList::read numbers the calls of the array it gets; ours get one call at a time.
FieldError renumbered(const FieldError& e, std::size_t index) {
  const std::string prefix = "call 0: ";
  std::string text = e.what();
  if (text.rfind(prefix, 0) == 0) text = text.substr(prefix.size());
  return FieldError("call " + std::to_string(index) + ": " + text);
}

}  // namespace

void SliderEvent::invoke(float value) const {
  // Copies: a call may change this event (or destroy its owner) while we run it.
  const std::vector<Call> calls = calls_;
  const std::vector<std::function<void(float)>> listeners = listeners_;
  for (const Call& c : calls) {
    if (!c.takesValue) {
      c.call.invoke();
      continue;
    }
    const PersistentCall& pc = c.call.persistentCalls().front();
    if (Component* target = pc.target.get()) {
      pc.method->invoke(*target, CallArg{value});
    } else {
      Log::warning("Call to " + pc.typeName + "." + pc.methodName + " skipped: its target was destroyed");
    }
  }
  for (const auto& listener : listeners) listener(value);
}

bool SliderEvent::calls(std::string_view typeDotMethod) const {
  for (const Call& c : calls_)
    if (c.call.calls(typeDotMethod)) return true;
  return false;
}

SliderEvent SliderEvent::read(const json& data, const ReadContext& ctx) {
  if (!data.is_array()) throw FieldError("expected array of calls, got " + describeJson(data));
  SliderEvent event;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const json& call = data[i];
    Call c;
    try {
      c.call = CallList::read(json::array({call}), ctx);
    } catch (const FieldError& e) {
      // Without "arg" a float method is still fine here: it will get the value. Anything else
      // keeps the first error.
      if (!call.is_object() || call.contains("arg")) throw renumbered(e, i);
      json withArg = call;
      withArg["arg"] = 0.0f;
      try {
        c.call = CallList::read(json::array({withArg}), ctx);
      } catch (const FieldError&) {
        throw renumbered(e, i);
      }
      const PersistentCall& pc = c.call.persistentCalls().front();
      if (!pc.method || pc.method->arg != ArgKind::Float) throw renumbered(e, i);
      c.takesValue = true;
    }
    event.calls_.push_back(std::move(c));
  }
  return event;
}

json SliderEvent::write(const WriteContext& ctx) const {
  json a = json::array();
  for (const Call& c : calls_) {
    json one = c.call.write(ctx).at(0);
    if (c.takesValue) one.erase("arg");
    a.push_back(std::move(one));
  }
  return a;
}

void SliderEvent::remap(const ObjectRemap& map) {
  for (Call& c : calls_) c.call.remap(map);
}

}  // namespace sl
