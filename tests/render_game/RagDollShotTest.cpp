// The rider thrown off an overturned cycle on Level0, as the player sees him: a second after
// the crash (build/default/render_game/ragdoll_1s.png) and 5 s after it, settled
// (ragdoll_settled.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Image.h"
#include "render_game/GameWindow.h"

namespace sl::test {
namespace {

constexpr double kPastStartFade = 3.4;

// The jersey's orange as lit and shaded (its red is about twice its green, little blue); not
// the helmet's red, the skin, the earth or the road.
bool jerseyLike(Rgba8 c) { return c.r >= 110 && c.g * 10 >= c.r * 3 && c.g * 10 <= c.r * 7 && c.b * 10 <= c.g * 6; }
// His kit: the jersey, or the navy shorts (dark and clearly bluer than the road's grey and its
// shadows). How he lands decides which of the two the camera sees more of.
bool kitLike(Rgba8 c) {
  const bool navy = std::max({c.r, c.g, c.b}) < 90 && c.b > c.r + 20 && c.b > c.g + 15;
  return jerseyLike(c) || navy;
}

// The screen box around every part of the doll, `margin` pixels wider on each side.
Rect screenBox(const std::vector<Rigidbody*>& parts, float margin) {
  const Camera* camera = Camera::main();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Rigidbody* part : parts) {
    const Vector3 s = camera->WorldToScreenPoint(part->transform().position(), {1280, 720});
    x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
    y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
  }
  return Rect::MinMaxRect(x0 - margin, y0 - margin, x1 + margin, y1 + margin);
}

int pixelsDiffering(const Image& a, const Image& b, const Rect& r) {
  int n = 0;
  for (float y = std::max(0.0f, r.yMin()); y < std::min(720.0f, r.yMax()); ++y)
    for (float x = std::max(0.0f, r.xMin()); x < std::min(1280.0f, r.xMax()); ++x) {
      const Rgba8 p = GameWindow::pixel(a, {x, y}), q = GameWindow::pixel(b, {x, y});
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 6 ? 1 : 0;
    }
  return n;
}

// Rides Level0's start straight at 20 km/h and turns the cycle over the bars (nose down past
// the vertical), which throws the rag doll. The cycle is then held where it fell: turned into
// the ground like that it is flung about, and the chase camera with it, away from the doll.
GameObject* crashOnLevel0(GameWindow& game) {
  game.seconds(kPastStartFade);
  GameObject* cycle = game.find("rigid_bike");
  if (!cycle) return nullptr;
  Rigidbody* body = cycle->getComponent<Rigidbody>();
  Input::state().setAxis("Vertical", 1);
  for (int frame = 0; body->velocity().magnitude() * 3.6f < 20 && frame < 60 * 8; ++frame) game.frames(1);
  Input::state().setAxis("Vertical", 0);
  EXPECT_GE(body->velocity().magnitude() * 3.6f, 20) << "never reached 20 km/h";
  cycle->transform().setRotation(Quaternion::Euler(100, cycle->transform().eulerAngles().y, 0));
  game.frames(3);
  body->setIsKinematic(true);
  // The follow camera swings round with the overturned cycle's heading; a coin of the start
  // straight may then stand between it and the doll.
  if (GameObject* coins = game.find("Level0/Coins")) coins->SetActive(false);
  return game.find("char_ragDoll(Clone)");
}

TEST(RagDollShot, TheThrownRiderLiesOnTheGroundInViewInHisJersey) {
  GameWindow game(0);
  GameObject* doll = crashOnLevel0(game);
  ASSERT_NE(doll, nullptr) << "the crash should throw the rag doll";
  const std::vector<Rigidbody*> parts = doll->getComponentsInChildren<Rigidbody>();
  ASSERT_EQ(parts.size(), 11u);
  ASSERT_NE(Camera::main(), nullptr);
  game.seconds(1);
  game.shot("ragdoll_1s");
  game.seconds(4);
  const Image settled = game.shot("ragdoll_settled");

  // The doll lies on the ground (its parts are on "Ignore Raycast": the ray finds the ground).
  const Vector3 hips = doll->transform().Find("root/Hips")->position();
  RaycastHit ground;
  ASSERT_TRUE(Physics::Raycast(hips + Vector3{0, 1, 0}, Vector3::down, 3, Physics::DefaultRaycastLayers, ground));
  EXPECT_LT(ground.distance - 1, 0.4f) << "the hips lie on the ground";

  // In view, in its jersey: the orange around its parts and nowhere else in the frame.
  EXPECT_GT(Camera::main()->WorldToScreenPoint(hips, {1280, 720}).z, 0) << "in front of the camera";
  const Rect box = screenBox(parts, 40);
  const int jerseyInBox = countPixels(settled, box, jerseyLike).first;
  const int jerseyAll = countPixels(settled, Rect::MinMaxRect(0, 0, 1280, 720), jerseyLike).first;
  EXPECT_GT(countPixels(settled, box, kitLike).first, 1200)
      << "his kit around the doll's parts (seen from the follow camera, 5.6 m back)";
  EXPECT_GT(jerseyInBox, 100) << "the jersey shows";
  EXPECT_GT(jerseyInBox, jerseyAll * 0.95) << "orange only where the doll is";
  // Sky above the horizon, ground (and the doll on it) in the bottom rows.
  const std::vector<Rect> cover = game.uiCover();
  const Band sky = sampleBand(settled, cover, 720 * 0.92f, 720, skyLike);
  EXPECT_GT(sky.looked, 2000);
  EXPECT_GT(sky.share(), 0.97) << "sky in the top rows";
  const Band bottom = sampleBand(settled, cover, 0, 720 * 0.2f, groundLike);
  EXPECT_GT(bottom.looked, 2000);
  EXPECT_GT(bottom.share(), 0.97) << "ground or track in the bottom rows";
  EXPECT_LT(sampleBand(settled, cover, 0, 720 * 0.2f, skyLike).share(), 0.01) << "no sky below";
}

// On the road's triangles, not a flat floor: every part asleep 5 s after the crash and the doll
// as still on screen half a second later (a twitching head or forearm changes the pixels).
TEST(RagDollShot, TheSettledDollSleepsAndDoesNotTwitchBetweenShots) {
  GameWindow game(0);
  GameObject* doll = crashOnLevel0(game);
  ASSERT_NE(doll, nullptr);
  const std::vector<Rigidbody*> parts = doll->getComponentsInChildren<Rigidbody>();
  game.seconds(5);
  const Image settled = game.shot("ragdoll_asleep");
  EXPECT_TRUE(std::all_of(parts.begin(), parts.end(), [](Rigidbody* p) { return p->IsSleeping(); }))
      << "every part asleep 5 s after the crash";
  game.seconds(0.5);
  const Image later = game.shot("ragdoll_asleep_later");
  EXPECT_LT(pixelsDiffering(settled, later, screenBox(parts, 40)), 20) << "the doll moved between the two shots";
}

}  // namespace
}  // namespace sl::test
