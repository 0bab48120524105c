// Each shipped cycle in the real "GamePlay" scene on Level0, ridden from the keyboard's pedal
// axis through keyboardControls: released by the gameplay manager, it rides off upright and
// writes the speed text and the music volume of GameManager::instance.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "cycle/bicycle_code.h"
#include "gameplay/GameManager.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/math/FloatText.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Text.h"

namespace sl {
namespace {

TEST(GamePlayRide, EveryCycleRidesOffAndDrivesTheSpeedTextAndMusic) {
  for (int cycle = 0; cycle < 4; ++cycle) {
    RunOptions o;
    o.headless = true;
    o.scene = "GamePlay";
    o.inMemoryPrefs = true;
    o.prefs = {{"selectedcycle", cycle}, {"selectedlevel", 0}};
    GameSession session(o);
    ASSERT_TRUE(session.start()) << session.error();
    session.runSeconds(1);
    GameObject* root = session.world().FindWithTag("Player");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "rigid_bike");
    auto* bike = root->getComponent<bicycle_code>();
    ASSERT_NE(bike, nullptr);
    EXPECT_FALSE(bike->body()->isKinematic()) << "released by the gameplay manager";
    const Vector3 start = root->transform().position();

    Input::state().setAxis("Vertical", 1);  // keyboardControls makes this ordinary pedalling
    session.runSeconds(6);
    Input::state().setAxis("Vertical", 0);

    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    EXPECT_GT(bike->bikeSpeed, 15.0f) << "Cycle" << cycle;
    EXPECT_GT(Vector3::Distance(root->transform().position(), start), 15.0f) << "Cycle" << cycle;
    EXPECT_EQ(gm->SpeedTxt->text, formatFloat(bike->bikeSpeed)) << "Cycle" << cycle;
    EXPECT_FLOAT_EQ(gm->BGMusic->volume, bike->bikeSpeed / 60) << "Cycle" << cycle;
    EXPECT_FALSE(bike->crashed) << "Cycle" << cycle;
    // Upright to a tenth of a degree or so: the pedal strokes sway the centre of mass (above the
    // wheels' contact) sideways, so the last physics step of the frame may leave a trace of roll
    // either side of 0 (359.9 reads).
    EXPECT_NEAR(Mathf::DeltaAngle(root->transform().eulerAngles().z, 0), 0.0f, 0.25f) << "held upright";
    EXPECT_NE(root->transform().Find("char_anim"), nullptr) << "the rider rides along";
    Input::reset();
  }
}

}  // namespace
}  // namespace sl
