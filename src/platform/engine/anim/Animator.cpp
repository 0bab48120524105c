/*
 * Runs an animator controller on an object: parameters steer the layers, each layer yields
 * weighted clip motions, and these are blended into a pose that IK may then bend. Calls that need
 * the controller go through ensureController(), which loads it and rebuilds arrays parallel to its
 * layers and parameters. In a frame evaluate() comes first: it updates the layers, blends, takes
 * back the last IK turns and writes the pose. runIKPass() then lets the object's behaviours set
 * goals and solves limbs and look-at. Misuse warnings go through warned_, so each distinct message
 * is logged once.
 */
#include "platform/engine/anim/Animator.h"

#include <algorithm>

#include "platform/engine/anim/AnimAssets.h"
#include "platform/engine/anim/IKSolver.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/services/log/Log.h"

namespace sl {

namespace {

const char* typeName(AnimatorControllerParameterType t) {
  switch (t) {
    case AnimatorControllerParameterType::Float: return "float";
    case AnimatorControllerParameterType::Int: return "int";
    case AnimatorControllerParameterType::Bool: return "bool";
    case AnimatorControllerParameterType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

std::string Animator::label() const { return "Animator on '" + gameObject().path() + "'"; }

// Loads when the controller name differs from the one last tried. A name that failed is not tried
// again until it changes, so a bad name logs one error rather than one a frame.
bool Animator::ensureController() {
  if (loadAttempted_ && loadedName_ == controller) return ctl_ != nullptr;
  loadAttempted_ = true;
  loadedName_ = controller;
  // The old controller's data goes before the new name is looked at, so an empty or failing name
  // leaves nothing behind: no parameters, no layers, no bindings for evaluate() to use.
  ctl_.reset();
  bindings_.unbind();
  params_.clear();
  layers_.clear();
  layerWeights_.clear();
  if (controller.empty()) return false;
  std::string error;
  ctl_ = AnimAssets::global().controller(controller, error);
  if (!ctl_) {
    Log::error(label() + ": controller '" + controller + "': " + error);
    return false;
  }
  for (const AnimatorControllerParameter& p : ctl_->parameters) params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  layers_.resize(ctl_->layers.size());
  for (size_t i = 0; i < ctl_->layers.size(); ++i) {
    layers_[i].start(ctl_->layers[i]);
    layerWeights_.push_back(ctl_->layers[i].defaultWeight);
  }
  return true;
}

bool Animator::hasController() { return ensureController(); }

// Gives the index of a parameter, or -1 when no controller loads, the name is unknown or the type
// differs. The callers turn -1 into a no-op for setters and a zero or false value for getters.
int Animator::parameter(std::string_view name, AnimatorControllerParameterType type) {
  if (!ensureController()) return -1;
  const int p = ctl_->findParameter(name);
  const char* problem = nullptr;
  if (p < 0) problem = "does not exist";
  else if (ctl_->parameters[p].type != type) problem = "has another type";
  if (!problem) return p;
  const std::string msg = label() + ": parameter '" + std::string(name) + "' " + problem + " (used as " + typeName(type) +
                          ") in controller '" + controller + "'";
  if (warned_.insert(msg).second) Log::warning(msg);
  return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (int p = parameter(name, AnimatorControllerParameterType::Float); p >= 0) params_[p].f = value;
}
float Animator::GetFloat(std::string_view name) {
  const int p = parameter(name, AnimatorControllerParameterType::Float);
  return p >= 0 ? params_[p].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int p = parameter(name, AnimatorControllerParameterType::Int); p >= 0) params_[p].i = value;
}
int Animator::GetInteger(std::string_view name) {
  const int p = parameter(name, AnimatorControllerParameterType::Int);
  return p >= 0 ? params_[p].i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int p = parameter(name, AnimatorControllerParameterType::Bool); p >= 0) params_[p].b = value;
}
bool Animator::GetBool(std::string_view name) {
  const int p = parameter(name, AnimatorControllerParameterType::Bool);
  return p >= 0 && params_[p].b;
}
void Animator::SetTrigger(std::string_view name) {
  // Triggers keep their state in the same bool as Bool parameters; the type check in parameter()
  // keeps SetBool() from reaching them.
  if (int p = parameter(name, AnimatorControllerParameterType::Trigger); p >= 0) params_[p].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int p = parameter(name, AnimatorControllerParameterType::Trigger); p >= 0) params_[p].b = false;
}

int Animator::layerCount() { return ensureController() ? static_cast<int>(layers_.size()) : 0; }

int Animator::GetLayerIndex(std::string_view layerName) { return ensureController() ? ctl_->findLayer(layerName) : -1; }

std::string Animator::GetLayerName(int layer) {
  return ensureController() && layer >= 0 && layer < layerCount() ? ctl_->layers[layer].name : std::string();
}

// Guards the layer arrays, which the callers index without further checks. Without a controller it
// returns false silently, since ensureController() has already logged any load error.
bool Animator::layerInRange(int layer, const char* operation) {
  if (!ensureController()) return false;
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) return true;
  const std::string msg = label() + ": " + operation + ": layer " + std::to_string(layer) + " out of range (controller '" +
                          controller + "' has " + std::to_string(layers_.size()) + ")";
  if (warned_.insert(msg).second) Log::warning(msg);
  return false;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layerInRange(layer, "SetLayerWeight")) layerWeights_[layer] = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) { return layerInRange(layer, "GetLayerWeight") ? layerWeights_[layer] : 0.0f; }

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  CrossFade(state, 0, layer, normalizedTime);
}

