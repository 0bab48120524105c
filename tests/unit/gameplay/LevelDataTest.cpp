// The shipped levels keep the promises the game and the rider bot rely on: a start anchor, tagged
// triggers on "Ignore Raycast", a finish, a riding line from the start to the finish, a checkpoint
// before the first water, their own sun and sky, a road of meshes, and more course (and more water)
// level after level within time limits that leave a good rider 15 to 45 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RegisterAll.h"
#include "gameplay/LevelManagers.h"
#include "gameplay/Waypoint.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/scene/SceneData.h"
#include "platform/engine/scene/TypeRegistry.h"

namespace sl {
namespace {

constexpr int kLevels = 10;
// Converts 20 km/h to about 5.56 m/s. The level test divides the line length by it: 500 m takes 90
// s, so only a limit between 105 and 135 s passes the spare time checks.
constexpr float kGoodRiderSpeed = 20 / 3.6f;  // m/s, averaged over bends, bridges and jumps
const std::set<std::string> kTrackTags = {"coin", "timer", "water", "checkpoint", "Finish"};

// LevelTimer is read from the first component of GameManager, so the order of components in the
// scene file matters. Without a GameManager the result is empty, which the caller's size assertion
// reports.
std::vector<float> shippedTimeLimits() {
  std::ifstream in(std::string(SL_SOURCE_DIR) + "/assets/scenes/GamePlay.json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  for (const auto& o : scene["objects"])
    if (o["name"] == "GameManager") return o["components"][0]["fields"]["LevelTimer"].get<std::vector<float>>();
  return {};
}

// Height is left out, so a trigger hanging above or below the riding line still counts as near it.
float flatDistance(const Vector3& a, const Vector3& b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }

// Index of the riding-line point nearest to `p` (on the ground plan).
int nearestWaypoint(const std::vector<Vector3>& line, const Vector3& p) {
  // The strict comparison keeps the earliest of equally near points. An empty line gives 0 without
  // being indexed, so a caller must check for points before using the result as an index.
  int best = 0;
  for (int i = 0; i < static_cast<int>(line.size()); ++i)
    if (flatDistance(line[i], p) < flatDistance(line[best], p)) best = i;
  return best;
}

// What check() measures so that the next level can be compared with it. The zeros are also what
// comes back when the prefab is missing.
struct LevelFacts {
  float lineLength = 0;
  int water = 0;
};

class ShippedLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAllTypes(TypeRegistry::global());
    installSceneData(world, std::string(SL_SOURCE_DIR) + "/assets");
  }

