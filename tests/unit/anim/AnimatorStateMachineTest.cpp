// The layer state machine on its own: transitions, triggers, crossfades and exit times.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/anim/AnimAssetLoader.h"
#include "platform/engine/anim/AnimatorLayerPlayer.h"

namespace sl {
namespace {

// A rider-like layer: looping "Ride" (1 s), a one-second "Hop" entered on a trigger from any state
// with a 0.25 s crossfade and left at its end, and "Stand" while "moving" is false.
constexpr const char* kController = R"({
  "clips": {
    "ride": {"loop": true, "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 0]]}]},
    "hop":  {"curves": [{"property": "localPosition.y", "keys": [[0, 0], [0.5, 1], [1, 0]]}]},
    "stand": {"length": 2}
  },
  "controller": {
    "parameters": [{"name": "bunnyHop", "type": "trigger"}, {"name": "moving", "type": "bool", "default": true},
                   {"name": "gear", "type": "int"}, {"name": "pace", "type": "float", "default": 1}],
    "layers": [{"name": "Base", "defaultState": "Ride",
      "states": [{"name": "Ride", "clip": "ride", "speedParameter": "pace"}, {"name": "Hop", "clip": "hop"},
                 {"name": "Stand", "clip": "stand"}, {"name": "Fast", "clip": "ride"}],
      "transitions": [
        {"from": "Hop", "to": "Ride", "exitTime": 1, "duration": 0.1},
        {"from": "Ride", "to": "Stand", "conditions": [{"parameter": "moving", "is": false}]},
        {"from": "Ride", "to": "Fast", "conditions": [{"parameter": "gear", "greater": 2}]},
        {"from": "Any", "to": "Hop", "conditions": [{"parameter": "bunnyHop"}], "duration": 0.25}
      ]}]
  }
})";

class StateMachine : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    asset = AnimAssetLoader::parse(kController, "rider.json", "rider", {}, error);
    ASSERT_TRUE(asset) << error;
    ctl = asset->controller.get();
    for (const auto& p : ctl->parameters) params.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    player.start(ctl->layers[0]);
  }
  void step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) player.update(*ctl, 0, params, dt);
  }
  std::string current() const { return ctl->layers[0].states[player.current().state].name; }
  int param(const char* name) const { return ctl->findParameter(name); }

  std::shared_ptr<AnimAsset> asset;
  const AnimatorController* ctl = nullptr;
  std::vector<AnimatorParameterValue> params;
  AnimatorLayerPlayer player;
};

TEST_F(StateMachine, TriggerFiresOnceAndIsConsumed) {
  step(0.1f);
  EXPECT_EQ(current(), "Ride");
  params[param("bunnyHop")].b = true;
  step(0.1f);
  ASSERT_TRUE(player.inTransition());
  EXPECT_EQ(ctl->layers[0].states[player.next().state].name, "Hop");
  EXPECT_FALSE(params[param("bunnyHop")].b) << "the transition consumes its trigger";
  step(0.1f, 3);  // crossfade done
  EXPECT_EQ(current(), "Hop");
  const float hopTime = player.current().normalizedTime;
  step(0.1f);
  EXPECT_GT(player.current().normalizedTime, hopTime) << "no second hop restarts the state";
  step(0.1f, 8);  // past the exit time: back to riding
  EXPECT_EQ(current(), "Ride");
}

TEST_F(StateMachine, TriggerSetWhileNoTransitionCanTakeItWaits) {
  params[param("bunnyHop")].b = true;
  step(0.1f, 4);
  ASSERT_EQ(current(), "Hop");
  params[param("bunnyHop")].b = true;  // pressed again mid-hop: Any -> Hop may not restart Hop
  step(0.1f);
  EXPECT_TRUE(params[param("bunnyHop")].b);
  step(0.1f, 8);  // Hop ends into Ride, where the waiting trigger starts the next hop
  EXPECT_FALSE(params[param("bunnyHop")].b);
  EXPECT_TRUE(player.inTransition() || current() == "Hop");
}

