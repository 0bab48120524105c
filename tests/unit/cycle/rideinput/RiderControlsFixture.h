#pragma once
// A world that runs real frames (fixed steps, Update, the UI event system) on a 1920x1080
// screen, with "gameScenario" holding the input record and the keyboard source, and the shipped
// on-screen overlay (prefab "RiderControls") under a canvas.
#include <gtest/gtest.h>

#include "app/RegisterAll.h"
#include "cycle/controlHub.h"
#include "cycle/keyboardControls.h"
#include "cycle/mobileControls.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/AssetLibrary.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/scene/TypeRegistry.h"
#include "platform/engine/ui/UI.h"

namespace sl::test {

class RiderControlsFixture : public ::testing::Test {
 protected:
  RiderControlsFixture() {
    registerAllTypes(TypeRegistry::global());
    Input::reset();
    Screen::setSize(1920, 1080);
    world.addSystem(&events);
    GameObject* scenario = world.createObject("gameScenario");
    hub = scenario->addComponent<controlHub>();
    keyboard = scenario->addComponent<keyboardControls>();
  }
  ~RiderControlsFixture() override {
    world.removeSystem(&events);
    Input::reset();
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }

  // The overlay as the game ships it.
  void addOverlay() {
    GameObject* canvas = world.createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();  // scales from 1920x1080: one unit is one pixel here
    SceneLoader loader(world, assets);
    overlay = loader.instantiate("RiderControls", &canvas->transform())->getComponent<mobileControls>();
    ASSERT_NE(overlay, nullptr);
  }

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      Input::beginFrame(1.0 / 60);
      world.tick(1.0 / 60);
    }
  }
  void finger(int id, PointerPhase phase, float x, float y) {
    Input::state().pointer(id, phase, x, y, false);
    frame();
  }
  RectTransform* rect(const char* path) {
    GameObject* go = world.Find(path);
    return go ? go->getComponent<RectTransform>() : nullptr;
  }

  AssetLibrary assets{SL_SOURCE_DIR "/assets"};
  World world;
  EventSystem events;
  controlHub* hub = nullptr;
  keyboardControls* keyboard = nullptr;
  mobileControls* overlay = nullptr;
};

}  // namespace sl::test
