#pragma once
// Persistent calls: the "onClick" of a button and any other event data binds to methods.
//
//   "onClick": [{"call": "@MenuManager#MenuManager.OnTapLevel", "arg": 3},
//               {"call": "@Canvas/LevelPanel#GameObject.SetActive", "arg": false}]
//
// Each call names a component by reference and one of its reflected methods (TypeBuilder::
// method); "arg" is the method's one argument (int, float, bool or string) and must be given
// exactly when the method takes one. "#GameObject.SetActive" (bool) switches an object.
// Everything is resolved and checked when the data is loaded; invoke() runs the calls in order,
// then the listeners code added. A call whose target has been destroyed is skipped with a
// warning line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/FieldCodec.h"
#include "platform/engine/scene/TypeInfo.h"

namespace sl {

class TypeRegistry;

struct PersistentCall {
  Ref<Component> target;               // whose method runs; empty for GameObject calls
  Ref<GameObject> object;              // the object switched by "#GameObject.SetActive"
  const MethodInfo* method = nullptr;  // the reflected method; null for GameObject calls
  std::string typeName;                // type as the data names it: "MenuManager"
  std::string methodName;              // "OnTapLevel"
  CallArg arg;                         // the argument, monostate when the method takes none
};

class CallList {
 public:
  CallList() = default;
  // Copies carry the persistent calls only; listeners added by code stay with the original.
  CallList(const CallList& other) : calls_(other.calls_) {}
  CallList& operator=(const CallList& other) {
    calls_ = other.calls_;
    return *this;
  }
  CallList(CallList&&) = default;
  CallList& operator=(CallList&&) = default;

  // Runs every persistent call in order, then the listeners.
  void invoke() const;

  // Adds a call to a reflected method of `target` (UI built by code). Returns false, adding
  // nothing, when the type has no such method or `arg` is not the kind it takes.
  bool add(Component& target, std::string_view method, CallArg arg = {},
           const TypeRegistry& registry = globalRegistry());
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }

  // True when a persistent call names "Type.Method" ("MenuManager.OnTapPlay").
  bool calls(std::string_view typeDotMethod) const;
  const std::vector<PersistentCall>& persistentCalls() const { return calls_; }
  std::size_t size() const { return calls_.size() + listeners_.size(); }
  bool empty() const { return size() == 0; }

  // Codec support: read (resolves and checks everything), write (as data), remap (clones).
  static CallList read(const json& data, const ReadContext& ctx);
  json write(const WriteContext& ctx) const;
  void remap(const ObjectRemap& map);

 private:
  static const TypeRegistry& globalRegistry();

  std::vector<PersistentCall> calls_;                // from data, in order
  std::vector<std::function<void()>> listeners_;     // added by code, run after the calls
};

template <>
struct FieldCodec<CallList> {
  static void read(const json& j, CallList& out, const ReadContext& ctx) { out = CallList::read(j, ctx); }
  static json write(const CallList& v, const WriteContext& ctx) { return v.write(ctx); }
  static void remap(CallList& v, const ObjectRemap& map) { v.remap(map); }
};

}  // namespace sl