// With a negative layer, the first layer that has the state takes it and later ones are left as
// they are. With a layer given, only that one is searched, so an index out of range ends in the
// warning below.
void Animator::CrossFade(std::string_view state, float durationSeconds, int layer, float normalizedTime) {
  if (!ensureController()) return;
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    if (layer >= 0 && l != layer) continue;
    const int s = ctl_->layers[l].findState(state);
    if (s < 0) continue;
    if (durationSeconds > 0) layers_[l].crossFade(s, durationSeconds, normalizedTime);
    else layers_[l].play(s, normalizedTime);
    return;
  }
  const std::string msg = label() + ": no state '" + std::string(state) + "'" +
                          (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()) + " of controller '" +
                          controller + "'";
  if (warned_.insert(msg).second) Log::warning(msg);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
  AnimatorStateInfo info;
  if (!layerInRange(layer, "GetCurrentAnimatorStateInfo")) return info;
  const auto& st = layers_[layer].current();
  if (st.state < 0) return info;
  const AnimatorState& s = ctl_->layers[layer].states[st.state];
  info.name = s.name;
  info.normalizedTime = st.normalizedTime;
  info.length = AnimatorLayerPlayer::stateLength(*ctl_, s, params_);
  info.speed = AnimatorLayerPlayer::stateSpeed(s, params_);
  // A blend tree answers for its first child's clip; a tree without children, or a state without a
  // clip, counts as not looping.
  const int clip = s.isBlendTree() ? (s.children.empty() ? -1 : s.children.front().clip) : s.clip;
  info.loop = clip >= 0 && ctl_->clips[clip]->loop;
  return info;
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
  AnimatorStateInfo info;
  if (!layerInRange(layer, "GetNextAnimatorStateInfo") || !layers_[layer].inTransition()) return info;
  const auto& st = layers_[layer].next();
  const AnimatorState& s = ctl_->layers[layer].states[st.state];
  info.name = s.name;
  info.normalizedTime = st.normalizedTime;
  info.length = AnimatorLayerPlayer::stateLength(*ctl_, s, params_);
  info.speed = AnimatorLayerPlayer::stateSpeed(s, params_);
  return info;
}

bool Animator::IsInTransition(int layer) { return layerInRange(layer, "IsInTransition") && layers_[layer].inTransition(); }

// Only drops what was resolved; the next evaluate() finds the bindings unbound, resolves the
// curves again and takes the objects' values at that moment as the new defaults.
void Animator::Rebind() {
  bindings_.unbind();
  bonesResolved_ = false;
  boneTargetsResolved_ = false;
}

