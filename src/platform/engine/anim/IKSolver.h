#pragma once
// The maths of the IK pass, free of objects: a two-bone limb solver and a look-at turn. Both take
// and give world-space positions and rotations; the Animator applies the results to its bones.
#include "platform/engine/math/Math.h"

namespace sl {

// A limb of two bones: upper (shoulder / hip joint), mid (elbow / knee), end (wrist / ankle).
struct TwoBoneChain {
  Vector3 upper;          // world position of the upper joint
  Vector3 mid;            // world position of the mid joint
  Vector3 end;            // world position of the end joint
  Quaternion upperRot;    // world rotation of the upper bone
  Quaternion midRot;      // world rotation of the mid bone
};

struct TwoBoneSolution {
  Quaternion upperRot;  // new world rotation of the upper bone
  Quaternion midRot;    // new world rotation of the mid bone
  Vector3 mid;          // where the mid joint ends up
  Vector3 end;          // where the end joint ends up (the target when reachable)
  bool reached = false;  // the target was within reach
};

struct IKSolver {
  // Bends the limb so that its end lands on `target`. The bend stays in the plane through the
  // upper joint, the target and `hint` (pass the current mid joint to keep the knee where it
  // points now). Out of reach, the limb straightens and points at the target; closer than the
  // bones allow, it folds as far as it can. Degenerate limbs (a bone of no length, a target on
  // the upper joint) come back unchanged. Never yields NaN for finite input.
  static TwoBoneSolution solveTwoBone(const TwoBoneChain& chain, const Vector3& target, const Vector3& hint);

  // The world rotation to pre-multiply onto a bone at `position` whose forward is `forward` so it
  // turns towards `target` by `weight` (0..1) of the way. `clampWeight` limits the turn: 0 lets it
  // turn all the way, 0.5 at most 90 degrees, 1 not at all.
  static Quaternion lookAtTurn(const Vector3& position, const Vector3& forward, const Vector3& target, float weight,
                               float clampWeight);
};

}  // namespace sl
