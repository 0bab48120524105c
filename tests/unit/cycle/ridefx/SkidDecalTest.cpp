// A skid-mark decal's life: fading on its own material, destroyed after its lifetime.
#include "RideFxFixture.h"

#include "cycle/skidMarksDestroy.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/scene/ObjectCloner.h"

namespace sl {
namespace {

using SkidDecal = RideFxFixture;

float alphaOf(GameObject* decal) { return decal->getComponent<MeshRenderer>()->material().color.a; }

// The shipped decal is a translucent strip that fades to nothing by the end of its 3 s life at
// 60 frames per second. A decal laid a second later is a second behind, and the template it was
// copied from stays as it was.
TEST_F(SkidDecal, FadesOnItsOwnMaterialAndGoesAfterItsLifetime) {
  GameObject* decalTemplate = Resources::Instantiate("SkidMark");
  ASSERT_NE(decalTemplate, nullptr);
  EXPECT_FALSE(decalTemplate->activeSelf());  // a template: never drawn, never fading itself
  ASSERT_NE(decalTemplate->getComponent<skidMarksDestroy>(), nullptr);
  const float startAlpha = alphaOf(decalTemplate);
  const float fade = decalTemplate->getComponent<skidMarksDestroy>()->alphaFade;
  EXPECT_LT(startAlpha, 0.6f);  // overlapping strips must not add up to a black band

  auto lay = [&] {
    GameObject* mark = Instantiate(*decalTemplate, {1, 0.02f, 2}, Quaternion::identity);
    mark->SetActive(true);
    return Ref<GameObject>(mark);
  };
  Ref<GameObject> first = lay();
  frames(60);
  Ref<GameObject> second = lay();
  EXPECT_NEAR(alphaOf(first.get()), startAlpha - 60 * fade, 1e-4f);

  float lastSeen = 0;
  int framesAlive = 60;
  while (first.get() && framesAlive < 400) {
    lastSeen = alphaOf(first.get());
    frames(1);
    ++framesAlive;
  }
  EXPECT_NEAR(framesAlive, 180, 1);  // 3 s of 60 fps frames
  EXPECT_LT(lastSeen, 0.02f);  // faded out by the time it goes, not cut off
  ASSERT_TRUE(second.get());
  EXPECT_NEAR(alphaOf(second.get()), lastSeen + 60 * fade, 0.003f);
  frames(61);
  EXPECT_FALSE(second.get());
  EXPECT_TRUE(decalTemplate->getComponent<MeshRenderer>());
  EXPECT_EQ(alphaOf(decalTemplate), startAlpha);
}

// A long-lived decal fades to nothing and stays there (never a negative opacity).
TEST_F(SkidDecal, OpacityStopsAtZero) {
  GameObject* mark = Instantiate(*Resources::Instantiate("SkidMark"), Vector3::zero, Quaternion::identity);
  auto* life = mark->getComponent<skidMarksDestroy>();
  life->destoryThisTime = 100;
  life->alphaFade = 0.3f;
  mark->SetActive(true);
  frames(5);
  ASSERT_NE(life->skidMat(), nullptr);
  EXPECT_EQ(life->skidMat()->color.a, 0.0f);
}

}  // namespace
}  // namespace sl
