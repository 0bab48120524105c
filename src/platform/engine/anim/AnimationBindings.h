#pragma once
// Ties the curves of a set of clips to the objects below an animated root and blends their
// samples into one pose per frame. Shared by the Animator (layers of weighted motions) and the
// Animation clip player (one motion).
//
// Each bound property is a channel with the value it had at bind time (its default). A frame:
//   beginFrame();                        every channel back to its default
//   beginLayer(); addMotion(...)...;     weighted clip samples of one layer
//   endLayer(weight, additive);          lerp (override) or add the layer onto the pose below
//   apply();                             write the channels some layer drove
//
// Why the base starts from defaults rather than the objects' current values: a crossfade from a
// state that animates a property to one that does not would otherwise feed each frame's result
// back into the next and never settle.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/anim/AnimationClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Math.h"

namespace sl {

class Transform;
class GameObject;
class Component;

class AnimationBindings {
 public:
  // Resolves every curve of `clips` below `root`. Curves whose object, component or field is
  // missing are reported once (prefixed with `owner`, e.g. "Animator on 'Canvas/Play'") and skipped.
  void bind(Transform& root, std::vector<std::shared_ptr<const AnimationClip>> clips, const std::string& owner);
  bool isBound() const { return bound_; }
  void unbind();

  void beginFrame();
  void beginLayer();
  // Samples clip `clip` (index into the bound clips) at unbounded play time `time` with `weight`.
  void addMotion(int clip, float time, float weight, bool additive);
  void endLayer(float layerWeight, bool additive);
  void apply();

  size_t channelCount() const { return channels_.size(); }

  // The target that writes `t`'s local rotation: -1 when none does, -2 when more than one does.
  int rotationTargetOf(const Transform& t) const;
  // This frame's pose (after the layers, before apply) replaces that target's whole rotation.
  bool writes(int target) const { return target >= 0 && targetWritten_[target]; }

 private:
  enum class Kind { Position, Euler, Quaternion, Scale, Active, Field };
  struct Target {
    Kind kind = Kind::Position;
    Ref<Transform> transform;     // the animated object's transform (all kinds)
    Ref<Component> component;     // Field: the component holding the field
    std::function<float(Component&)> get;        // Field: reads the value
    std::function<void(Component&, float)> set;  // Field: writes it
    int firstChannel = 0;         // channels of this target are contiguous
    int channelCount = 1;         // 3 (position, Euler, scale), 4 (quaternion) or 1
    // Euler: the angles last converted and their rotation. Most bones hold their angles from frame
    // to frame, and the conversion (three sines and cosines) is the dearest part of writing a pose;
    // the pair is a pure function's input and output, so it cannot go stale. The local rotation
    // the transform held right after that write tells whether anything has turned it since.
    bool hasLastEuler = false;
    Vector3 lastEuler;
    Quaternion lastEulerRotation;
    Quaternion lastWrittenRotation;
  };
  struct Channel {
    int target = 0;           // index into targets_
    float defaultValue = 0;   // value at bind time
  };

  // One clip curve as bound, laid out for the sampling loop.
  struct CurveSlot {
    int channel = -1;             // the (first) channel it drives; -1 when unbound
    Kind kind = Kind::Position;   // its target's kind
    bool wholeRotation = false;   // a "localRotation" track: four channels, slerped keys
    float atStart = 0;            // its value at time 0 (additive layers' reference); at any time
                                  // for a clip holding one pose
    // Euler: the short-way delta from the channel's default to atStart. The base layer blends
    // from the defaults, so for a one-pose clip there this is the whole sample.
    float deltaFromDefault = 0;
  };

  int targetFor(Transform& root, const ClipCurve& curve, const std::string& clipName, size_t curveIndex);
  Kind kindOf(const AnimatedProperty& p) const;
  void touch(int channel) {  // before a layer's first sample of `channel`: its sums start at 0
    if (inLayer_[channel]) return;
    inLayer_[channel] = 1;
    acc_[channel] = accWeight_[channel] = 0;
    layerChannels_.push_back(channel);
  }

  std::vector<std::shared_ptr<const AnimationClip>> clips_;
  std::vector<Target> targets_;
  std::vector<Channel> channels_;
  std::vector<std::vector<CurveSlot>> slots_;   // [clip][curve]
  std::vector<char> onePose_;                   // [clip]: no curve has two keys, so time is moot
  std::vector<Kind> channelKind_;               // [channel]: its target's kind
  std::vector<std::string> targetKeys_;          // "path|kind|field", parallel to targets_
  std::vector<float> values_;        // the pose being built this frame
  std::vector<float> acc_;           // this layer's weighted sum (deltas for Euler / additive)
  std::vector<float> accWeight_;     // this layer's summed motion weight per channel
  std::vector<char> inLayer_;        // channel touched by this layer
  std::vector<int> layerChannels_;   // the channels touched by this layer, in order
  std::vector<char> written_;        // channel driven by some layer with weight this frame
  std::vector<char> targetWritten_;  // target with a written channel this frame
  std::set<std::pair<int, size_t>> additiveRotationWarned_;  // (clip, curve) reported once
  std::string owner_;
  bool bound_ = false;
};

}  // namespace sl
