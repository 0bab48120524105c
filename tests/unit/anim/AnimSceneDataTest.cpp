// Animators as scene data: reflected fields (the bone map among them), and clips driving
// component fields that only their reflection describes.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/engine/anim/AnimAssets.h"
#include "platform/engine/anim/AnimationSystem.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/RegisterAnim.h"
#include "platform/engine/core/World.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/engine/scene/RegisterScene.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/scene/StateDump.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

// A component whose fields are known to the reflection only.
struct Fader : Behaviour {
  float alpha = 0;                // a plain float
  Color tint{1, 1, 1, 0};         // one part of a colour
  int count = 3;                  // not animatable: whole numbers
  // All three fields are registered, count included, so a clip that names count is refused for its
  // type while one that names "nope" is refused as missing; the first test checks that the two
  // cases give different messages.
  static void reflect(TypeBuilder<Fader>& t) {
    t.field("alpha", &Fader::alpha).field("tint", &Fader::tint).field("count", &Fader::count);
  }
};

// Lives for the whole run: registerAnimTypes points the animatable fallback at it.
TypeRegistry& registry() {
  // The lambda runs on the first call only, and every later call returns the same registry.
  // Nothing deletes it, so no destructor runs at exit while something may still point at it.
  static TypeRegistry* r = [] {
    auto* reg = new TypeRegistry;
    registerSceneTypes(*reg);
    registerAnimTypes(*reg);
    reg->add<Fader>("Fader");
    return reg;
  }();
  return *r;
}

class AnimSceneData : public testing::Test {
 protected:
  AnimSceneData() {
    // The process id keeps test processes that run side by side out of each other's directory.
    // Tests within one process reuse the name, which works because the destructor clears it.
    dir = std::filesystem::path(testing::TempDir()) / ("anim_scene_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "prefabs");
    world.addSystem(&system);
    std::string error;
    // The order of the curves matters: the first two can be driven, and the last three are wrong
    // on purpose and appear in the log by their index from zero, 2 to 4. The fixture is built for
    // each test, so the same name is added to the global store again and must be accepted. EXPECT
    // is used because ASSERT cannot return from a constructor.
    EXPECT_TRUE(AnimAssets::global().addText("fade_test", R"({
      "clips": {"fade": {"curves": [
        {"path": "Panel", "property": "Fader.alpha", "keys": [[0, 0], [1, 1]]},
        {"path": "Panel", "property": "Fader.tint.a", "keys": [[0, 0], [1, 0.5]]},
        {"path": "Panel", "property": "Fader.count", "keys": [[0, 0], [1, 9]]},
        {"path": "Panel", "property": "Fader.nope", "keys": [[0, 0]]},
        {"path": "Missing", "property": "Fader.alpha", "keys": [[0, 0]]}
      ]}},
      "controller": {"layers": [{"name": "Base", "states": [{"name": "Fade", "clip": "fade"}]}]}
    })", error)) << error;
  }
  ~AnimSceneData() override { std::filesystem::remove_all(dir); }
  // Writes the text as the prefab "Menu" and loads it through the real loader. The stream is a
  // temporary, so it is flushed and closed at the end of its statement, before the loader reads
  // the file. A LoadError passes through to the caller.
  GameObject* instantiate(const std::string& text) {
    std::ofstream(dir / "prefabs" / "Menu.json") << text;
    AssetLibrary assets(dir.string());
    return SceneLoader(world, assets, registry()).instantiate("Menu");
  }

  std::filesystem::path dir;
  // Declared before the world so that it is destroyed after it; the world keeps a pointer to this
  // system.
  AnimationSystem system;
  World world;
};

TEST_F(AnimSceneData, LoadsFieldsAndAnimatesReflectedFieldsInUnscaledTime) {
  // Must exist before the prefab is loaded and ticked, or the messages about the bad curves would
  // be missed.
  LogCapture log;
  GameObject* menu = instantiate(R"({"name": "Menu", "components": [
      {"type": "Animator", "fields": {"controller": "fade_test", "updateMode": "UnscaledTime",
                                      "bones": {"Head": "Panel"}}}],
    "children": [{"name": "Panel", "components": [{"type": "Fader"}]}]})");
  ASSERT_TRUE(menu);
  auto* animator = menu->getComponent<Animator>();
  EXPECT_EQ(animator->bones.at("Head"), "Panel");
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), menu->transform().Find("Panel"));
  Time::setTimeScale(0);  // a paused game: the menu still animates
  // 25 ticks of 0.02 s make 0.5 s, half of the one-second curves: alpha runs 0 to 1 and reaches
  // 0.5, tint.a runs 0 to 0.5 and reaches 0.25.
  for (int i = 0; i < 25; ++i) world.tick(0.02f);
  // The time scale is static, so leaving it at 0 would carry over into later tests in this
  // process.
  Time::setTimeScale(1);
  auto* fader = menu->transform().Find("Panel")->gameObject().getComponent<Fader>();
  EXPECT_NEAR(fader->alpha, 0.5f, 1e-5f);
  EXPECT_NEAR(fader->tint.a, 0.25f, 1e-5f);
  // Driving tint.a must leave the other parts of the colour at their initial 1, and the refused
  // count curve must leave 3 in place.
  EXPECT_FLOAT_EQ(fader->tint.r, 1);
  EXPECT_EQ(fader->count, 3);
  EXPECT_TRUE(log.contains("Animator on 'Menu': clip 'fade' curve 2 ('Panel' Fader.count): Fader.count is not a number"));
  EXPECT_TRUE(log.contains("curve 3 ('Panel' Fader.nope): Fader has no field 'nope'"));
  EXPECT_TRUE(log.contains("curve 4 ('Missing' Fader.alpha): no child 'Missing'"));

  const nlohmann::json dumped = dumpComponent(*animator, registry());
  EXPECT_NE(dumped.dump().find(R"("bones":{"Head":"Panel"})"), std::string::npos) << dumped.dump();
}

TEST_F(AnimSceneData, UnknownBoneNameIsALoadError) {
  try {
    instantiate(R"({"name": "Menu", "components": [{"type": "Animator", "fields": {"bones": {"Hed": "Panel"}}}]})");
    // Reached only if the load succeeds; without it a loader that accepted the misspelt bone would
    // pass the test unnoticed.
    FAIL() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("unknown human bone 'Hed'"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace sl
