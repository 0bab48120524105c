// UI built from scene data: the loader sets the UI fields by name, a slider's calls get its value,
// and the state dump shows the data names.
#include "unit/scene/TempAssets.h"
#include "unit/ui/UiFixture.h"

#include "platform/engine/scene/RegisterScene.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/scene/StateDump.h"
#include "platform/engine/ui/RegisterUi.h"
#include "platform/services/log/Log.h"

namespace sl::test {
namespace {

// A target for the slider's calls: one method takes a float, the other an int, which is the
// difference the two tests turn on.
class VolumeProbe : public Behaviour {
 public:
  std::vector<float> volumes;
  int level = 0;
  void sound(float v) { volumes.push_back(v); }
  void SetLevel(int l) { level = l; }
  // Scene data can name only what is registered here, as in "@Menu#VolumeProbe.sound".
  static void reflect(TypeBuilder<VolumeProbe>& t) {
    t.method("sound", &VolumeProbe::sound).method("SetLevel", &VolumeProbe::SetLevel);
  }
};

const TypeRegistry& registry() {
  // Built once on first use and kept for the whole run, so every test shares the same types.
  static TypeRegistry* r = [] {
    auto* reg = new TypeRegistry();
    registerSceneTypes(*reg);
    registerUiTypes(*reg);
    reg->add<VolumeProbe>("VolumeProbe");
    return reg;
  }();
  return *r;
}

class UiDataTest : public UiFixture {
 protected:
  // A settings panel with a volume slider whose calls are `calls`.
  std::string load(const std::string& calls) {
    // The text of `calls` is pasted in unquoted, so it must itself be a valid JSON array. The
    // handle is referred to by its path before its own entry appears in the data.
    files.write("scenes/Settings.json", R"({"objects": [
      {"name": "Menu", "components": [{"type": "VolumeProbe"}]},
      {"name": "Canvas", "components": [
         {"type": "RectTransform"},
         {"type": "Canvas", "fields": {"uiScaleMode": "ScaleWithScreenSize", "matchWidthOrHeight": 1}}],
       "children": [
        {"name": "Volume", "components": [
           {"type": "RectTransform", "fields": {"sizeDelta": [400, 40]}},
           {"type": "Image", "fields": {"shape": "Rounded", "color": [0.2, 0.2, 0.2, 1]}},
           {"type": "Slider", "fields": {"maxValue": 10, "value": 4, "handleRect": "@Canvas/Volume/Handle",
                                         "onValueChanged": )" + calls + R"(}}],
         "children": [
          {"name": "Handle", "components": [
             {"type": "RectTransform", "fields": {"sizeDelta": [40, 40]}},
             {"type": "Image", "fields": {"shape": "Circle", "icon": "None"}}]},
          {"name": "Label", "components": [
             {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
             {"type": "Text", "fields": {"text": "Volume", "alignment": "MiddleLeft", "bold": true}}]}]}]}]})");
    AssetLibrary assets(files.dir());
    try {
      SceneLoader(world, assets, registry()).loadScene("Settings");
    } catch (const LoadError& e) {
      // The error text is returned rather than thrown on, so a test can compare it; an empty
      // string means the scene loaded into `world`.
      return e.what();
    }
    return "";
  }
  TempAssets files;
};

TEST_F(UiDataTest, ASliderPassesItsValueToCallsWithoutAnArgument) {
  // The first call has no "arg" and its method takes a float, so it receives the slider's value;
  // the second keeps its own 3.
  ASSERT_EQ(load(R"([{"call": "@Menu#VolumeProbe.sound"}, {"call": "@Menu#VolumeProbe.SetLevel", "arg": 3}])"), "");
  auto* slider = world.Find("Canvas/Volume")->getComponent<Slider>();
  auto* probe = world.Find("Menu")->getComponent<VolumeProbe>();
  EXPECT_FLOAT_EQ(slider->value(), 4);  // set by data, not notified
  EXPECT_TRUE(probe->volumes.empty());
  // The track runs from 760 to 1160, so 1060 is 300 / 400 = 0.75 of the way, and with maxValue 10
  // the value becomes 7.5.
  finger(0, PointerPhase::Down, 960 + 100, 540);  // three quarters along the 400-unit track
  EXPECT_EQ(probe->volumes, (std::vector<float>{7.5f}));
  EXPECT_EQ(probe->level, 3);
  EXPECT_TRUE(slider->onValueChanged.calls("VolumeProbe.sound"));

  const nlohmann::json dump = dumpObjects(world, registry());
  std::string sliderFields, labelFields;
  // The scene has a single Slider and a single Text, so neither string is overwritten by a later
  // component.
  for (const auto& o : dump)
    for (const auto& c : o["components"]) {
      if (c["type"] == "Slider") sliderFields = c["fields"].dump();
      if (c["type"] == "Text") labelFields = c["fields"].dump();
    }
  // The first call must be dumped as it was written, with no "arg" made up for it; the comma at
  // the end shows that another call follows.
  EXPECT_NE(sliderFields.find(R"("onValueChanged":[{"call":"@Menu#VolumeProbe.sound"},)"), std::string::npos)
      << sliderFields;
  // The dump shows the value after the press, not the 4 from the data.
  EXPECT_NE(sliderFields.find(R"("value":7.5)"), std::string::npos) << sliderFields;
  EXPECT_NE(labelFields.find(R"("alignment":"MiddleLeft")"), std::string::npos) << labelFields;
}

// Only a float parameter can be filled from the slider's value, so an int method without "arg"
// stops the load.
TEST_F(UiDataTest, ACallMissingItsNonFloatArgumentIsStillALoadError) {
  const std::string error = load(R"([{"call": "@Menu#VolumeProbe.sound"}, {"call": "@Menu#VolumeProbe.SetLevel"}])");
  EXPECT_NE(error.find("\"Canvas/Volume\""), std::string::npos) << error;
  // Calls are counted from 0, so "call 1" is the second entry; the first one, also without an
  // argument, is accepted.
  EXPECT_NE(error.find("field \"onValueChanged\": call 1: VolumeProbe.SetLevel takes int \"arg\", none given"),
            std::string::npos)
      << error;
}

}  // namespace
}  // namespace sl::test