// The order matters: layers advance before they are sampled, the blend is complete before any
// transform is written, and the IK turns come off between the two.
void Animator::evaluate(float scaledDt, float unscaledDt) {
  if (!ensureController()) return;
  const float dt = (updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : scaledDt) * speed;
  for (size_t l = 0; l < layers_.size(); ++l) layers_[l].update(*ctl_, static_cast<int>(l), params_, dt);
  if (!bindings_.isBound()) {
    bindings_.bind(transform(), ctl_->clips, label());
    boneTargetsResolved_ = false;
  }
  bindings_.beginFrame();
  for (size_t l = 0; l < layers_.size(); ++l) {
    // The base layer counts in full whatever SetLayerWeight() stored for it, and is never
    // additive.
    const float weight = l == 0 ? 1.0f : layerWeights_[l];
    if (weight <= 0) continue;
    const bool additive = l > 0 && ctl_->layers[l].blending == AnimatorLayerBlending::Additive;
    layers_[l].motions(*ctl_, static_cast<int>(l), params_, motions_);
    bindings_.beginLayer();
    for (const AnimatorMotion& m : motions_) bindings_.addMotion(m.clip, m.time, m.weight, additive);
    bindings_.endLayer(weight, additive);
  }
  // Blending reads no transform, so the last IK pass can be undone here, where it is known which
  // turned bones the pose is about to rewrite anyway.
  restoreIKBones();
  // Must follow the restore, which leaves turned bones alone when this call will rewrite them. A
  // held Euler pose is rewritten too: the IK turn made the local rotation differ from the one last
  // written.
  bindings_.apply();
}

