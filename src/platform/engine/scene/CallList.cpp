/*
 * Turns JSON call entries into resolved calls, runs them and writes them back as JSON. Reading
 * resolves the object, component and method and checks the argument, so running a call needs no
 * lookup by name. A call has one of two forms: a component call has its method pointer set, while
 * an object call leaves it null and uses the object reference. Running and writing choose their
 * branch by that pointer, so it must stay null for object calls.
 */
#include "platform/engine/scene/CallList.h"

#include "platform/engine/scene/RefPath.h"
#include "platform/engine/scene/TypeRegistry.h"
#include "platform/services/log/Log.h"

namespace sl {

namespace {

// The argument data gave, checked against the kind the method takes.
CallArg readArg(const json& call, ArgKind kind, const std::string& what) {
  // Tests for the key, not its value: "arg": null counts as given, and is refused by a method
  // without an argument.
  const bool given = call.contains("arg");
  if (kind == ArgKind::None) {
    if (given) throw FieldError(what + " takes no argument, got \"arg\" " + describeJson(call["arg"]));
    return {};
  }
  if (!given) throw FieldError(what + " takes " + toString(kind) + " \"arg\", none given");
  const json& a = call["arg"];
  try {
    switch (kind) {
      case ArgKind::Int: return codec::readInt(a);
      case ArgKind::Float: return codec::readFloat(a);
      case ArgKind::Bool: return codec::readBool(a);
      case ArgKind::String: return codec::readString(a);
      case ArgKind::None: break;
    }
  } catch (const FieldError& e) {
    throw FieldError(what + " \"arg\": " + e.what());
  }
  return {};
}

// Compares the variant's position with the enum's number, so CallArg's alternatives and ArgKind's
// values must keep the same order. Nothing is converted: an int does not fit a method that takes a
// float.
bool argFits(const CallArg& arg, ArgKind kind) { return arg.index() == static_cast<std::size_t>(kind); }

json argToJson(const CallArg& arg) {
  switch (arg.index()) {
    case 1: return std::get<int>(arg);
    case 2: return floatToJson(std::get<float>(arg));
    case 3: return std::get<bool>(arg);
    case 4: return std::get<std::string>(arg);
  }
  return nullptr;
}

PersistentCall readCall(const json& call, const ReadContext& ctx) {
  if (!call.is_object() || !call.contains("call")) {
    throw FieldError("expected {\"call\": \"@path#Type.Method\", \"arg\": ...}, got " + describeJson(call));
  }
  // A misspelt key such as "args" fails the load instead of being silently ignored.
  for (const auto& [key, value] : call.items()) {
    if (key != "call" && key != "arg") throw FieldError("unknown key \"" + key + "\" (a call has \"call\" and \"arg\")");
  }
  if (!call["call"].is_string()) throw FieldError("\"call\": expected string, got " + describeJson(call["call"]));
  const RefText ref = parseRef(call["call"].get_ref<const std::string&>(), true);
  GameObject& go = resolveObject(ref, ctx);
  PersistentCall pc;
  pc.typeName = ref.type;
  pc.methodName = ref.method;
  const std::string what = ref.type + "." + ref.method;
  if (ref.type == "GameObject") {
    if (ref.method != "SetActive") throw FieldError("GameObject has no data-callable method \"" + ref.method + "\" (only SetActive)");
    pc.object = &go;
    pc.arg = readArg(call, ArgKind::Bool, what);
    return pc;
  }
  const TypeInfo* type = ctx.registry().find(ref.type);
  if (!type) throw FieldError("unknown component type \"" + ref.type + "\" in call");
  Component* target = findComponentOfType(go, *type);
  // A reference without a path is reported under the object's own name.
  const std::string& label = ref.path.empty() ? go.name() : ref.path;
  if (!target) throw FieldError("object \"" + label + "\" has no " + ref.type);
  const TypeInfo* actual = ctx.registry().typeOf(*target);
  // Searches the methods of the component's own registered type, which may differ from the type
  // the reference names; the named type serves when the registry does not know the component.
  const MethodInfo* method = (actual ? actual : type)->findMethod(ref.method);
  if (!method) throw FieldError(ref.type + " has no callable method \"" + ref.method + "\"");
  pc.target = target;
  pc.method = method;
  pc.arg = readArg(call, method->arg, what);
  return pc;
}

}  // namespace

const TypeRegistry& CallList::globalRegistry() { return TypeRegistry::global(); }

void CallList::invoke() const {
  // Copies: a call may change this list (or destroy its owner) while we run it.
  const std::vector<PersistentCall> calls = calls_;
  // Calls and listeners added during the run wait for the next invoke; removed ones still run this
  // time.
  const std::vector<std::function<void()>> listeners = listeners_;
  for (const PersistentCall& pc : calls) {
    if (pc.method) {
      // Looked up at the call's turn, so a target destroyed by an earlier call in the same run is
      // skipped too.
      if (Component* c = pc.target.get()) {
        pc.method->invoke(*c, pc.arg);
      } else {
        Log::warning("Call to " + pc.typeName + "." + pc.methodName + " skipped: its target was destroyed");
      }
    } else if (GameObject* go = pc.object.get()) {
      // The argument holds a bool here, since only readCall makes object calls and it reads their
      // argument as ArgKind::Bool.
      go->SetActive(std::get<bool>(pc.arg));
    } else {
      Log::warning("Call to GameObject." + pc.methodName + " skipped: its object was destroyed");
    }
  }
  for (const auto& listener : listeners) listener();
}

bool CallList::add(Component& target, std::string_view method, CallArg arg, const TypeRegistry& registry) {
  const TypeInfo* type = registry.typeOf(target);
  const MethodInfo* m = type ? type->findMethod(method) : nullptr;
  if (!m || !argFits(arg, m->arg)) return false;
  PersistentCall pc;
  pc.target = &target;
  pc.method = m;
  pc.typeName = type->name;
  pc.methodName = m->name;
  pc.arg = std::move(arg);
  calls_.push_back(std::move(pc));
  return true;
}

bool CallList::calls(std::string_view typeDotMethod) const {
  for (const PersistentCall& pc : calls_) {
    const std::size_t n = pc.typeName.size();
    // The length test comes first and keeps the index and substr within range.
    // "MenuManager.OnTapPlay" needs 11 + 1 + 9 = 21 characters.
    if (typeDotMethod.size() == n + 1 + pc.methodName.size() && typeDotMethod.substr(0, n) == pc.typeName &&
        typeDotMethod[n] == '.' && typeDotMethod.substr(n + 1) == pc.methodName) {
      return true;
    }
  }
  return false;
}

CallList CallList::read(const json& data, const ReadContext& ctx) {
  if (!data.is_array()) throw FieldError("expected array of calls, got " + describeJson(data));
  CallList list;
  for (std::size_t i = 0; i < data.size(); ++i) {
    try {
      list.calls_.push_back(readCall(data[i], ctx));
    } catch (const FieldError& e) {
      // Adds the zero-based index; the first bad entry abandons the whole list.
      throw FieldError("call " + std::to_string(i) + ": " + e.what());
    }
  }
  return list;
}

json CallList::write(const WriteContext&) const {
  json a = json::array();
  for (const PersistentCall& pc : calls_) {
    // A call whose target is gone keeps its place in the array, with null for "call".
    const GameObject* go = pc.method ? (pc.target ? &pc.target->gameObject() : nullptr) : pc.object.get();
    json call = {{"call", go ? json("@" + go->path() + "#" + pc.typeName + "." + pc.methodName) : json(nullptr)}};
    // Index 0 means no argument, and readArg refuses an "arg" key for such methods, so the key is
    // left out.
    if (pc.arg.index() != 0) call["arg"] = argToJson(pc.arg);
    a.push_back(std::move(call));
  }
  return a;
}

// Only the references change; the method pointer, names and argument carry over. An empty
// reference is left alone.
void CallList::remap(const ObjectRemap& map) {
  for (PersistentCall& pc : calls_) {
    if (Component* c = pc.target.get()) pc.target = map.remap(c);
    if (GameObject* go = pc.object.get()) pc.object = map.remap(go);
  }
}

}  // namespace sl
