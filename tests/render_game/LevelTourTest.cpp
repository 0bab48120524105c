// Every level along its course as the player sees it: the cycle is put down half way along the
// riding line and again just before the finish arch, the chase camera catches up, and the frame
// must show the level's own sky above, ground and track below, bright enough to ride by, with
// the arch in view at the finish. Water close up: a river in its bed beside the bridge that
// crosses it. The ten start frames also go side by side into one contact sheet
// (build/default/render_game/levels_contact_sheet.png, one column per setting).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/Screenshot.h"
#include "render_game/GameWindow.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

constexpr double kPastStartFade = 3.4;
constexpr double kCameraCatchUp = 2.0;  // seconds for the chase camera to settle behind the cycle
constexpr int kLevels = 10;
constexpr int kThumbW = 256, kThumbH = 144;

// Puts the cycle down (frozen) with its wheels on `at`, facing `towards`, and lets the camera
// catch up. The cycle's root rides its own height above the ground, as at the start.
void placeCycle(GameWindow& game, Vector3 at, Vector3 towards) {
  Rigidbody* body = game.find("rigid_bike")->getComponent<Rigidbody>();
  body->setIsKinematic(true);
  const float yaw = std::atan2(towards.x - at.x, towards.z - at.z) * Mathf::Rad2Deg;
  body->setPosition(at + Vector3{0, GameManager::kCycleRootHeight + 0.05f, 0});
  body->setRotation(Quaternion::Euler(0, yaw, 0));
  game.seconds(kCameraCatchUp);
}

double meanLuminance(const Image& frame) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < frame.height; y += 4)
    for (int x = 0; x < frame.width; x += 4, ++n) {
      const Rgba8 c = frame.at(x, y);
      sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    }
  return n ? sum / n : 0;
}

// Sky above the horizon (blue, or the level's warm dusk), ground and track below.
void expectSkyAboveGroundBelow(GameWindow& game, const Image& frame) {
  const std::vector<Rect> cover = game.uiCover();
  const float h = static_cast<float>(frame.height);
  EXPECT_LT(sampleBand(frame, cover, 0, h * 0.2f, skyLike).share(), 0.01) << "no sky below";
  EXPECT_GT(sampleBand(frame, cover, 0, h * 0.2f, groundLike).share(), 0.9) << "ground or track below";
  EXPECT_GT(meanLuminance(frame), 70) << "bright enough to ride by";
}

// The start frame shrunk to a thumbnail, kept as raw RGBA next to the shots.
void saveThumbnail(const Image& frame, int level) {
  std::vector<uint8_t> thumb(static_cast<size_t>(kThumbW * kThumbH * 4));
  const int sx = frame.width / kThumbW, sy = frame.height / kThumbH;
  for (int y = 0; y < kThumbH; ++y)
    for (int x = 0; x < kThumbW; ++x) {
      int sum[3] = {0, 0, 0};
      for (int j = 0; j < sy; ++j)
        for (int i = 0; i < sx; ++i) {
          const Rgba8 c = frame.at(x * sx + i, y * sy + j);
          sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
        }
      uint8_t* out = &thumb[static_cast<size_t>((y * kThumbW + x) * 4)];
      for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(sum[k] / (sx * sy));
      out[3] = 255;
    }
  std::ofstream(fs::path(SL_BINARY_DIR) / "render_game" / ("thumb_level" + std::to_string(level) + ".rgba"),
                std::ios::binary)
      .write(reinterpret_cast<const char*>(thumb.data()), static_cast<std::streamsize>(thumb.size()));
}

// The contact sheet from the thumbnails there are (a grey gap for one not made yet): level 2k
// over level 2k + 1, a setting to a column. Every level's test rewrites it under a lock, so the
// last one to finish leaves all ten.
void writeContactSheet() {
  const fs::path dir = fs::path(SL_BINARY_DIR) / "render_game";
  const int lock = ::open((dir / "levels_contact_sheet.lock").c_str(), O_CREAT | O_RDWR, 0644);
  ASSERT_GE(lock, 0);
  ::flock(lock, LOCK_EX);
  constexpr int kGap = 4;
  Image sheet;
  sheet.width = 5 * kThumbW + 6 * kGap;
  sheet.height = 2 * kThumbH + 3 * kGap;
  sheet.pixels.assign(static_cast<size_t>(sheet.width * sheet.height * 4), 40);
  for (int level = 0; level < kLevels; ++level) {
    std::ifstream in(dir / ("thumb_level" + std::to_string(level) + ".rgba"), std::ios::binary);
    std::vector<char> thumb(static_cast<size_t>(kThumbW * kThumbH * 4));
    if (!in.read(thumb.data(), static_cast<std::streamsize>(thumb.size()))) continue;
    const int x0 = kGap + (level / 2) * (kThumbW + kGap), y0 = kGap + (level % 2) * (kThumbH + kGap);
    for (int y = 0; y < kThumbH; ++y)
      std::copy_n(thumb.data() + static_cast<size_t>(y * kThumbW * 4), kThumbW * 4,
                  sheet.pixels.begin() + static_cast<std::ptrdiff_t>(((y0 + y) * sheet.width + x0) * 4));
  }
  EXPECT_TRUE(sheet.savePNG((dir / "levels_contact_sheet.png").string()));
  ::flock(lock, LOCK_UN);
  ::close(lock);
}