  // Every cell of the ground's grid is under some terrain collider (ground, shore or a seabed
  // grid, at whatever coarseness), so nothing that leaves the road falls through the world.
  static void checkFloorHasNoHoles(GameObject& level) {
    // Borrows the shape from the level's MeshRenderer, so a Grid is valid only while that level
    // exists.
    struct Grid {
      const PrimitiveShape* shape;
      Vector3 centre;
    };
    std::vector<Grid> floors;
    const PrimitiveShape* ground = nullptr;
    Vector3 groundCentre;
    for (MeshCollider* m : level.getComponentsInChildren<MeshCollider>(true)) {
      const MeshRenderer* r = m->gameObject().getComponent<MeshRenderer>();
      // Only terrain counts as floor. A road mesh lying over a gap does not hide the gap.
      if (!r || r->mesh.type != PrimitiveType::Terrain) continue;
      floors.push_back({&r->mesh, m->gameObject().transform().position()});
      if (m->gameObject().name() == "Ground") ground = &r->mesh, groundCentre = floors.back().centre;
    }
    // A fatal assertion returns from this void function only; check() carries on with its other
    // checks.
    ASSERT_TRUE(ground) << level.path() << ": no Ground terrain";
    auto covers = [](const Grid& g, float x, float z) {
      const PrimitiveShape& s = *g.shape;
      // Turns a world position into cell units, counted from the grid's low corner. With size 100,
      // 50 cells and centre 0, x = -49 gives (-49 + 50) / 100 * 50 = 0.5, which is cell 0.
      const float fx = (x - g.centre.x + s.size[0] / 2) / s.size[0] * static_cast<float>(s.cells[0]);
      const float fz = (z - g.centre.z + s.size[2] / 2) / s.size[2] * static_cast<float>(s.cells[1]);
      // Must come before the casts below: -0.5 would be truncated to 0 and pass as the first cell.
      if (fx < 0 || fz < 0 || fx >= static_cast<float>(s.cells[0]) || fz >= static_cast<float>(s.cells[1])) return false;
      // The mask is stored row by row with x running fastest: with 50 cells across, fx 3.2 and fz
      // 2.7 give 2 * 50 + 3 = 103. An empty mask means that the whole grid is solid.
      const size_t cell = static_cast<size_t>(fz) * static_cast<size_t>(s.cells[0]) + static_cast<size_t>(fx);
      return s.mask.empty() || s.mask[cell] == '1';
    };
    const float dx = ground->size[0] / static_cast<float>(ground->cells[0]);
    const float dz = ground->size[2] / static_cast<float>(ground->cells[1]);
    int holes = 0;
    for (int iz = 0; iz < ground->cells[1]; ++iz) {
      for (int ix = 0; ix < ground->cells[0]; ++ix) {
        // Samples the middle of the cell, half a cell in from its edge, so rounding cannot push
        // the point into a neighbour.
        const float x = groundCentre.x - ground->size[0] / 2 + (static_cast<float>(ix) + 0.5f) * dx;
        const float z = groundCentre.z - ground->size[2] / 2 + (static_cast<float>(iz) + 0.5f) * dz;
        if (std::none_of(floors.begin(), floors.end(), [&](const Grid& g) { return covers(g, x, z); })) ++holes;
      }
    }
    EXPECT_EQ(holes, 0) << level.path() << ": cells of the ground's grid with no terrain collider";
  }

