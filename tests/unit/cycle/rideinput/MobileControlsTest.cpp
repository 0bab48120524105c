// mobileControls on the shipped overlay: stick mapping, the screen-half and height rules, the
// buttons, and lifting any pointer releasing everything.
//
// Where the overlay sits on a 1920x1080 screen (canvas units are pixels there):
//   right stick background x 1480..1860, y 40..420 (centre 1670, 230)
//   left stick background  x 40..480,    y 8..126  (centre 260, 67)
//   Button_X at (1340, 130), Button_rev (1340, 310), Button_R (1550, 530), Button_Rf (1740, 530)
#include "unit/cycle/rideinput/RiderControlsFixture.h"

#include <algorithm>

#include "cycle/RestartHighlight.h"
#include "cycle/bicycle_code.h"
#include "platform/engine/ui/UiImage.h"

namespace sl::test {
namespace {

class MobileControlsTest : public RiderControlsFixture {
 protected:
  void SetUp() override { addOverlay(); }
  Vector2 knob(const char* stick) { return rect(stick)->anchoredPosition(); }
};

TEST_F(MobileControlsTest, ACornerPressIsCutToLengthOneAndMovesTheKnob) {
  finger(0, PointerPhase::Down, 1860, 420);  // upper right corner of the right stick
  EXPECT_NEAR(hub->Vertical, 0.70710677f, 1e-5);
  EXPECT_NEAR(hub->Horizontal, 0.70710677f, 1e-5);
  EXPECT_NEAR(knob("JoystickRight/Stick/Knob").x, 0.70710677f * 190, 1e-3);
  EXPECT_NEAR(knob("JoystickRight/Stick/Knob").y, 0.70710677f * 190, 1e-3);

  finger(0, PointerPhase::Move, 1670, 230);  // back to the centre: no deflection
  EXPECT_NEAR(hub->Vertical, 0, 1e-6);
  EXPECT_NEAR(hub->Horizontal, 0, 1e-6);
  finger(0, PointerPhase::Move, 1575, 325);  // half way to the upper left corner
  EXPECT_NEAR(hub->Vertical, 0.5f / mobileControls::kFullReach, 1e-5);
  EXPECT_NEAR(hub->Horizontal, -0.5f / mobileControls::kFullReach, 1e-5);

  finger(0, PointerPhase::Up, 1575, 325);
  EXPECT_EQ(hub->Vertical, 0);
  EXPECT_EQ(knob("JoystickRight/Stick/Knob"), (Vector2{0, 0}));
}

// A thumb near the rim is full deflection: straight up it is full pedal (above 0.9), and only
// the inner part of the stick gives ordinary pedalling.
TEST_F(MobileControlsTest, TheRimOfTheStickIsFullPedal) {
  struct Case {
    float y;          // pixels; the stick's centre is at 230, its top at 420
    float vertical;
  } cases[] = {{400, 1}, {230 + 190 * mobileControls::kFullReach, 1}, {360, 130.0f / 190 / mobileControls::kFullReach},
               {230, 0}, {60, -1}};
  for (const Case& c : cases) {
    finger(0, PointerPhase::Down, 1670, c.y);
    EXPECT_NEAR(hub->Vertical, c.vertical, 1e-4) << "y " << c.y;
    EXPECT_NEAR(knob("JoystickRight/Stick/Knob").y, c.vertical * 190, 0.05f) << "y " << c.y;
    finger(0, PointerPhase::Up, 1670, c.y);
  }
  finger(0, PointerPhase::Down, 1670, 400);
  EXPECT_GT(hub->Vertical, 0.9f) << "full pedal";
  finger(0, PointerPhase::Move, 1670, 360);
  EXPECT_LT(hub->Vertical, 0.9f) << "ordinary pedalling";
  EXPECT_GT(hub->Vertical, 0.75f);
}

TEST_F(MobileControlsTest, SticksAnswerOnlyInTheirPartOfTheScreen) {
  finger(0, PointerPhase::Down, 1670, 420);  // right stick, top centre
  EXPECT_NEAR(hub->Vertical, 1, 1e-6);
  finger(0, PointerPhase::Move, 960, 420);  // exactly half the width: neither stick moves
  EXPECT_NEAR(hub->Vertical, 1, 1e-6);
  EXPECT_EQ(hub->HorizontalMassShift, 0);
  finger(0, PointerPhase::Move, 961, 420);
  // Far left of the background: (2u + 1, 2v - 1) = (-899 / 190 + 1, 1), cut to length 1.
  EXPECT_NEAR(hub->Horizontal, -0.9659f, 1e-3);
  EXPECT_NEAR(hub->Vertical, 0.2588f, 1e-3);
  finger(0, PointerPhase::Up, 961, 420);

  finger(1, PointerPhase::Down, 480, 126);  // left stick, upper right corner
  EXPECT_NEAR(hub->VerticalMassShift, 0.7071f, 1e-3);
  EXPECT_NEAR(hub->HorizontalMassShift, 0.7071f, 1e-3);
  finger(1, PointerPhase::Move, 150, 170);  // 170 pixels up: too high for the left stick
  EXPECT_NEAR(hub->VerticalMassShift, 0.7071f, 1e-3);
  finger(1, PointerPhase::Move, 150, 169.5f);
  EXPECT_NEAR(hub->HorizontalMassShift, -0.2766f, 1e-3);  // (-0.5, 1.737) cut to length 1
  EXPECT_NEAR(hub->VerticalMassShift, 0.9610f, 1e-3);
  EXPECT_EQ(hub->Vertical, 0);  // the left half never drives the right stick
}

TEST_F(MobileControlsTest, ButtonsHoldTheirFlagsUntilAnyPointerLifts) {
  finger(0, PointerPhase::Down, 1670, 400);  // right thumb pedals
  const float pedal = hub->Vertical;
  ASSERT_GT(pedal, 0.8f);
  finger(1, PointerPhase::Down, 1550, 530);   // Button_R
  finger(2, PointerPhase::Down, 1340, 310);   // Button_rev
  finger(3, PointerPhase::Down, 1340, 130);   // Button_X
  frame(30);  // the resting keyboard leaves the record alone meanwhile
  EXPECT_TRUE(hub->restartBike);
  EXPECT_TRUE(hub->reverse);
  EXPECT_TRUE(hub->rearBrakeOn);
  EXPECT_FALSE(hub->fullRestartBike);
  EXPECT_EQ(hub->Vertical, pedal);

  finger(2, PointerPhase::Up, 1340, 310);  // one finger lifts: every field and both sticks rest
  EXPECT_FALSE(hub->restartBike);
  EXPECT_FALSE(hub->reverse);
  EXPECT_FALSE(hub->rearBrakeOn);
  EXPECT_EQ(hub->Vertical, 0);
  EXPECT_EQ(knob("JoystickRight/Stick/Knob"), (Vector2{0, 0}));

  finger(0, PointerPhase::Move, 1670, 420);  // the thumb still down drives again as it moves
  EXPECT_NEAR(hub->Vertical, 1, 1e-6);
  finger(0, PointerPhase::Up, 1670, 420);
  finger(1, PointerPhase::Up, 1550, 530);
  finger(3, PointerPhase::Up, 1340, 130);

  Input::state().setAxis("Vertical", 1);  // nothing held on the overlay: the keyboard writes again
  frame();
  EXPECT_NEAR(hub->Vertical, 1 / 1.112f, 1e-6);
}

TEST_F(MobileControlsTest, FullRestartButtonNeedsTheRestartButtonToo) {
  finger(0, PointerPhase::Down, 1740, 530);  // Button_Rf alone
  EXPECT_TRUE(hub->fullRestartBike);
  EXPECT_FALSE(hub->restartBike);
  finger(1, PointerPhase::Down, 1550, 530);  // with Button_R
  EXPECT_TRUE(hub->restartBike);
  EXPECT_TRUE(hub->fullRestartBike);
}

TEST_F(MobileControlsTest, HidingTheOverlayUnderAFingerReleasesTheRecord) {
  finger(0, PointerPhase::Down, 1670, 400);
  ASSERT_GT(hub->Vertical, 0.8f);
  overlay->gameObject().SetActive(false);  // e.g. the panel hides during a respawn
  EXPECT_EQ(hub->Vertical, 0);
  finger(0, PointerPhase::Up, 1670, 400);  // the release goes nowhere now
  Input::state().setAxis("Vertical", 1);
  frame();
  EXPECT_NEAR(hub->Vertical, 1 / 1.112f, 1e-6);  // and the keyboard is not blocked
}

// While the cycle is crashed the restart button pulses bright and grows; a restart (the crash
// cleared) puts it back as it was.
TEST_F(MobileControlsTest, TheRestartButtonIsHighlightedWhileTheRiderIsDown) {
  GameObject* cycle = world.createObject("rigid_bike");
  cycle->setTag("Player");
  auto* bike = cycle->addComponent<bicycle_code>();
  bike->setEnabled(false);  // only its crash flag is wanted here
  GameObject* button = world.Find("Canvas/RiderControls/Button_R");
  ASSERT_NE(button, nullptr);
  auto* image = button->getComponent<UiImage>();
  auto* highlight = button->getComponent<RestartHighlight>();
  ASSERT_NE(highlight, nullptr);
  frame();
  const Color normal = image->color;
  EXPECT_FALSE(highlight->highlighted());

  bike->crashed = true;
  float brightest = 0, largest = 0;
  for (int i = 0; i < 60; ++i) {  // a second: a whole pulse
    frame();
    brightest = std::max(brightest, image->color.r);
    largest = std::max(largest, button->transform().localScale().x);
  }
  EXPECT_TRUE(highlight->highlighted());
  EXPECT_GT(brightest, normal.r + 0.5f);
  EXPECT_GT(largest, 1.1f);

  bike->crashed = false;
  frame();
  EXPECT_FALSE(highlight->highlighted());
  EXPECT_EQ(image->color.r, normal.r);
  EXPECT_EQ(button->transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace sl::test
