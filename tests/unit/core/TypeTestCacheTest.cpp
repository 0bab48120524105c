// The remembered type tests behind getComponent and FindObjectsOfType must answer as
// dynamic_cast does, for base and derived types, cold and warm, and when many dynamic types
// share a cache slot.
#include <gtest/gtest.h>

#include <utility>

#include "platform/engine/core/Core.h"

namespace sl {
namespace {

struct Base : Behaviour {};
struct Derived : Base {};
struct Unrelated : Behaviour {};
template <int N>
struct Numbered : Base {};

template <class T>
bool castSays(const Component* c) {
  return dynamic_cast<const T*>(c) != nullptr;
}

template <class T>
void expectLikeCast(const std::vector<Component*>& components) {
  for (int pass = 0; pass < 2; ++pass)  // the first pass fills the cache, the second reads it
    for (const Component* c : components) EXPECT_EQ(componentIs<T>(c), castSays<T>(c)) << typeid(*c).name();
}

template <int... N>
void addNumbered(GameObject& go, std::integer_sequence<int, N...>) {
  (go.addComponent<Numbered<N>>(), ...);
}

TEST(TypeTestCache, AnswersAsDynamicCastDoes) {
  World world;
  GameObject* go = world.createObject("Mixed");
  go->addComponent<Base>();
  go->addComponent<Derived>();
  go->addComponent<Unrelated>();
  addNumbered(*go, std::make_integer_sequence<int, 160>{});  // more dynamic types than slots
  const std::vector<Component*>& all = go->components();
  expectLikeCast<Transform>(all);
  expectLikeCast<Behaviour>(all);
  expectLikeCast<Base>(all);
  expectLikeCast<Derived>(all);
  expectLikeCast<Unrelated>(all);
  expectLikeCast<Numbered<7>>(all);
  EXPECT_FALSE(componentIs<Base>(nullptr));
  EXPECT_EQ(go->getComponents<Base>().size(), 162u);  // Base, Derived and the numbered ones
  EXPECT_EQ(go->getComponent<Derived>(), all[2]);
}

}  // namespace
}  // namespace sl
