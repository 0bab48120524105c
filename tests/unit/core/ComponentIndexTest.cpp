// The World's per-type lists behind FindObjectsOfType must give exactly what a walk over every
// object gives (creation order, inactive and destroyed objects left out unless asked), whatever
// happened to the scene since the list was made.
#include <gtest/gtest.h>

#include "platform/engine/core/Core.h"

namespace sl {
namespace {

struct Marker : Behaviour {};
struct SubMarker : Marker {};
struct Other : Behaviour {};

// Counts the Markers it can see from its own Awake (the list may be made right then).
struct SelfFinder : Marker {
  std::size_t seen = 0;
  void Awake() override { seen = world().FindObjectsOfType<Marker>().size(); }
};

// The lookup as a plain walk over every object, the reference the lists must match.
template <class T>
std::vector<T*> walk(const World& world, bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* go : world.allObjects()) {
    if (go->isDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
    for (Component* c : go->components())
      if (auto* t = dynamic_cast<T*>(c); t && !c->isRemoved()) out.push_back(t);
  }
  return out;
}

void expectSameAsWalk(const World& world, const char* step) {
  SCOPED_TRACE(step);
  for (bool inactive : {false, true}) {
    EXPECT_EQ(world.FindObjectsOfType<Marker>(inactive), walk<Marker>(world, inactive));
    EXPECT_EQ(world.FindObjectsOfType<Other>(inactive), walk<Other>(world, inactive));
    const std::vector<Marker*> all = walk<Marker>(world, inactive);
    EXPECT_EQ(world.FindObjectOfType<Marker>(inactive), all.empty() ? nullptr : all.front());
  }
}

TEST(ComponentIndex, ListsMatchAWalkThroughEveryKindOfChange) {
  World world;
  GameObject* a = world.createObject("A");
  GameObject* b = world.createObject("B");
  a->addComponent<Marker>();
  expectSameAsWalk(world, "before any list");  // the first lookups make the lists
  b->addComponent<SubMarker>();
  GameObject* c = world.createObject("C", &b->transform());
  Marker* onC = c->addComponent<Marker>();
  a->addComponent<Marker>();  // an older object's new component goes before B's
  a->addComponent<Other>();
  expectSameAsWalk(world, "components added to older objects");
  b->SetActive(false);
  expectSameAsWalk(world, "parent deactivated");
  b->SetActive(true);
  world.Destroy(onC);
  expectSameAsWalk(world, "component destroy requested");
  world.tick(1.0 / 60);
  expectSameAsWalk(world, "component removed");
  world.Destroy(b);
  expectSameAsWalk(world, "object destroy requested");
  world.DestroyImmediate(a->getComponent<Other>());
  expectSameAsWalk(world, "component removed at once");
  world.tick(1.0 / 60);
  world.createObject("D")->addComponent<Marker>();
  expectSameAsWalk(world, "after removals and a new object");
}

TEST(ComponentIndex, AwakeSeesItsOwnComponentWithOrWithoutAList) {
  World world;
  world.createObject("First")->addComponent<Marker>();
  // No Marker list yet: the lookup in Awake makes it, with the new component in it, once.
  auto* early = world.createObject("Early")->addComponent<SelfFinder>();
  EXPECT_EQ(early->seen, 2u);
  EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 2u);
  // The list exists now: the new component joins it before its Awake.
  auto* late = world.createObject("Late")->addComponent<SelfFinder>();
  EXPECT_EQ(late->seen, 3u);
  EXPECT_EQ(world.FindObjectsOfType<Marker>(), walk<Marker>(world, false));
}

}  // namespace
}  // namespace sl