class LevelTour : public ::testing::TestWithParam<int> {};

TEST_P(LevelTour, StartMidCourseAndFinishInItsOwnLooks) {
  const int level = GetParam();
  const std::string name = "Level" + std::to_string(level);
  GameWindow game(level);
  game.seconds(kPastStartFade);
  const Image start = Screenshot::capture();
  ASSERT_FALSE(start.empty());
  EXPECT_GT(meanLuminance(start), 70) << "a bright start";
  saveThumbnail(start, level);
  writeContactSheet();

  const GameObject* waypoints = game.find(name + "/Waypoints");
  ASSERT_TRUE(waypoints && waypoints->transform().childCount() > 10);
  const Transform& line = waypoints->transform();
  // Half way, or the first point after it clear of the water (over a river the view below the
  // horizon is blue and rightly so; this shot is of the land).
  const Transform& water = game.find(name + "/Water")->transform();
  auto nearWater = [&](Vector3 p) {
    for (int i = 0; i < water.childCount(); ++i)
      if (Vector2::Distance({p.x, p.z}, {water.GetChild(i)->position().x, water.GetChild(i)->position().z}) < 36)
        return true;
    return false;
  };
  int mid = line.childCount() / 2;
  while (mid + 2 < line.childCount() && nearWater(line.GetChild(mid)->position())) ++mid;
  placeCycle(game, line.GetChild(mid)->position() - Vector3{0, 0.3f, 0}, line.GetChild(mid + 1)->position());
  expectSkyAboveGroundBelow(game, game.shot("level" + std::to_string(level) + "_mid"));

  const Transform& finish = game.find(name + "/Finish")->transform();
  // About 16 m before the arch, where no coin floats between the chase camera (5 m behind and
  // above the rider) and the rider: a coin there fills the middle of the shot.
  std::string coins;
  auto coinInFront = [&](float before) {
    for (const GameObject* coin : game.world().FindGameObjectsWithTag("coin")) {
      const Vector3 d = coin->transform().position() - finish.position();
      const float along = -Vector3::Dot(d, finish.forward()), across = std::abs(Vector3::Dot(d, finish.right()));
      if (across < 2.5f && along > before + 0.5f && along < before + 5) {
        coins += " " + std::to_string(static_cast<int>(along));
        return true;
      }
    }
    return false;
  };
  float before = 16;
  for (float d : {16.0f, 14.0f, 18.0f, 12.0f, 20.0f, 22.0f, 10.0f}) {
    if (!coinInFront(d)) {
      before = d;
      break;
    }
  }
  EXPECT_FALSE(coinInFront(before)) << "a coin in front of the rider wherever the finish shot is taken:" << coins;
  // On the road there: the height of the nearest bot waypoint (they ride 0.3 m above it), as
  // the road before the arch need not lie at the arch's height.
  Vector3 spot = finish.position() - finish.forward() * before;
  float nearest = 1e9f;
  for (int i = 0; i < line.childCount(); ++i) {
    const Vector3 p = line.GetChild(i)->position();
    const float d = Vector2::Distance({p.x, p.z}, {spot.x, spot.z});
    if (d < nearest) nearest = d, spot.y = p.y - 0.3f;
  }
  placeCycle(game, spot, finish.position());
  const Image atFinish = game.shot("level" + std::to_string(level) + "_finish");
  expectSkyAboveGroundBelow(game, atFinish);
  // The arch's chequered banner stands in the middle of the view, above the road.
  const Vector3 banner = Camera::main()->WorldToScreenPoint(finish.position() + Vector3{0, 3.8f, 0}, {1280, 720});
  EXPECT_GT(banner.z, 0) << "the arch is in front of the camera";
  EXPECT_GT(banner.x, 1280 * 0.3f);
  EXPECT_LT(banner.x, 1280 * 0.7f);
  EXPECT_GT(banner.y, 720 * 0.4f) << "the banner above the cycle";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelTour, ::testing::Range(0, kLevels));

// A river close up: its surface lies in a bed below the banks, blue under the bridge deck.
TEST(WaterCloseUp, TheRiverLiesInItsBedBesideTheBridge) {
  GameWindow game(1);
  game.seconds(kPastStartFade);
  const Transform& surface = game.find("Level1/Water/Surface0")->transform();
  const Transform& bed = game.find("Level1/Ground")->transform();
  EXPECT_LT(surface.position().y, bed.position().y) << "below the level of the banks";
  // On the road 14 m before the river, looking along the course over the bridge.
  const Vector3 along = surface.forward();
  placeCycle(game, surface.position() - along * 14.0f + Vector3{0, 0.5f, 0}, surface.position());
  const Image frame = game.shot("water_closeup");
  const Vector3 onScreen = Camera::main()->WorldToScreenPoint(surface.position() + surface.right() * 8.0f, {1280, 720});
  ASSERT_GT(onScreen.z, 0);
  int water = 0, looked = 0;
  for (int y = 0; y < 720; y += 3)
    for (int x = 0; x < 1280; x += 3) {
      if (y > 720 - onScreen.y + 80 || y < 720 - onScreen.y - 80) continue;
      const Rgba8 c = frame.at(x, y);
      ++looked;
      water += c.b > c.r + 40 && c.b > c.g ? 1 : 0;
    }
  EXPECT_GT(water, looked / 8) << "blue water across the view at the river's distance";
}

}  // namespace
}  // namespace sl::test
