/*
 * Turns reference text into live objects and components, and back into text. Reading goes from the
 * JSON string through parseRef, which checks the form alone, to a lookup in the ReadContext and,
 * for components, a search on the object found. Failures are FieldErrors without file or object
 * path, which the caller has to add. Writing uses world paths.
 */
#include "platform/engine/scene/RefPath.h"

#include "platform/engine/scene/FieldCodec.h"
#include "platform/engine/scene/TypeRegistry.h"

namespace sl {

RefText parseRef(std::string_view text, bool withMethod) {
  const char* form = withMethod ? "\"@path#Type.Method\"" : "\"@path\" or \"@path#Type\"";
  // Has a return type only so that callers can write `return fail(...)`; it always throws.
  auto fail = [&](const std::string& why) -> RefText {
    throw FieldError("bad reference " + json(std::string(text)).dump() + ": " + why + " (expected " + form + ")");
  };
  if (text.empty() || text[0] != '@') return fail("it does not start with '@'");
  RefText ref;
  std::string_view rest = text.substr(1);
  // Splits at the last '#', so an object name may contain one if a type follows:
  // "@Crate#2#BoxCollider" gives the path "Crate#2". Without any '#', the whole rest is the path.
  const std::size_t hash = rest.rfind('#');
  std::string_view path = rest.substr(0, hash);
  if (hash != std::string_view::npos) {
    std::string_view type = rest.substr(hash + 1);
    if (withMethod) {
      // Splits at the first dot: "Door.Open" gives type "Door" and method "Open".
      const std::size_t dot = type.find('.');
      if (dot == std::string_view::npos) return fail("no method after the type");
      ref.method = type.substr(dot + 1);
      type = type.substr(0, dot);
      if (ref.method.empty()) return fail("empty method name");
    }
    if (type.empty()) return fail("empty type name");
    ref.type = type;
  } else if (withMethod) {
    return fail("no '#Type.Method'");
  }
  // "@" and "@." both end up as the empty path, the root. The check below then refuses "/A", "A/"
  // and "A//B".
  if (path == ".") path = {};
  if (!path.empty() && (path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos)) {
    return fail("empty step in the path");
  }
  ref.path = path;
  return ref;
}

GameObject& resolveObject(const RefText& ref, const ReadContext& ctx) {
  GameObject* go = ctx.findObject(ref.path);
  if (!go) {
    if (ref.path.empty()) throw FieldError(std::string(ctx.rootLabel()) + " has no root object for \"@\"");
    throw FieldError("no object \"" + ref.path + "\" in " + std::string(ctx.rootLabel()));
  }
  return *go;
}

Component* findComponentOfType(const GameObject& go, const TypeInfo& type) {
  for (Component* c : go.components()) {
    if (type.isInstance(*c)) return c;
  }
  return nullptr;
}

std::string refTextOf(const GameObject& go) { return "@" + go.path(); }

std::string refTextOf(const Component& c, const TypeRegistry& registry) {
  return "@" + c.gameObject().path() + "#" + typeNameOf(c, registry);
}

std::string typeNameOf(const Component& c, const TypeRegistry& registry) {
  if (const TypeInfo* t = registry.typeOf(c)) return t->name;
  // An unregistered type still gets a name for messages, but its spelling depends on the compiler.
  return typeid(c).name();
}

namespace codec {

namespace {
std::string wantedName(std::type_index wanted, const TypeRegistry& registry) {
  const TypeInfo* t = registry.find(wanted);
  return t ? t->name : std::string(wanted.name());
}
// JSON null is refused here too, so callers must deal with it before they ask for a reference.
const std::string& refString(const json& j) {
  if (!j.is_string()) throw FieldError("expected reference \"@path\" or null, got " + describeJson(j));
  return j.get_ref<const std::string&>();
}
}  // namespace

GameObject* readObjectRef(const json& j, const ReadContext& ctx) {
  const RefText ref = parseRef(refString(j));
  if (!ref.type.empty()) {
    throw FieldError("an object reference takes no \"#" + ref.type + "\": write \"@" + ref.path + "\"");
  }
  return &resolveObject(ref, ctx);
}

// Without "#Type" the first component that passes `fits` is taken. With it, the first component of
// the named type is looked up and then has to pass `fits` as well; later ones of that type are not
// tried. `wanted` only supplies the name for messages.
Component* readComponentRef(const json& j, const ReadContext& ctx, ComponentMatcher fits,
                            std::type_index wanted) {
  const RefText ref = parseRef(refString(j));
  GameObject& go = resolveObject(ref, ctx);
  // An empty path would leave the message without a name, so the root is shown by its object name.
  const std::string& label = ref.path.empty() ? go.name() : ref.path;
  if (ref.type.empty()) {
    for (Component* c : go.components()) {
      if (fits(c)) return c;
    }
    throw FieldError("object \"" + label + "\" has no " + wantedName(wanted, ctx.registry()));
  }
  const TypeInfo* type = ctx.registry().find(ref.type);
  if (!type) throw FieldError("unknown component type \"" + ref.type + "\" in reference");
  Component* c = findComponentOfType(go, *type);
  if (!c) throw FieldError("object \"" + label + "\" has no " + ref.type);
  if (!fits(c)) throw FieldError(ref.type + " is not a " + wantedName(wanted, ctx.registry()));
  return c;
}

json writeObjectRef(const GameObject* go) { return go ? json(refTextOf(*go)) : json(nullptr); }

json writeComponentRef(const Component* c, const WriteContext& ctx) {
  return c ? json(refTextOf(*c, ctx.registry)) : json(nullptr);
}

}  // namespace codec
}  // namespace sl
