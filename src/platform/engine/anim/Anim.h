#pragma once
// The animation module, in the order a frame uses it. Format of assets/anim: docs/animation-format.md.
//
// Components (scene data "Animator", "Animation"; registerAnimTypes):
#include "platform/engine/anim/Animator.h"        // controller player: parameters, layers, IK pass
#include "platform/engine/anim/Animation.h"       // simple clip player: named states with speeds
#include "platform/engine/anim/AnimationState.h"  //   one of its states
#include "platform/engine/anim/HumanBodyBones.h"  // bone and IK goal names
// Frame step 3 (every enabled animator and clip player, then the IK pass):
#include "platform/engine/anim/AnimationSystem.h"
// Assets:
#include "platform/engine/anim/AnimAssets.h"          // assets/anim/NAME.json, loaded once
#include "platform/engine/anim/AnimAssetLoader.h"     //   the JSON reader and its errors
#include "platform/engine/anim/AnimatorController.h"  //   layers, states, transitions
#include "platform/engine/anim/AnimationClip.h"       //   curves on properties
#include "platform/engine/anim/AnimatedProperty.h"    //   what a curve drives
#include "platform/engine/anim/AnimatableRegistry.h"  //   typed component fields clips may drive
// Inner parts, usable on their own:
#include "platform/engine/anim/AnimatorLayerPlayer.h"  // one layer's state machine
#include "platform/engine/anim/AnimationBindings.h"    // curves bound to objects, pose blending
#include "platform/engine/anim/IKSolver.h"             // two-bone limb and look-at maths
#include "platform/engine/anim/RegisterAnim.h"             // registerAnimTypes
