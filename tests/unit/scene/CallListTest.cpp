/*
 * Presses a button whose list of calls is written in scene JSON and checks what reaches the
 * targets. Each test loads the same small scene from temporary files, then reads the effect from a
 * Tally component, an object's active state or the captured log. Press tells whether the button
 * accepted the press, not whether each call found its target.
 */
#include <gtest/gtest.h>

#include "TempAssets.h"
#include "TestComponents.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/ui/Button.h"
#include "platform/services/log/Log.h"

namespace sl::test {
namespace {

// One object "Panel" with a Tally and a Button whose onClick is `calls`.
GameObject* loadButton(World& world, TempAssets& files, const std::string& calls) {
  // The list is pasted in as raw JSON, so it must be a whole array. Panel and Hidden stand outside
  // Canvas, so switching the canvas off does not touch them.
  files.write("scenes/Ui.json", R"({"objects": [
    {"name": "Panel", "components": [{"type": "Tally"}]},
    {"name": "Hidden", "active": false},
    {"name": "Canvas", "children": [{"name": "Go", "components": [
      {"type": "Button", "fields": {"onClick": )" + calls + R"(}}]}]}]})");
  AssetLibrary assets(files.dir());
  SceneLoader(world, assets, testRegistry()).loadScene("Ui");
  return world.Find("Canvas/Go");
}

TEST(CallListTest, CallsRunInOrderWithTheirArguments) {
  World world;
  TempAssets files;
  GameObject* go = loadButton(world, files, R"([
      {"call": "@Panel#Tally.Add", "arg": 3},
      {"call": "@Panel#Tally.Add", "arg": 4},
      {"call": "@Panel#Tally.Scale", "arg": 2},
      {"call": "@Panel#Tally.Flag", "arg": true},
      {"call": "@Panel#Tally.Say", "arg": "hello"},
      {"call": "@Panel#Tally.Ping"},
      {"call": "@Hidden#GameObject.SetActive", "arg": true}])");
  auto* button = go->getComponent<Button>();
  int listened = 0;
  button->onClick.AddListener([&] { ++listened; });
  EXPECT_TRUE(button->onClick.calls("Tally.Say"));
  // Only the start of a listed name: the lookup must compare whole names.
  EXPECT_FALSE(button->onClick.calls("Tally.Sa"));

  EXPECT_TRUE(button->Press());
  const Tally* tally = world.Find("Panel")->getComponent<Tally>();
  // 3 + 4, from the two Add calls.
  EXPECT_EQ(tally->total, 7);
  EXPECT_EQ(tally->scale, 2.0f);  // an integer argument is fine for a float parameter
  EXPECT_TRUE(tally->flag);
  EXPECT_EQ(tally->said, "hello");
  EXPECT_EQ(tally->pings, 1);
  EXPECT_NE(world.Find("Hidden"), nullptr);  // switched on
  EXPECT_EQ(listened, 1);
}

TEST(CallListTest, CallToADestroyedTargetIsSkippedWithAWarning) {
  World world;
  TempAssets files;
  GameObject* go = loadButton(world, files, R"([{"call": "@Panel#Tally.Ping"}])");
  // The tick comes before the press so that the target is gone by then; the press itself still
  // counts as accepted.
  world.Destroy(world.Find("Panel"));
  world.tick(1.0 / 60);
  LogCapture log;
  EXPECT_TRUE(go->getComponent<Button>()->Press());
  EXPECT_TRUE(log.contains("Call to Tally.Ping skipped: its target was destroyed"));
}

TEST(ButtonTest, RefusesWhenInactiveDisabledOrNotInteractable) {
  World world;
  TempAssets files;
  GameObject* go = loadButton(world, files, R"([{"call": "@Panel#Tally.Add", "arg": 1}])");
  auto* button = go->getComponent<Button>();
  const Tally* tally = world.Find("Panel")->getComponent<Tally>();
  LogCapture log;

  // Each reason to refuse is undone before the next is set, so each message has a single cause.
  button->interactable = false;
  EXPECT_FALSE(button->Press());
  EXPECT_TRUE(log.contains("Button \"Canvas/Go\" was not pressed: not interactable"));

  button->interactable = true;
  world.Find("Canvas")->SetActive(false);  // a parent switched off
  EXPECT_FALSE(button->Press());
  EXPECT_TRUE(log.contains("Button \"Canvas/Go\" was not pressed: inactive"));

  // Goes up from the child, because the first test takes a result from world.Find as the sign that
  // an object is active.
  go->transform().parent()->gameObject().SetActive(true);
  button->setEnabled(false);
  EXPECT_FALSE(button->Press());
  EXPECT_TRUE(log.contains("was not pressed: disabled"));
  // None of the three refused presses ran the Add call.
  EXPECT_EQ(tally->total, 0);

  button->setEnabled(true);
  EXPECT_TRUE(button->Press());
  EXPECT_EQ(tally->total, 1);
}

}  // namespace
}  // namespace sl::test
