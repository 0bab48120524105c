/*
 * Turns clip curves into flat arrays of float channels and blends clip samples there before
 * anything in the scene is written. bind() resolves each curve to a target (a transform property,
 * the active flag or a component field), records its present value as the default, and gives the
 * curve a slot naming its channel. In a frame, addMotion() collects weighted sums for a layer,
 * endLayer() folds them into values_, and apply() writes the targets that a layer with weight
 * drove. Targets, channels and slots refer to each other by index, so bind() rebuilds them
 * together.
 */
#include "platform/engine/anim/AnimationBindings.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/anim/AnimatableRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

// Bit for bit: == would take -0 for 0, which the Euler conversion may round differently.
template <class T>
bool sameBits(const T& a, const T& b) {
  // Compares representation, so a NaN equals an identical NaN here, and T must have no padding
  // bytes.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Component curves and slerped tracks share Kind::Quaternion, so both feed the four channels of a
// rotation target.
AnimationBindings::Kind AnimationBindings::kindOf(const AnimatedProperty& p) const {
  switch (p.kind) {
    case AnimatedPropertyKind::LocalPosition: return Kind::Position;
    case AnimatedPropertyKind::LocalEuler: return Kind::Euler;
    case AnimatedPropertyKind::LocalQuaternion:
    case AnimatedPropertyKind::LocalRotationSlerp: return Kind::Quaternion;
    case AnimatedPropertyKind::LocalScale: return Kind::Scale;
    case AnimatedPropertyKind::Active: return Kind::Active;
    case AnimatedPropertyKind::ComponentField: return Kind::Field;
  }
  return Kind::Position;
}

void AnimationBindings::unbind() {
  clips_.clear();
  targets_.clear();
  channels_.clear();
  slots_.clear();
  onePose_.clear();
  channelKind_.clear();
  targetKeys_.clear();
  bound_ = false;
}

// Returns the target a curve drives, creating it on first sight, or -1 after a warning. Clips that
// animate the same property get the same target, which is what lets their samples blend.
int AnimationBindings::targetFor(Transform& root, const ClipCurve& curve, const std::string& clipName,
                                 size_t curveIndex) {
  const Kind kind = kindOf(curve.property);
  // The axis is left out, so curves that differ only in axis meet in one target.
  const std::string key = curve.path + "|" + std::to_string(static_cast<int>(kind)) + "|" + curve.property.componentType +
                          "." + curve.property.field;
  for (size_t i = 0; i < targetKeys_.size(); ++i)
    if (targetKeys_[i] == key) return static_cast<int>(i);

  auto report = [&](const std::string& what) {
    Log::warning(owner_ + ": clip '" + clipName + "' curve " + std::to_string(curveIndex) + " (" +
                 (curve.path.empty() ? std::string("self") : "'" + curve.path + "'") + " " + curve.propertyName +
                 "): " + what + "; the curve is skipped");
    return -1;
  };
  Transform* t = curve.path.empty() ? &root : root.Find(curve.path);
  if (!t) return report("no child '" + curve.path + "' below the animated object");

  Target target;
  target.kind = kind;
  target.transform = t;
  std::vector<float> defaults;
  // The number of defaults sets the channel count, and their order x, y, z, w is what a curve's
  // axis counts along.
  switch (kind) {
    case Kind::Position: {
      const Vector3 v = t->localPosition();
      defaults = {v.x, v.y, v.z};
      break;
    }
    case Kind::Scale: {
      const Vector3 v = t->localScale();
      defaults = {v.x, v.y, v.z};
      break;
    }
    case Kind::Euler: {
      const Vector3 e = t->localEulerAngles();
      defaults = {e.x, e.y, e.z};
      break;
    }
    case Kind::Quaternion: {
      const Quaternion q = t->localRotation();
      defaults = {q.x, q.y, q.z, q.w};
      break;
    }
    case Kind::Active: defaults = {t->gameObject().activeSelf() ? 1.0f : 0.0f}; break;
    case Kind::Field: {
      AnimatableField field;
      std::string error;
      if (!AnimatableRegistry::global().resolve(curve.property.componentType, curve.property.field, t->gameObject(), field,
                                                error))
        return report(error);
      target.component = field.component;
      target.get = std::move(field.get);
      target.set = std::move(field.set);
      defaults = {target.get(*field.component)};
      break;
    }
  }
  // Read before the push below: with 3 channels present, a quaternion target gets first channel 3
  // and owns 3 to 6.
  target.firstChannel = static_cast<int>(channels_.size());
  target.channelCount = static_cast<int>(defaults.size());
  const int index = static_cast<int>(targets_.size());
  for (float d : defaults) channels_.push_back({index, d});
  targets_.push_back(std::move(target));
  targetKeys_.push_back(key);
  return index;
}

void AnimationBindings::bind(Transform& root, std::vector<std::shared_ptr<const AnimationClip>> clips,
                             const std::string& owner) {
  // Indices start again from zero, so the former targets and channels must go first.
  unbind();
  owner_ = owner;
  clips_ = std::move(clips);
  slots_.resize(clips_.size());
  onePose_.assign(clips_.size(), 1);
  for (size_t c = 0; c < clips_.size(); ++c) {
    const AnimationClip& clip = *clips_[c];
    slots_[c].assign(clip.curves.size(), CurveSlot{});
    for (const ClipCurve& curve : clip.curves)
      if (curve.curve.length() > 1 || curve.rotation.values.size() > 1) onePose_[c] = 0;
    for (size_t k = 0; k < clip.curves.size(); ++k) {
      const int target = targetFor(root, clip.curves[k], clip.name, k);
      // The slot keeps channel -1 but stays in place, since addMotion() uses the slot number as
      // the curve number.
      if (target < 0) continue;
      const AnimatedProperty& p = clip.curves[k].property;
      const bool whole = p.kind == AnimatedPropertyKind::LocalRotationSlerp || p.kind == AnimatedPropertyKind::Active ||
                         p.kind == AnimatedPropertyKind::ComponentField;
      CurveSlot& slot = slots_[c][k];
      // A curve with axis 2 on a target starting at channel 6 drives channel 8; whole-valued
      // curves drive from the first channel.
      slot.channel = targets_[target].firstChannel + (whole ? 0 : p.axis);
      slot.kind = targets_[target].kind;
      slot.wholeRotation = p.kind == AnimatedPropertyKind::LocalRotationSlerp;
      if (!slot.wholeRotation) slot.atStart = clip.sample(k, 0);
      // A default of 350 and a start of 10 give +20, not -340.
      if (slot.kind == Kind::Euler) slot.deltaFromDefault = Mathf::DeltaAngle(channels_[slot.channel].defaultValue, slot.atStart);
    }
  }
  const size_t n = channels_.size();
  channelKind_.resize(n);
  for (size_t i = 0; i < n; ++i) channelKind_[i] = targets_[channels_[i].target].kind;
  values_.assign(n, 0);
  acc_.assign(n, 0);
  accWeight_.assign(n, 0);
  inLayer_.assign(n, 0);
  written_.assign(n, 0);
  targetWritten_.assign(targets_.size(), 0);
  layerChannels_.clear();
  bound_ = true;
}

// A transform can have both an Euler and a quaternion target, hence -2. writes() answers false for
// either negative result, so restoreIKBones() then puts the rotation back itself.
int AnimationBindings::rotationTargetOf(const Transform& t) const {
  int found = -1;
  for (size_t i = 0; i < targets_.size(); ++i) {
    const Target& target = targets_[i];
    if ((target.kind != Kind::Euler && target.kind != Kind::Quaternion) || target.transform.get() != &t) continue;
    if (found >= 0) return -2;
    found = static_cast<int>(i);
  }
  return found;
}

// values_ now holds the pose below the first layer; clearing the flags keeps apply() off targets
// that no layer drives this frame.
void AnimationBindings::beginFrame() {
  for (size_t i = 0; i < channels_.size(); ++i) values_[i] = channels_[i].defaultValue;
  std::fill(written_.begin(), written_.end(), 0);
  std::fill(targetWritten_.begin(), targetWritten_.end(), 0);
}

void AnimationBindings::beginLayer() {
  // Normally empty: endLayer closes what a layer touched, and touch() starts each channel's sums.
  for (int ch : layerChannels_) inLayer_[ch] = 0;
  layerChannels_.clear();
}

// Adds one sample to the open layer's sums; a non-positive weight or an index out of range adds
// nothing. values_ is only read here, so motions within a layer do not see each other.
void AnimationBindings::addMotion(int clipIndex, float time, float weight, bool additive) {
  if (clipIndex < 0 || clipIndex >= static_cast<int>(clips_.size()) || weight <= 0) return;
  const AnimationClip& clip = *clips_[clipIndex];
  const bool onePose = onePose_[clipIndex];
  const float t = onePose ? 0.0f : clip.wrapTime(time);
  const std::vector<CurveSlot>& slots = slots_[clipIndex];
  for (size_t k = 0; k < slots.size(); ++k) {
    const CurveSlot& slot = slots[k];
    const int ch = slot.channel;
    if (ch < 0) continue;
    if (slot.kind == Kind::Quaternion) {
      if (additive) {
        if (additiveRotationWarned_.insert({clipIndex, k}).second)
          Log::warning(owner_ + ": clip '" + clip.name + "' curve " + std::to_string(k) + " (" + clip.curves[k].propertyName +
                       ") is a whole rotation; additive layers move scalar and Euler properties only");
        continue;
      }
      if (slot.wholeRotation) {
        // Nlerp blend: keep each sample on the same side as the pose below so that the weighted sum
        // of q and -q (the same rotation) does not cancel out.
        Quaternion q = clip.sampleRotation(k, t);
        // values_ does not change within a layer, so its motions pick their sign against the same
        // reference, whatever their order.
        const Quaternion below{values_[ch], values_[ch + 1], values_[ch + 2], values_[ch + 3]};
        if (Quaternion::Dot(q, below) < 0) q = Quaternion{-q.x, -q.y, -q.z, -q.w};
        for (int i = 0; i < 4; ++i) {
          touch(ch + i);
          acc_[ch + i] += weight * q[i];
          accWeight_[ch + i] += weight;
        }
      } else {
        // Single quaternion components sum separately; apply() normalises the four together.
        touch(ch);
        acc_[ch] += weight * (onePose ? slot.atStart : clip.sample(k, t));
        accWeight_[ch] += weight;
      }
      continue;
    }
    const float v = onePose ? slot.atStart : clip.sample(k, t);
    touch(ch);
    if (additive) {
      // Only the change since time 0 counts: from 2 to 5 at weight 0.5 adds 1.5.
      acc_[ch] += weight * (v - slot.atStart);
    } else if (slot.kind == Kind::Euler) {
      // Blend angles the short way round from the pose below: 350 and 10 meet at 0, not 180.
      const float below = values_[ch];
      // The stored delta starts from the default, so it can stand in for DeltaAngle only while the
      // pose below still equals that default.
      const bool fromDefault = onePose && sameBits(below, channels_[ch].defaultValue);
      acc_[ch] += weight * (fromDefault ? slot.deltaFromDefault : Mathf::DeltaAngle(below, v));
    } else {
      acc_[ch] += weight * v;
    }
    accWeight_[ch] += weight;
  }
}

void AnimationBindings::endLayer(float layerWeight, bool additive) {
  for (int ch : layerChannels_) {
    const Kind kind = channelKind_[ch];
    if (additive || kind == Kind::Euler) {
      values_[ch] += layerWeight * acc_[ch];  // both hold deltas
    } else {
      // Motions not animating this channel contribute the pose below.
      const float layerValue = acc_[ch] + (1 - std::min(accWeight_[ch], 1.0f)) * values_[ch];
      // With 10 below and one motion of 20 at weight 0.25, layerValue is 5 + 0.75 * 10 = 12.5; a
      // layer weight of 0.5 then gives 11.25.
      values_[ch] += layerWeight * (layerValue - values_[ch]);
    }
    // A layer at weight 0 does not count as driving, so apply() leaves its targets alone unless
    // another layer drives them.
    if (layerWeight > 0) written_[ch] = targetWritten_[channels_[ch].target] = 1;
    inLayer_[ch] = 0;
  }
  layerChannels_.clear();
}

void AnimationBindings::apply() {
  for (size_t ti = 0; ti < targets_.size(); ++ti) {
    if (!targetWritten_[ti]) continue;
    Target& target = targets_[ti];
    const int f = target.firstChannel;
    Transform* t = target.transform.get();
    if (!t) continue;
    switch (target.kind) {
      case Kind::Position:
      case Kind::Scale: {
        const Vector3 now = target.kind == Kind::Position ? t->localPosition() : t->localScale();
        // Starts from the live value, so axes no layer drove keep what other code has set.
        Vector3 v = now;
        for (int i = 0; i < 3; ++i)
          if (written_[f + i]) v[i] = values_[f + i];
        if (sameBits(v, now)) break;  // a write would change nothing but mark the pose moved
        if (target.kind == Kind::Position) t->setLocalPosition(v);
        else t->setLocalScale(v);
        break;
      }
      case Kind::Euler: {
        // All three angles are used: an undriven axis contributes its bind-time default, not the
        // current angle.
        const Vector3 e{values_[f], values_[f + 1], values_[f + 2]};
        const bool held = target.hasLastEuler && sameBits(e, target.lastEuler);
        if (!held) {
          target.hasLastEuler = true;
          target.lastEuler = e;
          target.lastEulerRotation = Quaternion::Euler(e.x, e.y, e.z);
        }
        // Still holding exactly what this channel wrote last frame: writing again changes nothing.
        if (held && sameBits(t->localRotation(), target.lastWrittenRotation)) break;
        t->setLocalRotation(target.lastEulerRotation);
        // Read back because setLocalRotation() normalises, so the stored bits may differ from
        // those passed in.
        target.lastWrittenRotation = t->localRotation();
        break;
      }
      case Kind::Quaternion:
        t->setLocalRotation(Quaternion::Normalize({values_[f], values_[f + 1], values_[f + 2], values_[f + 3]}));
        break;
      case Kind::Active: {
        // A blend of on at 0.6 and off at 0.4 gives 0.6, so on; exactly 0.5 counts as on.
        const bool on = values_[f] >= 0.5f;
        if (t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
        break;
      }
      case Kind::Field:
        if (Component* c = target.component.get()) target.set(*c, values_[f]);
        break;
    }
  }
}

}  // namespace sl
