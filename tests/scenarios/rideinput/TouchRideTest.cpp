// The on-screen controls drive the real cycle: a thumb held on the right stick pedals it away,
// through the event system, the overlay and the input record, with the keyboard source at rest.
#include <gtest/gtest.h>

#include "scenarios/ScenarioRun.h"

namespace sl::test {
namespace {

TEST(TouchRide, AThumbOnTheRightStickPedalsTheCycle) {
  // Headless screens are 1920 x 1080: the right stick's background spans x 1480..1860,
  // y 40..420; (1670, 360) is two thirds of the way up: Vertical 0.805 (130 / 190, over the
  // stick's full reach of 0.85), ordinary pedalling. The start
  // fade covers the screen (and takes every press) until about 3.2 s.
  ScenarioRun run({"--scene", "GamePlay", "--seconds", "12"},
                  {.input = "{\"t\":4,\"pointer\":0,\"phase\":\"down\",\"x\":1670,\"y\":360}\n"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json* vertical = run.field("gameScenario", "controlHub", "Vertical");
  ASSERT_NE(vertical, nullptr);
  EXPECT_NEAR(vertical->get<float>(), 0.8050f, 1e-3);
  const nlohmann::json* speed = run.field("rigid_bike", "bicycle_code", "bikeSpeed");
  ASSERT_NE(speed, nullptr) << run.err;
  EXPECT_GT(speed->get<float>(), 12) << "km/h after 8 s of pedalling";
  const nlohmann::json* knob = run.field("Canvas/CycleControllerPanel/RiderControls/JoystickRight/Stick/Knob",
                                         "RectTransform", "anchoredPosition");
  ASSERT_NE(knob, nullptr);
  EXPECT_NEAR((*knob)[1].get<float>(), 0.8050f * 190, 0.1);
}

}  // namespace
}  // namespace sl::test
