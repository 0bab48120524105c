/*
 * Clones a two-object tree whose component refers both into the tree and out of it, then checks
 * where each reference of the copy lands. References to the cloned root, its child or their
 * components must move to the copy's counterparts, while one to an object outside keeps its
 * target. Name, tag, pose, active and enabled state are compared as well.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/engine/scene/ObjectCloner.h"

namespace sl::test {
namespace {

TEST(ObjectClonerTest, CopyPointsInsideItselfAndKeepsOutsideReferences) {
  World world;
  GameObject* outside = world.createObject("Ground");
  GameObject* doll = world.createObject("char_ragDoll");
  doll->setTag("Ragdoll");
  doll->transform().setPosition({1, 2, 3});
  GameObject* hips = world.createObject("Hips", &doll->transform());
  hips->transform().setLocalPosition({0, 1, 0});
  hips->SetActive(false);
  auto* spin = doll->addComponent<Spinner>();
  spin->speed = 12;
  spin->target = hips;
  spin->pivot = &hips->transform();
  // One list mixes an outside object with the cloned root itself, so whether to redirect has to be
  // decided for each element.
  spin->marks = {outside, doll};
  spin->setEnabled(false);
  auto* hipSpin = hips->addComponent<Spinner>();
  // This partner sits on a child, so the copy's reference can only be right once the child's
  // components have counterparts too.
  spin->partner = hipSpin;

  GameObject* copy = cloneObject(*doll, nullptr, nullptr, nullptr, testRegistry());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "char_ragDoll(Clone)");
  EXPECT_EQ(copy->tag(), "Ragdoll");
  EXPECT_EQ(copy->transform().position(), (Vector3{1, 2, 3}));
  ASSERT_EQ(copy->transform().childCount(), 1);
  GameObject& copyHips = copy->transform().GetChild(0)->gameObject();
  EXPECT_EQ(copyHips.name(), "Hips");
  EXPECT_FALSE(copyHips.activeSelf());
  EXPECT_EQ(copyHips.transform().localPosition(), (Vector3{0, 1, 0}));

  auto* copySpin = copy->getComponent<Spinner>();
  ASSERT_NE(copySpin, nullptr);
  EXPECT_NE(copySpin, spin);
  EXPECT_EQ(copySpin->speed, 12);
  EXPECT_FALSE(copySpin->enabled());
  EXPECT_EQ(copySpin->target.get(), &copyHips);                 // inside: the copy's
  EXPECT_EQ(copySpin->pivot.get(), &copyHips.transform());
  EXPECT_EQ(copySpin->partner.get(), copyHips.getComponent<Spinner>());
  ASSERT_EQ(copySpin->marks.size(), 2u);
  EXPECT_EQ(copySpin->marks[0].get(), outside);                 // outside: unchanged
  EXPECT_EQ(copySpin->marks[1].get(), copy);
  EXPECT_EQ(spin->target.get(), hips);                          // the original is untouched
}

}  // namespace
}  // namespace sl::test