TEST_F(StateMachine, CrossfadeWeightsRiseOverTheDuration) {
  params[param("bunnyHop")].b = true;
  step(0.05f);  // the transition starts at weight 0
  std::vector<AnimatorMotion> m;
  for (float expected : {0.2f, 0.4f, 0.6f, 0.8f}) {
    step(0.05f);
    player.motions(*ctl, 0, params, m);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_NEAR(m[0].weight, 1 - expected, 1e-5f);  // Ride fades out
    EXPECT_NEAR(m[1].weight, expected, 1e-5f);      // Hop fades in
    EXPECT_EQ(ctl->clips[m[1].clip]->name, "hop");
  }
  step(0.05f);
  player.motions(*ctl, 0, params, m);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(ctl->clips[m[0].clip]->name, "hop");
  EXPECT_FLOAT_EQ(m[0].weight, 1);
}

TEST_F(StateMachine, ConditionsAndSpeedParameter) {
  params[param("pace")].f = 0.5f;
  step(0.5f);
  EXPECT_NEAR(player.current().normalizedTime, 0.25f, 1e-6f);
  params[param("gear")].i = 2;
  step(0.1f);
  EXPECT_EQ(current(), "Ride") << "2 is not greater than 2";
  params[param("gear")].i = 3;
  step(0.1f);
  EXPECT_EQ(current(), "Fast");
}

TEST(ExitTime, BelowOneFiresOnEveryLoopAndAtTheEntryTime) {
  // Loop (1 s) goes to Blink at 0.5 of any loop once "ready" holds; Blink leaves at its entry time.
  std::string error;
  auto asset = AnimAssetLoader::parse(R"({"clips": {"loop": {"loop": true, "length": 1}},
    "controller": {"parameters": [{"name": "ready", "type": "bool"}], "layers": [{"name": "L",
      "states": [{"name": "Loop", "clip": "loop"}, {"name": "Blink", "clip": "loop"}],
      "transitions": [{"from": "Loop", "to": "Blink", "exitTime": 0.5, "conditions": [{"parameter": "ready"}]},
                      {"from": "Blink", "to": "Loop", "exitTime": 0}]}]}})",
                                      "t.json", "t", {}, error);
  ASSERT_TRUE(asset) << error;
  const AnimatorController& c = *asset->controller;
  std::vector<AnimatorParameterValue> params(1);
  AnimatorLayerPlayer p;
  p.start(c.layers[0]);
  for (int i = 0; i < 6; ++i) p.update(c, 0, params, 0.125f);  // 0.75: the 0.5 mark passed unready
  params[0].b = true;
  for (int i = 0; i < 5; ++i) {
    p.update(c, 0, params, 0.125f);  // 0.875 .. 1.375: not yet at the next loop's mark
    ASSERT_EQ(p.current().state, 0) << "frame " << i;
  }
  p.update(c, 0, params, 0.125f);  // 1.5
  EXPECT_EQ(p.current().state, 1);
  params[0].b = false;
  p.update(c, 0, params, 0.125f);  // Blink's exit time 0 is met on its first frame
  EXPECT_EQ(p.current().state, 0);
}

TEST(BlendTree, WeightsFollowTheParameterBetweenNeighbours) {
  AnimatorState s;
  s.blendParameter = 0;
  s.children = {{0, -1, 1}, {1, 0, 1}, {2, 1, 1}};
  struct Case {
    float lean;
    std::vector<float> weights;
  };
  for (const Case& c : {Case{-2, {1, 0, 0}}, Case{-0.25f, {0.25f, 0.75f, 0}}, Case{0, {0, 1, 0}},
                        Case{0.5f, {0, 0.5f, 0.5f}}, Case{3, {0, 0, 1}}, Case{std::nanf(""), {0, 0, 0}}}) {
    std::vector<AnimatorParameterValue> params{{c.lean, 0, false}};
    std::vector<float> w;
    AnimatorLayerPlayer::blendWeights(s, params, w);
    ASSERT_EQ(w.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(w[i], c.weights[i], 1e-6f) << "lean " << c.lean << " child " << i;
  }
}

}  // namespace
}  // namespace sl
