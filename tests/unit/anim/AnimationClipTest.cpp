// Clips as read from the asset format: Hermite sampling, wrap modes, and load errors.
#include <gtest/gtest.h>

#include "platform/engine/anim/AnimAssetLoader.h"

namespace sl {
namespace {

// Parses the text under the file name "test.json", which the error test expects at the front of
// each message. Returns null on failure, with the reason in error.
std::shared_ptr<AnimAsset> load(const std::string& text, std::string& error) {
  return AnimAssetLoader::parse(text, "test.json", "test", {}, error);
}

TEST(AnimationClip, SamplesHermiteKeysAndWraps) {
  // 0 -> 1 over a second, leaving the first key with slope 2 and arriving flat:
  // v(t) = (2t^3 - 3t^2 + 1)*0 + (t^3 - 2t^2 + t)*2 + (-2t^3 + 3t^2)*1 + (t^3 - t^2)*0 = t^2*(... )
  const std::string text = R"({"clips": {
    "ease": {"loop": true, "curves": [{"path": "Hips", "property": "localPosition.y",
             "keys": [[0, 0, 0, 2], {"time": 1, "value": 1, "inTangent": 0}]}]},
    "held": {"curves": [{"property": "localPosition.y", "keys": [[0, 0, 0, 2], [1, 1, 0, 0]]}]},
    "line": {"curves": [{"property": "CanvasGroup.alpha", "keys": [[0, 0], [0.5, 1], [2, 0.25]]}]}
  }})";
  std::string error;
  auto asset = load(text, error);
  ASSERT_TRUE(asset) << error;
  // These references point into the asset, so the shared pointer must stay alive while they are
  // used.
  const AnimationClip& ease = *asset->findClip("ease");
  const AnimationClip& held = *asset->findClip("held");
  const AnimationClip& line = *asset->findClip("line");
  // No length is given in the text; it comes from the time of the last key, 1 here and 2 for
  // "line" below.
  EXPECT_FLOAT_EQ(ease.length, 1);
  EXPECT_EQ(ease.curves[0].path, "Hips");
  // The two non-zero Hermite terms, which reduce to 2t - t^2: 0.4375 at 0.25, 0.75 at 0.5 and
  // 0.9375 at 0.75.
  auto hermite = [](float t) { return 2 * (t * t * t - 2 * t * t + t) + (-2 * t * t * t + 3 * t * t); };
  struct Case {
    float playTime, easeValue, heldValue;
  };
  // The first two times lie inside the clip, so both wrap modes agree. Past the end they part: 1.5
  // loops back to 0.5 and gives 0.75, while the held clip stays at time 1 with value 1; 2.75 loops
  // to 0.75.
  for (const Case& c : {Case{0.25f, hermite(0.25f), hermite(0.25f)}, Case{0.5f, 0.75f, 0.75f},
                        Case{1.5f, 0.75f, 1.0f}, Case{2.75f, hermite(0.75f), 1.0f}}) {
    EXPECT_NEAR(ease.sample(0, ease.wrapTime(c.playTime)), c.easeValue, 1e-5f) << "looping at " << c.playTime;
    EXPECT_NEAR(held.sample(0, held.wrapTime(c.playTime)), c.heldValue, 1e-5f) << "clamped at " << c.playTime;
  }
  // Keys without tangents are joined by straight lines.
  EXPECT_FLOAT_EQ(line.length, 2);
  // Halfway from 0 to 1 on the first segment, which spans 0 to 0.5 s.
  EXPECT_NEAR(line.sample(0, 0.25f), 0.5f, 1e-6f);
  // 1.25 is the middle of the segment from 0.5 to 2, so the value is the mean of 1 and 0.25, which
  // is 0.625. Uneven key spacing shows that time is scaled per segment.
  EXPECT_NEAR(line.sample(0, 1.25f), 0.625f, 1e-6f);
  // A property that is not one of the transform's own is split at the dot into a component type
  // and a field name.
  EXPECT_EQ(line.curves[0].property.kind, AnimatedPropertyKind::ComponentField);
  EXPECT_EQ(line.curves[0].property.componentType, "CanvasGroup");
  EXPECT_EQ(line.curves[0].property.field, "alpha");
}

TEST(AnimationClip, RotationTrackSlerpsBetweenKeys) {
  std::string error;
  auto asset = load(R"({"clips": {"turn": {"curves": [{"property": "localRotation", "keys": [[0, [0, 0, 0]], [2, [0, 90, 0]]]}]}}})",
                    error);
  ASSERT_TRUE(asset) << error;
  // Time 1 is the middle of a two-second track. The keys hold Euler angles in degrees, so half of
  // the 90 degree turn about y is 45.
  const Quaternion q = asset->findClip("turn")->sampleRotation(0, 1);
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 45, 0)), 0, 1e-3f);
}

TEST(AnimAssetLoader, ErrorsNameTheFileAndThePlace) {
  // expected is a fragment looked for anywhere in the message, so an entry may give just the tail
  // of a long path.
  struct Case {
    const char* text;
    const char* expected;
  };
  // The first text is broken JSON and must report its line, hence the explicit line breaks in it.
  // The others parse as JSON but break a rule of the format, and must report the path to the
  // offending key or element. Equal key times count as not rising, and a bad part of a known
  // property, such as localPosition.q, is not taken for a component field.
  const Case cases[] = {
      {"{\n  \"clips\": {\n    \"a\": {\"loop\": tru}\n  }\n}", "test.json:3:"},
      {R"({"clips": {"a": {"curves": [{"property": "localPosition.q", "keys": [[0, 1]]}]}}})",
       "clips.a.curves[0].property: unknown property 'localPosition.q'"},
      {R"({"clips": {"a": {"curves": [{"property": "localScale.x", "keys": [[0, 1], [0, 2]]}]}}})",
       "clips.a.curves[0].keys[1]: key times must rise"},
      {R"({"clips": {"a": {"lenght": 1}}})", "clips.a.lenght: unknown key"},
      {R"({"controller": {"layers": [{"name": "L", "states": [{"name": "S", "clip": "nope"}]}]}})",
       "controller.layers[0].states[0].clip: unknown clip 'nope'"},
      {R"({"controller": {"layers": [{"name": "L", "states": [{"name": "S"}],
           "transitions": [{"from": "S", "to": "T", "exitTime": 1}]}]}})",
       "controller.layers[0].transitions[0].to: unknown state 'T'"},
      {R"({"controller": {"layers": [{"name": "L", "states": [{"name": "S"}], "transitions": [{"from": "Any", "to": "S"}]}]}})",
       "controller.layers[0].transitions[0]: a transition needs conditions or an exitTime"},
      {R"({"controller": {"parameters": [{"name": "lean", "type": "float"}],
           "layers": [{"name": "L", "states": [{"name": "S"}],
           "transitions": [{"from": "Any", "to": "S", "conditions": [{"parameter": "lean", "equals": 1}]}]}]}})",
       "conditions[0].equals: float parameters test greater or less"},
      {R"({"controller": {"parameters": [{"name": "hop", "type": "trigger"}], "layers": [{"name": "L", "states": [
           {"name": "S", "blendTree": {"parameter": "hop", "children": []}}]}]}})",
       "states[0].blendTree.parameter: parameter 'hop' must be a float"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a message left from the previous one cannot satisfy the
    // checks.
    std::string error;
    EXPECT_FALSE(load(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // message begins with the file name.
    EXPECT_EQ(error.rfind("test.json", 0), 0u) << error;
  }
}

}  // namespace
}  // namespace sl