  // Uses EXPECT throughout because ASSERT cannot be used in a function that returns a value. A
  // failed check therefore does not stop the run, and pointers that may be null are guarded by
  // hand.
  LevelFacts check(int index) {
    const std::string name = "Level" + std::to_string(index);
    SCOPED_TRACE(name);
    GameObject* level = world.resources().instantiate(name);
    if (!level) {
      ADD_FAILURE() << "no prefab " << name;
      return {};
    }
    LevelFacts facts;

    auto anchors = level->getComponentsInChildren<LevelManagers>(true);
    EXPECT_EQ(anchors.size(), 1u);
    // Null without an anchor; the riding line then begins at the first waypoint instead of the
    // start.
    const Transform* start = anchors.empty() ? nullptr : anchors[0]->startingPosition.get();
    EXPECT_TRUE(start);

    std::vector<Vector3> checkpoints, water;
    int finishes = 0;
    for (Collider* c : level->getComponentsInChildren<Collider>(true)) {
      GameObject& go = c->gameObject();
      if (c->isTrigger()) {
        EXPECT_EQ(go.layer(), 2) << go.path() << ": triggers live on \"Ignore Raycast\"";
      }
      if (kTrackTags.count(go.tag())) {
        EXPECT_TRUE(c->isTrigger()) << go.path();
      }
      // These lists grow per collider, not per object: a finish with two colliders would count as
      // two.
      if (go.compareTag("checkpoint")) checkpoints.push_back(go.transform().position());
      if (go.compareTag("water")) water.push_back(go.transform().position());
      if (go.compareTag("Finish")) ++finishes;
    }
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(checkpoints.empty());
    facts.water = static_cast<int>(water.size());
    EXPECT_GE(facts.water, 1) << "a water crossing at least";

    // Its own sun and sky, and a road of continuous meshes that the wheels ride on.
    EXPECT_EQ(level->getComponentsInChildren<Light>(true).size(), 1u);
    EXPECT_EQ(level->getComponentsInChildren<RenderSettings>(true).size(), 1u);
    Transform* track = level->transform().Find("Track");
    EXPECT_TRUE(track) << name;
    int roads = 0;
    // A missing Track gives an empty list, so it is reported as a failure and not dereferenced.
    for (MeshCollider* m : track ? track->gameObject().getComponentsInChildren<MeshCollider>(true) : std::vector<MeshCollider*>{}) {
      const MeshRenderer* drawn = m->gameObject().getComponent<MeshRenderer>();
      EXPECT_TRUE(drawn && drawn->mesh.type == PrimitiveType::Road) << m->gameObject().path();
      ++roads;
    }
    EXPECT_GT(roads, 3) << name;

    checkFloorHasNoHoles(*level);

    Transform* path = level->transform().Find("Waypoints");
    EXPECT_TRUE(path);
    std::vector<Vector3> line;
    // The start takes index 0, so the gap from the start to the first waypoint is measured and
    // limited like the others.
    if (start) line.push_back(start->position());
    for (int i = 0; path && i < path->childCount(); ++i) {
      Transform* point = path->GetChild(i);
      EXPECT_TRUE(point->gameObject().getComponent<Waypoint>()) << point->gameObject().path();
      if (!line.empty()) {
        // Measured in 3D, so slopes add to the length, unlike the ground plan distances used for
        // finding the nearest point.
        const float step = Vector3::Distance(line.back(), point->position());
        EXPECT_LT(step, 8.0f) << point->gameObject().path() << " is far from the point before it";
        facts.lineLength += step;
      }
      line.push_back(point->position());
    }
    GameObject* finish = nullptr;
    // Looks at direct children only, and the last match wins. With no match the two position
    // checks below are skipped.
    for (int i = 0; i < level->transform().childCount(); ++i)
      if (GameObject& child = level->transform().GetChild(i)->gameObject(); child.compareTag("Finish")) finish = &child;
    if (finish && !line.empty()) {
      const int atFinish = nearestWaypoint(line, finish->transform().position());
      EXPECT_LT(flatDistance(line[atFinish], finish->transform().position()), 4.0f);
      // With 200 points the nearest index must be above 150.
      EXPECT_GT(atFinish, static_cast<int>(line.size()) * 3 / 4) << "the finish comes at the end of the line";
    }

    // Indices along the line stand for riding order, so the smallest one is met first. With no
    // checkpoint the value stays at the maximum and the order check fails; sharing the water's
    // nearest point fails too.
    int firstWater = std::numeric_limits<int>::max(), firstCheckpoint = std::numeric_limits<int>::max();
    for (const Vector3& w : water) firstWater = std::min(firstWater, nearestWaypoint(line, w));
    for (const Vector3& c : checkpoints) firstCheckpoint = std::min(firstCheckpoint, nearestWaypoint(line, c));
    if (!water.empty()) {
      EXPECT_LT(firstCheckpoint, firstWater) << "a checkpoint comes before the first water";
    }
    return facts;
  }

  World world;
};

TEST_F(ShippedLevels, EveryLevelIsCompleteAndEachIsLongerThanTheOneBefore) {
  const std::vector<float> limits = shippedTimeLimits();
  // Fatal, because the loop indexes limits up to kLevels - 1.
  ASSERT_EQ(limits.size(), static_cast<std::size_t>(kLevels)) << "one LevelTimer entry per level";
  LevelFacts before;
  for (int i = 0; i < kLevels; ++i) {
    const LevelFacts facts = check(i);
    const float spare = limits[i] - facts.lineLength / kGoodRiderSpeed;
    EXPECT_GT(spare, 15) << "Level" << i << ": " << facts.lineLength << " m in " << limits[i] << " s";
    EXPECT_LT(spare, 45) << "Level" << i << ": " << facts.lineLength << " m in " << limits[i] << " s is too easy";
    if (i > 0) {
      // At least 5 % more course: after 1000 m the next level needs over 1050 m. Water may stay
      // equal, while the time limit must rise.
      EXPECT_GT(facts.lineLength, before.lineLength * 1.05f) << "Level" << i;
      EXPECT_GE(facts.water, before.water) << "Level" << i;
      EXPECT_GT(limits[i], limits[i - 1]);
    }
    before = facts;
  }
}

}  // namespace
}  // namespace sl
