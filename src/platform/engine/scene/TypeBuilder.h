#pragma once
// TypeBuilder<T>: what a component's static reflect function uses to declare, once, the fields
// data may set (and the dump shows) and the methods data may call.
//
//   static void reflect(TypeBuilder<GameManager>& t) {
//     t.field("LevelTimer", &GameManager::LevelTimer)          // std::vector<float>
//      .field("TimerTxt", &GameManager::TimerTxt)              // Ref<Text>
//      .field("mode", &GameManager::mode, {{"Free", Mode::Free}, {"Timed", Mode::Timed}})
//      .property("volume", &GameManager::volume, &GameManager::setVolume)
//      .method("OnTapPause", &GameManager::OnTapPause)         // void()
//      .method("OnTapLevel", &GameManager::OnTapLevel);        // void(int): "arg": 3
//   }
//   static void reflect(TypeBuilder<BoxCollider>& t) { t.inherit<Collider>().field(...); }
//
// Members of a base class work too (&Collider::isTrigger). Methods take no argument or one int,
// float, bool or string; one returning sl::Coroutine is started as a coroutine of the object.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/core/Coroutine.h"
#include "platform/engine/scene/FieldCodec.h"
#include "platform/engine/scene/TypeInfo.h"

namespace sl {

class TypeRegistry;

namespace detail {
// Checks a field or method name is new on the type (a repeat is a programming error).
void checkNewMember(const TypeInfo& info, const std::string& name);
// A registered base's TypeInfo, or std::logic_error when the base was not registered first.
const TypeInfo& registeredBase(const TypeRegistry& registry, std::type_index base, const TypeInfo& derived);
void addEnumNames(TypeRegistry& registry, std::type_index type, std::vector<std::pair<std::string, int>> names);

template <class... A>
struct FirstArg {
  using type = void;
};
template <class A>
struct FirstArg<A> {
  using type = std::remove_cvref_t<A>;
};

template <class A>
constexpr ArgKind argKindOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgKind::String;
  else static_assert(sizeof(A) == 0, "a data-callable method takes one int, float, bool or string");
}
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  TypeBuilder(TypeInfo& info, TypeRegistry& registry) : info_(info), registry_(registry) {}

  TypeInfo& info() { return info_; }

  // Takes over the fields and methods of B, which must be registered before T. Call it first.
  template <class B>
  TypeBuilder& inherit() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "inherit takes a base class of T");
    const TypeInfo& base = detail::registeredBase(registry_, typeid(B), info_);
    info_.base = &base;
    info_.fields.insert(info_.fields.begin(), base.fields.begin(), base.fields.end());
    info_.methods.insert(info_.methods.begin(), base.methods.begin(), base.methods.end());
    return *this;
  }

  // A data member of T (or of a base of T).
  template <class V, class C>
  TypeBuilder& field(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field takes a member of T or of a base of T");
    detail::checkNewMember(info_, name);
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Component& c, const json& j, const ReadContext& ctx) {
      FieldCodec<V>::read(j, static_cast<T&>(c).*member, ctx);
    };
    f.write = [member](const Component& c, const WriteContext& ctx) {
      return FieldCodec<V>::write(static_cast<const T&>(c).*member, ctx);
    };
    f.copy = [member](const Component& from, Component& to, const ObjectRemap& map) {
      V& dst = static_cast<T&>(to).*member;
      dst = static_cast<const T&>(from).*member;
      remapValue(dst, map);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // An enum member with the names data uses for its values.
  template <class E, class C>
    requires std::is_enum_v<E>
  TypeBuilder& field(std::string name, E C::*member, std::initializer_list<std::pair<const char*, E>> names) {
    std::vector<std::pair<std::string, int>> table;
    for (const auto& [n, v] : names) table.emplace_back(n, static_cast<int>(v));
    detail::addEnumNames(registry_, typeid(E), std::move(table));
    return field(std::move(name), member);
  }

  // A value reached through a getter and a setter (state kept elsewhere, e.g. in a server).
  template <class G, class S>
  TypeBuilder& property(std::string name, G getter, S setter) {
    using V = std::remove_cvref_t<decltype((std::declval<const T&>().*getter)())>;
    detail::checkNewMember(info_, name);
    FieldInfo f;
    f.name = std::move(name);
    f.read = [setter](Component& c, const json& j, const ReadContext& ctx) {
      V v{};
      FieldCodec<V>::read(j, v, ctx);
      (static_cast<T&>(c).*setter)(std::move(v));
    };
    f.write = [getter](const Component& c, const WriteContext& ctx) {
      return FieldCodec<V>::write((static_cast<const T&>(c).*getter)(), ctx);
    };
    f.copy = [getter, setter](const Component& from, Component& to, const ObjectRemap& map) {
      V v = (static_cast<const T&>(from).*getter)();
      remapValue(v, map);
      (static_cast<T&>(to).*setter)(std::move(v));
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A method data may call (persistent calls, Invoke by name).
  template <class R, class C, class... A>
  TypeBuilder& method(std::string name, R (C::*fn)(A...)) {
    return addMethod<R, C, A...>(std::move(name), fn);
  }
  template <class R, class C, class... A>
  TypeBuilder& method(std::string name, R (C::*fn)(A...) const) {
    return addMethod<R, C, A...>(std::move(name), fn);
  }

 private:
  template <class R, class C, class... A, class F>
  TypeBuilder& addMethod(std::string name, F fn) {
    static_assert(std::is_base_of_v<C, T>, "method takes a member function of T or of a base of T");
    static_assert(sizeof...(A) <= 1, "a data-callable method takes at most one argument");
    detail::checkNewMember(info_, name);
    MethodInfo m;
    m.name = std::move(name);
    if constexpr (sizeof...(A) == 1) m.arg = detail::argKindOf<A...>();
    m.invoke = [fn](Component& c, const CallArg& arg) {
      T& self = static_cast<T&>(c);
      auto call = [&]() -> R {
        if constexpr (sizeof...(A) == 0) {
          return (self.*fn)();
        } else {
          using D = typename detail::FirstArg<A...>::type;
          if constexpr (std::is_same_v<D, std::string_view>) {
            return (self.*fn)(std::string_view(std::get<std::string>(arg)));
          } else {
            return (self.*fn)(std::get<D>(arg));
          }
        }
      };
      if constexpr (std::is_same_v<R, Coroutine>) {
        static_assert(std::is_base_of_v<Behaviour, T>, "a coroutine method belongs to a Behaviour");
        self.StartCoroutine(call());
      } else {
        (void)call();
      }
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  TypeInfo& info_;
  TypeRegistry& registry_;
};

}  // namespace sl
