// Bad scene data: each case must stop the load with a message naming the file, the object
// path and the field, and must leave no object behind (none woke either).
#include <gtest/gtest.h>

#include "TempAssets.h"
#include "TestComponents.h"
#include "platform/engine/scene/SceneLoader.h"

namespace sl::test {
namespace {

// One row of the table: the files to write and what the error must say about them.
struct BadCase {
  // Also becomes the test's name once other characters are replaced by underscores, so two titles
  // must not differ in punctuation alone.
  const char* title;
  // Written to disk as it stands, so it may be malformed on purpose.
  std::string scene;            // scenes/Bad.json
  std::string prefabs;          // extra files: "Name=json;Name=json" (json without ';')
  // Text between two fragments is free: the depth case matches "scenes/Bad.json:1:" and then ":
  // nested deeper", leaving the column open.
  std::vector<std::string> expected;  // fragments of the message, in order
};

// Wraps components in a scene with object A and its child B. The argument goes between the
// brackets of the array, so several components are separated by commas and need no brackets of
// their own. B has no components, which is what the "@A/B" case for a missing Spinner relies on.
std::string obj(const std::string& components) {
  return R"({"objects": [{"name": "A", "children": [{"name": "B"}], "components": [)" + components + "]}]}";
}

// Syntax errors give line and column, both counted from 1: in the malformed scene 2:16 is the
// brace after the trailing comma, 2:26 is the first digit of 1e400, and 1:10 in the broken prefab
// is just past its nine characters. Other errors give the object path instead. An error inside a
// prefab names the prefab's own file first, then each place that put it there, from the inside
// out: Inner.json, Outer.json, then the scene. The value -3.5e38 fits a double but not a float,
// whose limit is about 3.4e38.
const BadCase kCases[] = {
    {"unknown component type", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
     "", {"scenes/Bad.json: object \"A/B\", component 0: unknown component type \"Nope\""}},
    {"unknown field", obj(R"({"type": "Spinner", "fields": {"sped": 1}})"), "",
     {"scenes/Bad.json: object \"A\", component Spinner: unknown field \"sped\"", "speed"}},
    {"bad reference", obj(R"({"type": "Spinner", "fields": {"target": "@A/Missing"}})"), "",
     {"scenes/Bad.json: object \"A\", component Spinner, field \"target\": no object \"A/Missing\" in the scene"}},
    {"reference without @", obj(R"({"type": "Spinner", "fields": {"target": "A"}})"), "",
     {"object \"A\", component Spinner, field \"target\": bad reference \"A\""}},
    {"reference to a missing component", obj(R"({"type": "Spinner", "fields": {"partner": "@A/B"}})"), "",
     {"field \"partner\": object \"A/B\" has no Spinner"}},
    {"reference to a component of another type", obj(R"({"type": "Spinner", "fields": {"partner": "@A#Box"}}, {"type": "Box"})"),
     "", {"field \"partner\": Box is not a Spinner"}},
    {"wrong value type", obj(R"({"type": "Box", "fields": {"size": "big"}})"), "",
     {"scenes/Bad.json: object \"A\", component Box, field \"size\": expected array of 3 numbers, got string \"big\""}},
    {"number for a boolean", obj(R"({"type": "Spinner", "fields": {"clockwise": 1}})"), "",
     {"field \"clockwise\": expected boolean, got number 1"}},
    {"fraction for an integer", obj(R"({"type": "Spinner", "fields": {"laps": 2.5}})"), "",
     {"field \"laps\": expected integer, got number 2.5"}},
    {"unknown enum name", obj(R"({"type": "Spinner", "fields": {"mode": "Fast"}})"), "",
     {"field \"mode\": expected one of \"Idle\", \"Spin\", \"Wobble\", got string \"Fast\""}},
    {"bad list element", obj(R"({"type": "Spinner", "fields": {"timers": [1, "x"]}})"), "",
     {"field \"timers\": element 1: expected number, got string \"x\""}},
    {"malformed JSON", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "",
     {"scenes/Bad.json:2:16: syntax error while parsing object key"}},
    {"number beyond double range", "{\"objects\": [\n  {\"name\": \"A\", \"layer\": 1e400}]}", "",
     {"scenes/Bad.json:2:26: number overflow parsing '1e400'"}},
    {"nesting past the depth limit", "{\"objects\": [{\"name\": \"A\", \"x\": " + std::string(100000, '[') + "}]}", "",
     {"scenes/Bad.json:1:", ": nested deeper than 256 arrays and objects"}},
    {"number beyond float range", obj(R"({"type": "Box", "fields": {"size": [1, -3.5e38, 1]}})"), "",
     {"object \"A\", component Box, field \"size\": number -3.5e+38 is beyond float range"}},
    {"unknown method in a call", obj(R"({"type": "Tally"}, {"type": "Button", "fields": {"onClick": [{"call": "@A#Tally.Nope"}]}})"),
     "", {"object \"A\", component Button, field \"onClick\": call 0: Tally has no callable method \"Nope\""}},
    {"wrong argument type in a call",
     obj(R"({"type": "Tally"}, {"type": "Button", "fields": {"onClick": [{"call": "@A#Tally.Add", "arg": "three"}]}})"), "",
     {"field \"onClick\": call 0: Tally.Add \"arg\": expected integer, got string \"three\""}},
    {"missing argument in a call",
     obj(R"({"type": "Tally"}, {"type": "Button", "fields": {"onClick": [{"call": "@A#Tally.Say"}]}})"), "",
     {"field \"onClick\": call 0: Tally.Say takes string \"arg\", none given"}},
    {"argument to a method taking none",
     obj(R"({"type": "Tally"}, {"type": "Button", "fields": {"onClick": [{"call": "@A#Tally.Ping", "arg": 1}]}})"), "",
     {"field \"onClick\": call 0: Tally.Ping takes no argument"}},
    {"unknown key on an object", R"({"objects": [{"name": "A", "colour": "red"}]})", "",
     {"scenes/Bad.json: object \"A\": unknown key \"colour\""}},
    {"bad layer", R"({"objects": [{"name": "A", "layer": "Clouds"}]})", "", {"object \"A\": \"layer\": expected 0..31 or a layer name"}},
    {"bad pose", R"({"objects": [{"name": "A", "pose": {"position": [1, 2]}}]})", "",
     {"object \"A\", pose \"position\": expected array of 3 numbers, got array of 2"}},
    {"missing prefab", R"({"objects": [{"prefab": "Ghost", "name": "G"}]})", "",
     {"scenes/Bad.json: object \"G\": prefab \"Ghost\" not found", "prefabs/Ghost.json"}},
    {"bad value inside a nested prefab", R"({"objects": [{"name": "W", "children": [{"prefab": "Outer", "name": "O"}]}]})",
     R"(Inner={"components": [{"type": "Box", "fields": {"size": "x"}}]};Outer={"children": [{"prefab": "Inner", "name": "In"}]})",
     {"prefabs/Inner.json: object \"Inner\", component Box, field \"size\": expected array of 3 numbers",
      "placed at ", "prefabs/Outer.json: object \"In\"", "placed at ", "scenes/Bad.json: object \"W/O\""}},
    {"bad reference inside a prefab", R"({"objects": [{"prefab": "Inner"}]})",
     R"(Inner={"components": [{"type": "Spinner", "fields": {"target": "@Nope"}}]})",
     {"prefabs/Inner.json: object \"Inner\", component Spinner, field \"target\": no object \"Nope\" in prefab \"Inner\"",
      "scenes/Bad.json: object \"Inner\""}},
    {"override of a missing object", R"({"objects": [{"prefab": "Inner", "name": "I", "overrides": {"Nope": {"active": false}}}]})",
     R"(Inner={"components": [{"type": "Box"}]})", {"scenes/Bad.json: object \"I\": override \"Nope\": no such object in prefab \"Inner\""}},
    {"override of a missing component",
     R"({"objects": [{"prefab": "Inner", "name": "I", "overrides": {".": {"components": {"Spinner": {"fields": {"speed": 1}}}}}}]})",
     R"(Inner={"components": [{"type": "Box"}]})", {"scenes/Bad.json: object \"I\" (override), component Spinner: the object has no such component"}},
    {"bad value in an override", R"({"objects": [{"prefab": "Inner", "name": "I", "overrides": {".": {"components": {"Box": {"fields": {"size": true}}}}}}]})",
     R"(Inner={"components": [{"type": "Box"}]})", {"scenes/Bad.json: object \"I\", component Box, field \"size\": expected array of 3 numbers, got boolean true"}},
    {"prefab that contains itself", R"({"objects": [{"prefab": "Loop"}]})", R"(Loop={"children": [{"prefab": "Loop", "name": "L"}]})",
     {"prefabs/Loop.json: object \"L\": prefab cycle Loop -> Loop"}},
    {"malformed prefab", R"({"objects": [{"prefab": "Broken", "name": "X"}]})", "Broken={\"name\": ",
     {"prefabs/Broken.json:1:10: ", "placed at ", "scenes/Bad.json: object \"X\""}},
    {"Transform as a component", obj(R"({"type": "Transform"})"), "", {"object \"A\", component 0: the Transform is always there"}},
    {"enabled on a plain component", obj(R"({"type": "Box", "enabled": false})"), "",
     {"object \"A\", component Box: \"enabled\" applies to behaviours only"}},
    {"scene without objects", R"([1, 2])", "", {"scenes/Bad.json: expected {\"objects\": [...]}"}},
};

// Holds no state: the world and the files are locals of the test body, so no case sees what
// another left behind.
class LoadErrorTest : public ::testing::TestWithParam<BadCase> {};

// Writes the row's files, loads the scene and expects a LoadError, then compares the world and the
// wake count with what they were before the load.
TEST_P(LoadErrorTest, StopsTheLoadNamingWhereAndLeavesNothing) {
  const BadCase& c = GetParam();
  TempAssets files;
  files.write("scenes/Bad.json", c.scene);
  // Cuts the list at each semicolon and each entry at its first equals sign, so a later equals
  // sign would stay in the JSON. "Inner={...};Outer={...}" gives prefabs/Inner.json and
  // prefabs/Outer.json. An empty list writes nothing.
  std::string rest = c.prefabs;
  while (!rest.empty()) {
    const std::size_t semi = rest.find(';');
    const std::string entry = rest.substr(0, semi);
    const std::size_t eq = entry.find('=');
    files.write("prefabs/" + entry.substr(0, eq) + ".json", entry.substr(eq + 1));
    // The last entry has no semicolon after it: substr has already taken all that was left, and
    // the empty string ends the loop.
    rest = semi == std::string::npos ? "" : rest.substr(semi + 1);
  }
  World world;
  world.createObject("Survivor");  // was there before: must stay
  AssetLibrary assets(files.dir());
  SceneLoader loader(world, assets, testRegistry());
  // The counter is static and carries over from one case to the next, so it is compared with its
  // value here and not with zero.
  const int awakeBefore = Spinner::awakeCount;
  try {
    loader.loadScene("Bad");
    // FAIL returns from the test, so the checks after the catch run only when the load was
    // refused.
    FAIL() << c.title << ": loaded";
  } catch (const LoadError& e) {
    const std::string msg = e.what();
    // With 0 as the start position rfind can match only at the very beginning, so this gives 0 or
    // npos.
    EXPECT_EQ(msg.rfind(files.dir(), 0), 0u) << msg;  // starts with the file
    // Each search starts where the last match ended, which enforces the order. In the unknown
    // field case "speed" must therefore come after the quoted "sped", as the known name offered
    // beside the wrong one.
    std::size_t from = 0;
    for (const std::string& fragment : c.expected) {
      const std::size_t at = msg.find(fragment, from);
      // Does not stop the test, so one run lists all the missing fragments. After a miss the start
      // position stays put and the next fragment is still looked for.
      EXPECT_NE(at, std::string::npos) << c.title << "\n  message: " << msg << "\n  missing: " << fragment;
      if (at != std::string::npos) from = at + fragment.size();
    }
  }
  const std::vector<GameObject*> left = world.allObjects();
  // Exactly one object: zero would mean that the clean-up took the older object too, more than one
  // that part of the scene stayed. It must be an ASSERT because the next line reads the first
  // element.
  ASSERT_EQ(left.size(), 1u) << c.title;
  EXPECT_EQ(left[0]->name(), "Survivor");
  // Catches a component that woke and was then removed with its object, which the object count
  // alone would not show.
  EXPECT_EQ(Spinner::awakeCount, awakeBefore) << c.title;
}

// Makes one test per row and names it after the title, so a failing case can be read and filtered
// by name. GoogleTest wants these names unique and made of letters, digits and underscores:
// "reference without @" becomes "reference_without__".
INSTANTIATE_TEST_SUITE_P(BadInputs, LoadErrorTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.title;
  for (char& ch : name) {
    // The cast matters: isalnum is undefined for negative values, which a plain char may hold.
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

}  // namespace
}  // namespace sl::test
