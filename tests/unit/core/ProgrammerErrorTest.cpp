// Mistakes only a bug can make stop the program at once with a line naming them (SL_ASSERT),
// where they used to read through null or be quietly ignored.
#include <gtest/gtest.h>

#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/Core.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

struct Nested : Behaviour {
  void Update() override { world().tick(1.0 / 60); }
};

TEST(ProgrammerErrors, FollowingAnEmptyRefStopsTheProgram) {
  World world;
  Ref<Transform> empty;
  EXPECT_DEATH((void)empty->position(), "an empty Ref<T> was followed");
  GameObject* object = world.createObject("Gone");
  Ref<GameObject> gone = object;
  world.DestroyImmediate(object);
  world.tick(1.0 / 60);
  EXPECT_FALSE(gone);
  EXPECT_DEATH((void)gone->name(), "an empty Ref<T> was followed");
}

TEST(ProgrammerErrors, ReenteringTheFrameLoopStopsTheProgram) {
  World world;
  world.createObject("Loop")->addComponent<Nested>();
  EXPECT_DEATH(world.tick(1.0 / 60), "World::tick re-entered from inside a frame");
}

struct Speedo : Behaviour {};

TEST(ComponentLog, NamesTheComponentTypeAndItsObjectPath) {
  World world;
  GameObject* parent = world.createObject("HUD");
  GameObject* child = world.createObject("Speed");
  child->transform().setParent(&parent->transform());
  Speedo* speedo = child->addComponent<Speedo>();
  LogCapture log;
  componentWarning(*speedo, "no Text to write {} into", "km/h");
  componentError(*speedo, "gone");
  ASSERT_EQ(log.records().size(), 2u);
  EXPECT_EQ(log.records()[0].message, "Speedo on \"HUD/Speed\": no Text to write km/h into");
  EXPECT_EQ(log.records()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.records()[1].level, LogLevel::Error);
}

}  // namespace
}  // namespace sl