// --- IK ------------------------------------------------------------------------------------------

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) { goals_[static_cast<int>(goal)].position = position; }
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { goals_[static_cast<int>(goal)].rotation = rotation; }
// Goals and weights persist between frames, as solveIK() does not reset them; setting both weights
// to 0 releases the limb.
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  goals_[static_cast<int>(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  goals_[static_cast<int>(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const { return goals_[static_cast<int>(goal)].position; }
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const { return goals_[static_cast<int>(goal)].rotation; }
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return goals_[static_cast<int>(goal)].positionWeight; }
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return goals_[static_cast<int>(goal)].rotationWeight; }

void Animator::SetLookAtPosition(const Vector3& position) { lookAt_.position = position; }

// Each weight is clamped by itself here; solveIK() multiplies the overall weight by the body or
// head share, so 0.8 and 0.5 turn by 0.4.
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
  lookAt_.weight = std::clamp(weight, 0.0f, 1.0f);
  lookAt_.body = std::clamp(bodyWeight, 0.0f, 1.0f);
  lookAt_.head = std::clamp(headWeight, 0.0f, 1.0f);
  lookAt_.eyes = std::clamp(eyesWeight, 0.0f, 1.0f);
  lookAt_.clamp = std::clamp(clampWeight, 0.0f, 1.0f);
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) {
  const int i = static_cast<int>(bone);
  // The range test comes first, so an out-of-range integer cast to the enum gives null without
  // reaching bone().
  return i >= 0 && i < kHumanBoneCount ? this->bone(bone) : nullptr;
}

// Turns the name-to-path map into a table by bone. An unknown name is logged and passed over; a
// path with no child is logged and stores null. The resolved flag is set in either case.
void Animator::resolveBones() {
  bonesResolved_ = true;
  boneCache_.fill(nullptr);  // a name dropped from `bones` since the last resolve maps to nothing
  for (const auto& [name, path] : bones) {
    const auto b = humanBoneFromName(name);
    if (!b) {
      Log::error(label() + ": bones: unknown human bone '" + name + "'");
      continue;
    }
    Transform* t = transform().Find(path);
    if (!t) Log::error(label() + ": bones." + name + ": no child '" + path + "'");
    boneCache_[static_cast<int>(*b)] = t;
  }
}

// Handles each layer marked for IK in turn: callbacks set the goals, then solveIK() applies them,
// so a later layer's callbacks see the pose left by an earlier one. Without a controller there is
// nothing to do.
void Animator::runIKPass() {
  if (!ctl_) return;
  for (size_t l = 0; l < ctl_->layers.size(); ++l) {
    if (!ctl_->layers[l].ikPass) continue;
    // A copy (kept to reuse its storage): a callback may add components.
    ikReceivers_.assign(gameObject().components().begin(), gameObject().components().end());
    for (Component* c : ikReceivers_) {
      Behaviour* b = c->asBehaviour();
      if (b && b->isActiveAndEnabled() && !b->isDestroyed()) b->OnAnimatorIK(static_cast<int>(l));
    }
    if (isDestroyed() || !isActiveAndEnabled()) return;
    solveIK();
  }
}

// Finds for each human bone which binding target rewrites its rotation. Works from boneCache_ as
// it stands and needs bound curves; evaluate() binds before it gets here through restoreIKBones().
void Animator::resolveBoneTargets() {
  boneTargetsResolved_ = true;
  for (int b = 0; b < kHumanBoneCount; ++b) {
    const Transform* t = boneCache_[b].get();
    boneRotationTarget_[b] = t ? bindings_.rotationTargetOf(*t) : -1;
  }
}

// Puts turned bones back to their rotations from before the IK pass, so a bone that no clip
// rotates does not gather a further turn each frame.
void Animator::restoreIKBones() {
  if (ikRestore_.empty()) return;
  if (!boneTargetsResolved_) resolveBoneTargets();
  // Backwards: when two human bones share one transform, the value from before the first turn
  // is the one that stays.
  for (auto it = ikRestore_.rbegin(); it != ikRestore_.rend(); ++it) {
    // The negative codes from rotationTargetOf() give false here, so a bone with no target, or
    // with several, is restored by hand.
    if (bindings_.writes(boneRotationTarget_[static_cast<int>(it->bone)])) continue;  // apply replaces the turn
    if (Transform* t = it->transform.get()) t->setLocalRotation(it->rotation);
  }
  ikRestore_.clear();
  ikRemembered_ = 0;
}

namespace {

// A world rotation as the local rotation of a bone whose parent's world rotation is `parent`
// (unit length, composed from unit rotations): its conjugate is its inverse. Not normalised here:
// Transform::setLocalRotation does that once.
Quaternion localFor(const Quaternion& parent, const Quaternion& world) {
  // With parent and world both a quarter turn about the same axis, the product is identity: no
  // local turn is left.
  return Quaternion{-parent.x, -parent.y, -parent.z, parent.w} * world;
}

// Quaternion::Slerp(from, to, t), with its result at t = 1 (the goal itself, on the side of
// `from`) taken without the trigonometry: a pinned hand or foot has full weight. Either way the
// result goes through localFor into setLocalRotation, which normalises it.
Quaternion slerpToGoal(const Quaternion& from, const Quaternion& to, float t) {
  if (t < 1) return Quaternion::Slerp(from, to, t);
  return Quaternion::Dot(from, to) < 0 ? Quaternion{-to.x, -to.y, -to.z, -to.w} : to;
}

Quaternion parentRotation(const Transform& t) { return t.parent() ? t.parent()->rotation() : Quaternion::identity; }

}  // namespace

// Bends each weighted limb towards its goal, then turns chest and head towards the look-at point.
// A missing limb or head bone costs a warning and only the part that needs it.
void Animator::solveIK() {
  for (int g = 0; g < kIKGoalCount; ++g) {
    const IKGoalState& goal = goals_[g];
    if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
    const IKLimb limb = limbOf(static_cast<AvatarIKGoal>(g));
    Transform* upper = bone(limb.upper);
    Transform* lower = bone(limb.lower);
    Transform* end = bone(limb.end);
    if (!upper || !lower || !end) {
      const std::string msg = label() + ": IK goal " + toString(static_cast<AvatarIKGoal>(g)) + " needs bones " +
                              toString(limb.upper) + ", " + toString(limb.lower) + " and " + toString(limb.end) +
                              " in \"bones\"; the limb is left as animated";
      if (warned_.insert(msg).second) Log::warning(msg);
      continue;
    }
    // Saved before the solve, as afterwards the animated rotations are gone.
    rememberForRestore(limb.upper, *upper);
    rememberForRestore(limb.lower, *lower);
    rememberForRestore(limb.end, *end);
    // solveLimb() composes rotations straight from one bone to the next, which holds only when
    // nothing sits between them.
    if (lower->parent() == upper && end->parent() == lower) solveLimb(goal, *upper, *lower, *end);
    else solveLimbByTransforms(goal, *upper, *lower, *end);
  }
  if (lookAt_.weight <= 0) return;
  Transform* head = bone(HumanBodyBones::Head);
  if (!head) {
    const std::string msg = label() + ": look-at needs the Head bone in \"bones\"";
    if (warned_.insert(msg).second) Log::warning(msg);
    return;
  }
  if (lookAt_.body > 0) {
    // The chest is optional: without one only the head turns, and nothing is logged.
    if (Transform* chest = bone(HumanBodyBones::Chest)) {
      rememberForRestore(HumanBodyBones::Chest, *chest);
      const Quaternion turn =
          IKSolver::lookAtTurn(head->position(), head->forward(), lookAt_.position, lookAt_.weight * lookAt_.body, lookAt_.clamp);
      chest->setRotation(turn * chest->rotation());
    }
  }
  rememberForRestore(HumanBodyBones::Head, *head);
  // Comes after the chest: turnHead() reads the rotation above the head anew and so turns from
  // where the chest may have carried it.
  turnHead(*head);
}

// A limb whose bones are parent and child (every rig the game ships). The world pose is read
// once, before anything turns: the three joint positions and the rotation above the upper bone;
// the bones' world rotations are composed from there as Transform composes them, and the new
// local rotations written straight, so no read walks up the hierarchy again halfway through.
void Animator::solveLimb(const IKGoalState& goal, Transform& upper, Transform& lower, Transform& end) {
  const Quaternion above = parentRotation(upper);
  const Quaternion upperRot = above * upper.localRotation();
  Quaternion lowerRot = upperRot * lower.localRotation();
  if (goal.positionWeight > 0) {
    // The end's position through the mid bone's map, as Transform composes it; the end's own world
    // pose is not needed, so it is not brought up to date just to be turned again.
    const TwoBoneChain chain{upper.position(), lower.position(), lower.TransformPoint(end.localPosition()), upperRot,
                             lowerRot};
    // A weight of 0.25 moves the target a quarter of the way from the animated end to the goal; at
    // 1 it is the goal.
    const Vector3 target = Vector3::Lerp(chain.end, goal.position, goal.positionWeight);
    const TwoBoneSolution s = IKSolver::solveTwoBone(chain, target, chain.mid);
    // The solved world rotations are the bones' new ones (to rounding), so they serve as the
    // parent rotations below without composing the written local rotations again.
    upper.setLocalRotation(localFor(above, s.upperRot));
    lower.setLocalRotation(localFor(s.upperRot, s.midRot));
    // The end hangs from the solved lower bone, so its local rotation below must be taken against
    // this one, not the animated one.
    lowerRot = s.midRot;
  }
  if (goal.rotationWeight > 0) {
    const Quaternion endRot = lowerRot * end.localRotation();
    end.setLocalRotation(localFor(lowerRot, slerpToGoal(endRot, goal.rotation, goal.rotationWeight)));
  }
}

// Any other bone map (a twist bone between upper and lower, say): through the world pose.
void Animator::solveLimbByTransforms(const IKGoalState& goal, Transform& upper, Transform& lower, Transform& end) {
  if (goal.positionWeight > 0) {
    // All read before the first write, since turning the upper bone moves the joints below it.
    const TwoBoneChain chain{upper.position(), lower.position(), end.position(), upper.rotation(), lower.rotation()};
    const Vector3 target = Vector3::Lerp(chain.end, goal.position, goal.positionWeight);
    const TwoBoneSolution s = IKSolver::solveTwoBone(chain, target, chain.mid);
    // Parent before child: set the other way round, turning the upper bone would swing the lower
    // off its solved rotation.
    upper.setRotation(s.upperRot);
    lower.setRotation(s.midRot);
  }
  if (goal.rotationWeight > 0) end.setRotation(slerpToGoal(end.rotation(), goal.rotation, goal.rotationWeight));
}

void Animator::turnHead(Transform& head) {
  const Quaternion above = parentRotation(head);
  const Quaternion rot = above * head.localRotation();
  // The facing direction comes from the world rotation just composed, and the turn is applied on
  // its left because it is a world rotation too.
  const Quaternion turn = IKSolver::lookAtTurn(head.position(), rot * Vector3::forward, lookAt_.position,
                                               lookAt_.weight * lookAt_.head, lookAt_.clamp);
  head.setLocalRotation(localFor(above, turn * rot));
}

}  // namespace sl
