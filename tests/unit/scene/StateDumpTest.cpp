/*
 * Loads the "Dump" scene, or registers static variables, and compares the JSON made from live
 * state with what is expected. The object tests go through dumpObjects and dumpComponent, which
 * use the test registry to decide which fields appear and write references as "@path" text. The
 * statics test uses StaticsRegistry, which is shared by the whole process and so has to be emptied
 * again.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/scene/StateDump.h"
#include "platform/engine/scene/StaticsRegistry.h"

namespace sl::test {
namespace {

const std::string kAssets = std::string(SL_SOURCE_DIR) + "/tests/fixtures/scene/assets";

TEST(StateDumpTest, ObjectsListEveryObjectWithItsReflectedFields) {
  World world;
  AssetLibrary assets(kAssets);
  SceneLoader(world, assets, testRegistry()).loadScene("Dump");
  // Objects are expected with parents before children, and inactive ones are listed too. Tally
  // shows only "total", because its reflect function registers no other field, and Box shows
  // "enabled": true although it derives from Component and has no switch of its own.
  const nlohmann::json expected = nlohmann::json::parse(R"([
    {"path": "GameManager", "active": true, "tag": "Untagged", "components": [
      {"type": "Spinner", "enabled": true, "fields": {
        "speed": 79.98, "clockwise": false, "laps": 0, "label": "", "axis": [0, 1, 0], "tilt": [0, 0, 0],
        "tint": [1, 0.5019608, 0, 1], "mode": "Idle", "curve": [], "timers": [90, 120],
        "target": "@Canvas/HUD/TimerTxt", "pivot": null, "partner": null, "marks": [], "onLap": []}}]},
    {"path": "Canvas", "active": true, "tag": "Untagged", "components": []},
    {"path": "Canvas/HUD", "active": false, "tag": "Hud", "components": []},
    {"path": "Canvas/HUD/TimerTxt", "active": false, "tag": "Untagged", "components": [
      {"type": "Box", "enabled": true, "fields": {"size": [1, 1, 1]}},
      {"type": "Tally", "enabled": false, "fields": {"total": 0}}]}
  ])");
  const nlohmann::json dump = dumpObjects(world, testRegistry());
  EXPECT_EQ(dump, expected) << dump.dump(1);
  // Floats print as the text the data had, not as the float's exact binary value.
  EXPECT_NE(dump.dump().find("\"speed\":79.98,"), std::string::npos) << dump.dump();
}

TEST(StateDumpTest, ReferencesFollowTheirTargetsAndReadNullOnceDestroyed) {
  World world;
  AssetLibrary assets(kAssets);
  SceneLoader(world, assets, testRegistry()).loadScene("Dump");
  auto* spinner = world.Find("GameManager")->getComponent<Spinner>();
  GameObject* hud = world.createObject("Other");
  spinner->partner = hud->addComponent<Spinner>();
  spinner->pivot = &hud->transform();
  // The refused call must leave no entry behind: the dump below expects onLap to hold the Add call
  // alone.
  spinner->onLap.add(*spinner, "Nope");  // refused: Spinner has no such method
  Tally* tally = hud->addComponent<Tally>();
  ASSERT_TRUE(spinner->onLap.add(*tally, "Add", 7, testRegistry()));
  nlohmann::json fields = dumpComponent(*spinner, testRegistry())["fields"];
  EXPECT_EQ(fields["partner"], "@Other#Spinner");
  EXPECT_EQ(fields["pivot"], "@Other");
  EXPECT_EQ(fields["onLap"], nlohmann::json::parse(R"([{"call": "@Other#Tally.Add", "arg": 7}])"));

  world.Destroy(hud);
  // Destroy takes effect as the frame ends, so one tick is needed before the references read null
  // and the count is back to the scene's four objects.
  world.tick(1.0 / 60);
  fields = dumpComponent(*spinner, testRegistry())["fields"];
  EXPECT_TRUE(fields["partner"].is_null());
  EXPECT_TRUE(fields["pivot"].is_null());
  EXPECT_EQ(dumpObjects(world, testRegistry()).size(), 4u);
}

TEST(StateDumpTest, StaticsShowCurrentValuesKeyedByClassAndField) {
  // Static storage keeps the registered addresses valid and lets the lambda below name status
  // without capturing it.
  static bool winbool = false;
  static float volume = 0.7f;
  static std::string status = "1";
  StaticsRegistry::add("GameManager.winbool", &winbool);
  StaticsRegistry::add("Audio.volume", &volume);
  StaticsRegistry::add("Constantss.adsRemoteConfigStatus", [] { return nlohmann::json(status); });
  // Changed after registration, so the true expected below proves that dump reads through the
  // pointer and not from a value taken by add.
  winbool = true;
  const nlohmann::json statics = StaticsRegistry::dump();
  EXPECT_EQ(statics["GameManager.winbool"], true);
  EXPECT_EQ(statics["Constantss.adsRemoteConfigStatus"], "1");
  EXPECT_EQ(statics["Audio.volume"].dump(), "0.7");
  StaticsRegistry::clear();
}

}  // namespace
}  // namespace sl::test
