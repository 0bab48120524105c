#pragma once
// A slider's onValueChanged: persistent calls that may take the new value.
//
//   "onValueChanged": [{"call": "@MenuManager#MenuManager.sound"},            // gets the value
//                      {"call": "@Canvas/Mute#GameObject.SetActive", "arg": false}]
//
// A call to a method taking one float, written without "arg", receives the slider's value; every
// other call is an ordinary persistent call (CallList) with the argument the data gives.
#include <functional>
#include <vector>

#include "platform/engine/scene/CallList.h"
#include "platform/engine/scene/FieldCodec.h"

namespace sl {

class SliderEvent {
 public:
  SliderEvent() = default;
  // Copies carry the persistent calls only; listeners added by code stay with the original.
  SliderEvent(const SliderEvent& other) : calls_(other.calls_) {}
  SliderEvent& operator=(const SliderEvent& other) {
    calls_ = other.calls_;
    return *this;
  }
  SliderEvent(SliderEvent&&) = default;
  SliderEvent& operator=(SliderEvent&&) = default;

  // Runs the calls in order, the value-taking ones with `value`, then the listeners.
  void invoke(float value) const;
  void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t size() const { return calls_.size() + listeners_.size(); }
  bool calls(std::string_view typeDotMethod) const;  // a persistent call names "Type.Method"

  // Codec support: read (resolves and checks everything), write (as data), remap (clones).
  static SliderEvent read(const json& data, const ReadContext& ctx);
  json write(const WriteContext& ctx) const;
  void remap(const ObjectRemap& map);

 private:
  struct Call {
    CallList call;          // exactly one persistent call
    bool takesValue = false;  // written without "arg" and taking a float: gets the value
  };
  std::vector<Call> calls_;                           // from data, in order
  std::vector<std::function<void(float)>> listeners_;  // added by code; not copied with the data
};

template <>
struct FieldCodec<SliderEvent> {
  static void read(const json& j, SliderEvent& out, const ReadContext& ctx) { out = SliderEvent::read(j, ctx); }
  static json write(const SliderEvent& v, const WriteContext& ctx) { return v.write(ctx); }
  static void remap(SliderEvent& v, const ObjectRemap& map) { v.remap(map); }
};

}  // namespace sl
