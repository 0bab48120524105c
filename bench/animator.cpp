// Animation step of a frame (AnimationSystem::animate): the shipped rider controller (five layers,
// two blend trees) on the rider's skeleton with four IK limbs and a look-at, and a menu of 100
// pulsing buttons.
//
//   build/default/bench/bench_animator --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/anim/Anim.h"
#include "platform/engine/core/Core.h"

namespace {

using namespace sl;

// Hands the Animator the same fixed goals at each call, so iterations stay comparable. It needs an
// Animator on its own object; buildRider adds both to the rider.
struct RiderIK : Behaviour {
  void OnAnimatorIK(int) override {
    auto* a = getComponent<Animator>();
    // Goals and targets are matched by index, so reordering one list means reordering the other:
    // goals[2], the right foot, takes targets[2], {0.15, 0.3, 0.1}.
    const AvatarIKGoal goals[] = {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot,
                                  AvatarIKGoal::LeftFoot};
    const Vector3 targets[] = {{0.25f, 1.0f, 0.45f}, {-0.25f, 1.0f, 0.45f}, {0.15f, 0.3f, 0.1f}, {-0.15f, 0.35f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
      a->SetIKPositionWeight(goals[i], 1);
      a->SetIKRotationWeight(goals[i], 1);
      a->SetIKPosition(goals[i], targets[i]);
      a->SetIKRotation(goals[i], Quaternion::identity);
    }
    a->SetLookAtPosition({2, 1.5f, 6});
    a->SetLookAtWeight(0.35f);
  }
};

// Builds the skeleton as nested objects, then names its bones for the Animator by path, then sets
// the controller's inputs. Those inputs are not touched again, so they hold for the whole
// measurement.
void buildRider(World& world) {
  GameObject* rider = world.createObject("char_anim");
  struct Bone {
    const char* path;
    Vector3 offset;
  };
  // A parent must stand before its children, because the loop looks it up among the objects
  // already made. Offsets are relative to the parent: the left hand's heights add up as 0.9 + 0.15
  // + 0.2 + 0.15 + 0 - 0.28 - 0.26 = 0.86 above the rider's origin.
  const Bone bones[] = {{"root", {0, 0, 0}},
                        {"root/Hips", {0, 0.9f, 0}},
                        {"root/Hips/Spine", {0, 0.15f, 0}},
                        {"root/Hips/Spine/Chest", {0, 0.2f, 0}},
                        {"root/Hips/Spine/Chest/Neck", {0, 0.2f, 0}},
                        {"root/Hips/Spine/Chest/Neck/Head", {0, 0.1f, 0}},
                        {"root/Hips/Spine/Chest/lShoulder", {-0.15f, 0.15f, 0}},
                        {"root/Hips/Spine/Chest/lShoulder/lArm", {-0.05f, 0, 0}},
                        {"root/Hips/Spine/Chest/lShoulder/lArm/lForearm", {0, -0.28f, 0}},
                        {"root/Hips/Spine/Chest/lShoulder/lArm/lForearm/lHand", {0, -0.26f, 0}},
                        {"root/Hips/Spine/Chest/rShoulder", {0.15f, 0.15f, 0}},
                        {"root/Hips/Spine/Chest/rShoulder/rArm", {0.05f, 0, 0}},
                        {"root/Hips/Spine/Chest/rShoulder/rArm/rForearm", {0, -0.28f, 0}},
                        {"root/Hips/Spine/Chest/rShoulder/rArm/rForearm/rHand", {0, -0.26f, 0}},
                        {"root/Hips/lUpperLeg", {-0.1f, -0.05f, 0}},
                        {"root/Hips/lUpperLeg/lLeg", {0, -0.42f, 0}},
                        {"root/Hips/lUpperLeg/lLeg/lFoot", {0, -0.42f, 0}},
                        {"root/Hips/rUpperLeg", {0.1f, -0.05f, 0}},
                        {"root/Hips/rUpperLeg/rLeg", {0, -0.42f, 0}},
                        {"root/Hips/rUpperLeg/rLeg/rFoot", {0, -0.42f, 0}}};
  for (const Bone& b : bones) {
    const std::string p = b.path;
    const size_t slash = p.rfind('/');
    // The part before the last slash is the parent's path, so "root/Hips/Spine" goes under
    // "root/Hips". "root" has no slash and hangs from the rider itself.
    Transform* parent = slash == std::string::npos ? &rider->transform() : rider->transform().Find(p.substr(0, slash));
    // For "root", slash is npos and npos + 1 wraps round to 0, so the whole string becomes the
    // name.
    world.createObject(p.substr(slash + 1), parent)->transform().setLocalPosition(b.offset);
  }
  auto* animator = rider->addComponent<Animator>();
  animator->controller = "rider";
  const std::string arm = "root/Hips/Spine/Chest/";
  // These paths start below the rider and repeat those of the table above, so a bone renamed or
  // moved there has to change here too.
  animator->bones = {{"Head", arm + "Neck/Head"},
                     {"Chest", "root/Hips/Spine/Chest"},
                     {"LeftUpperArm", arm + "lShoulder/lArm"},
                     {"LeftLowerArm", arm + "lShoulder/lArm/lForearm"},
                     {"LeftHand", arm + "lShoulder/lArm/lForearm/lHand"},
                     {"RightUpperArm", arm + "rShoulder/rArm"},
                     {"RightLowerArm", arm + "rShoulder/rArm/rForearm"},
                     {"RightHand", arm + "rShoulder/rArm/rForearm/rHand"},
                     {"LeftUpperLeg", "root/Hips/lUpperLeg"},
                     {"LeftLowerLeg", "root/Hips/lUpperLeg/lLeg"},
                     {"LeftFoot", "root/Hips/lUpperLeg/lLeg/lFoot"},
                     {"RightUpperLeg", "root/Hips/rUpperLeg"},
                     {"RightLowerLeg", "root/Hips/rUpperLeg/rLeg"},
                     {"RightFoot", "root/Hips/rUpperLeg/rLeg/rFoot"}};
  animator->SetFloat("lean", 0.4f);
  animator->SetFloat("moveAlong", -0.3f);
  animator->SetLayerWeight(3, 0.5f);
  rider->addComponent<RiderIK>();
}

void BM_RiderAnimatorWithIK(benchmark::State& state) {
  AnimAssets::global().setDirectory(std::string(SL_SOURCE_DIR) + "/assets/anim");
  // The system is declared before the world, which is handed a pointer to it, so the system is
  // destroyed last.
  AnimationSystem system;
  World world;
  world.addSystem(&system);
  buildRider(world);
  world.tick(1.0 / 60);  // load and bind outside the measurement
  // Calling animate directly keeps the rest of a world tick out of the figure.
  for (auto _ : state) system.animate(world, 1.0f / 60);
}
BENCHMARK(BM_RiderAnimatorWithIK);

void BM_HundredPulsingButtons(benchmark::State& state) {
  AnimAssets::global().setDirectory(std::string(SL_SOURCE_DIR) + "/assets/anim");
  AnimationSystem system;
  World world;
  world.addSystem(&system);
  for (int i = 0; i < 100; ++i)
    world.createObject("Button" + std::to_string(i))->addComponent<Animator>()->controller = "ui_pulse";
  world.tick(1.0 / 60);
  for (auto _ : state) system.animate(world, 1.0f / 60);
  // An item is one button, so 1,000 iterations count as 100,000 items.
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_HundredPulsingButtons);

}  // namespace
