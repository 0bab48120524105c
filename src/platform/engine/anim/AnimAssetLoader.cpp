/*
 * Turns the JSON text of one animation file into an AnimAsset, or into one error message that
 * names the place of the first fault. parse() reads the clips before the controller, whose states
 * look clips up by name. The helpers check types and keys and report through fail(), whose
 * exception unwinds to parse(), so a half-read asset is dropped. The where string grows on the way
 * down, as in clips.run.curves[0].keys[2], and leads the message. Inside the controller,
 * parameters are read before layers and states before transitions, because names are looked up
 * among the entries already stored.
 */
#include "platform/engine/anim/AnimAssetLoader.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/json/JsonReader.h"

namespace sl {
namespace {

using json = nlohmann::json;

// Raised inside the loader only; parse() turns it into the error text.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw FormatError(where + ": " + what); }

std::string typeName(const json& j) { return j.type_name(); }

// Makes a misspelt optional key an error; without this it would be ignored and the default used.
// Callers run requireObject first, because iterator keys exist only for JSON objects.
void allowKeys(const json& obj, const std::string& where, std::initializer_list<const char*> keys) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) fail(where + "." + it.key(), "unknown key");
  }
}

const json& requireObject(const json& j, const std::string& where) {
  if (!j.is_object()) fail(where, "expected an object, got " + typeName(j));
  return j;
}

float number(const json& j, const std::string& where) {
  if (!j.is_number()) fail(where, "expected a number, got " + typeName(j));
  // An empty result counts as a value beyond float range, such as 1e300 against a limit of about
  // 3.4e38, and ends as an error that quotes the number.
  if (auto value = jsonFloat(j)) return *value;
  fail(where, "number " + j.dump() + " is beyond float range");
}

// The fallback covers an absent key only. A key that is present with null or a string still goes
// through number() and fails.
float numberOr(const json& obj, const char* key, float fallback, const std::string& where) {
  auto it = obj.find(key);
  return it == obj.end() ? fallback : number(*it, where + "." + key);
}

bool boolOr(const json& obj, const char* key, bool fallback, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_boolean()) fail(where + "." + key, "expected true or false, got " + typeName(*it));
  return it->get<bool>();
}

std::string string(const json& j, const std::string& where) {
  if (!j.is_string()) fail(where, "expected a string, got " + typeName(j));
  return j.get<std::string>();
}

std::string requireString(const json& obj, const char* key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) fail(where + "." + key, "missing");
  return string(*it, where + "." + key);
}

const json& requireArray(const json& obj, const char* key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) fail(where + "." + key, "missing");
  if (!it->is_array()) fail(where + "." + key, "expected an array, got " + typeName(*it));
  return *it;
}

std::string at(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

// --- clips ---------------------------------------------------------------------------------------

enum class TangentMode { Linear, Flat, Smooth, Constant };

// A key before its slopes are settled. hasTangents marks slopes taken from the file, which
// fillTangents leaves as they are.
struct RawKey {
  float time = 0, value = 0, in = 0, out = 0;
  bool hasTangents = false;
};

// Accepts both spellings of a key. [0.5, 1] leaves the slopes to the curve's tangent mode, while
// [0.5, 1, 0, 2] fixes the incoming slope at 0 and the outgoing one at 2.
RawKey readKey(const json& k, const std::string& where) {
  RawKey key;
  if (k.is_array()) {
    if (k.size() != 2 && k.size() != 4) fail(where, "a key is [time, value] or [time, value, inTangent, outTangent]");
    key.time = number(k[0], at(where, 0));
    key.value = number(k[1], at(where, 1));
    if (k.size() == 4) {
      key.in = number(k[2], at(where, 2));
      key.out = number(k[3], at(where, 3));
      key.hasTangents = true;
    }
    return key;
  }
  requireObject(k, where);
  allowKeys(k, where, {"time", "value", "inTangent", "outTangent"});
  // Presence has to be tested before the lookups below, since operator[] on a const JSON object is
  // undefined for a missing key.
  if (!k.contains("time") || !k.contains("value")) fail(where, "a key needs \"time\" and \"value\"");
  key.time = number(k["time"], where + ".time");
  key.value = number(k["value"], where + ".value");
  // One given tangent is enough to take the key out of the mode's hands: the other then becomes 0,
  // not a computed slope.
  key.hasTangents = k.contains("inTangent") || k.contains("outTangent");
  key.in = numberOr(k, "inTangent", 0, where);
  key.out = numberOr(k, "outTangent", 0, where);
  return key;
}

// Gives slopes to the keys that brought none. Only the times and values of neighbours are read, so
// keys with their own tangents still shape the slopes beside them. Times must already rise
// strictly. For keys (0, 0), (1, 2), (3, 2), the middle key gets 2 in and 0 out when linear, and
// 2/3 both ways when smooth.
void fillTangents(std::vector<RawKey>& keys, TangentMode mode) {
  const size_t n = keys.size();
  for (size_t i = 0; i < n; ++i) {
    RawKey& k = keys[i];
    if (k.hasTangents) continue;
    // An end key has no neighbour on one side, so that slope is 0 and no index leaves the array; a
    // lone key ends up flat in linear mode.
    const float slopeIn = i > 0 ? (k.value - keys[i - 1].value) / (k.time - keys[i - 1].time) : 0.0f;
    const float slopeOut = i + 1 < n ? (keys[i + 1].value - k.value) / (keys[i + 1].time - k.time) : 0.0f;
    switch (mode) {
      case TangentMode::Flat: k.in = k.out = 0; break;
      // No finite slope can describe a jump between held values, so infinity marks the step.
      case TangentMode::Constant: k.in = k.out = std::numeric_limits<float>::infinity(); break;
      case TangentMode::Linear:
        // The first key borrows its outgoing slope and the last its incoming one, so both ends
        // continue the straight segment they touch.
        k.in = i > 0 ? slopeIn : slopeOut;
        k.out = i + 1 < n ? slopeOut : slopeIn;
        break;
      case TangentMode::Smooth:
        // Catmull-Rom inside, flat at the ends so a clip eases in and out.
        k.in = k.out = (i > 0 && i + 1 < n) ? (keys[i + 1].value - keys[i - 1].value) / (keys[i + 1].time - keys[i - 1].time)
                                            : 0.0f;
        break;
    }
  }
}

// Equal times fail as well: 0, 0.5, 0.5 is reported at index 2. Once this has passed, front() is
// the earliest time and back() the latest, which readCurve relies on.
void checkAscending(const std::vector<float>& times, const std::string& where) {
  for (size_t i = 1; i < times.size(); ++i)
    if (!(times[i] > times[i - 1]))
      fail(at(where, i), "key times must rise (" + std::to_string(times[i]) + " after " + std::to_string(times[i - 1]) + ")");
}

// Reads one animated property as either a rotation track or a scalar curve, chosen by the kind
// AnimatedProperty::parse finds. lastTime is carried from curve to curve by readClip and only ever
// raised, so it ends as the latest key time in the clip.
ClipCurve readCurve(const json& c, const std::string& where, float& lastTime) {
  requireObject(c, where);
  allowKeys(c, where, {"path", "property", "keys", "tangents"});
  ClipCurve curve;
  if (c.contains("path")) curve.path = string(c["path"], where + ".path");
  curve.propertyName = requireString(c, "property", where);
  std::string err;
  auto prop = AnimatedProperty::parse(curve.propertyName, err);
  if (!prop) fail(where + ".property", err);
  curve.property = *prop;
  const json& keys = requireArray(c, "keys", where);
  // Also keeps times.front() and times.back() below valid, since each accepted key adds one time.
  if (keys.empty()) fail(where + ".keys", "a curve needs at least one key");
  const std::string keysAt = where + ".keys";
  std::vector<float> times;
  if (curve.property.kind == AnimatedPropertyKind::LocalRotationSlerp) {
    if (c.contains("tangents")) fail(where + ".tangents", "rotation tracks are slerped; tangents do not apply");
    for (size_t i = 0; i < keys.size(); ++i) {
      const json& k = keys[i];
      const std::string kw = at(keysAt, i);
      if (!k.is_array() || k.size() != 2 || !k[1].is_array() || k[1].size() != 3)
        fail(kw, "a rotation key is [time, [x, y, z]] (Euler degrees)");
      const float t = number(k[0], at(kw, 0));
      const Vector3 e{number(k[1][0], kw + "[1][0]"), number(k[1][1], kw + "[1][1]"), number(k[1][2], kw + "[1][2]")};
      times.push_back(t);
      curve.rotation.times.push_back(t);
      // Angles become quaternions once, at load. Times and values grow together, so an index means
      // the same key in both.
      curve.rotation.values.push_back(Quaternion::Euler(e));
    }
    checkAscending(times, keysAt);
  } else {
    TangentMode mode = TangentMode::Linear;
    if (c.contains("tangents")) {
      const std::string m = string(c["tangents"], where + ".tangents");
      if (m == "linear") mode = TangentMode::Linear;
      else if (m == "flat") mode = TangentMode::Flat;
      else if (m == "smooth") mode = TangentMode::Smooth;
      else if (m == "constant") mode = TangentMode::Constant;
      else fail(where + ".tangents", "unknown tangent mode '" + m + "' (linear, flat, smooth or constant)");
    }
    std::vector<RawKey> raw;
    for (size_t i = 0; i < keys.size(); ++i) {
      raw.push_back(readKey(keys[i], at(keysAt, i)));
      times.push_back(raw.back().time);
    }
    checkAscending(times, keysAt);  // before the slopes, which divide by key spacing
    fillTangents(raw, mode);
    std::vector<Keyframe> frames;
    for (const RawKey& k : raw) frames.push_back(Keyframe{k.time, k.value, k.in, k.out});
    curve.curve = AnimationCurve(std::move(frames));
  }
  // The times rise, so testing the first covers the rest.
  if (times.front() < 0) fail(at(keysAt, 0), "key times start at 0 or later");
  lastTime = std::max(lastTime, times.back());
  return curve;
}

std::shared_ptr<AnimationClip> readClip(const std::string& name, const json& c, const std::string& where) {
  requireObject(c, where);
  allowKeys(c, where, {"loop", "length", "curves"});
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->loop = boolOr(c, "loop", false, where);
  float last = 0;
  if (c.contains("curves")) {
    const json& curves = requireArray(c, "curves", where);
    for (size_t i = 0; i < curves.size(); ++i) clip->curves.push_back(readCurve(curves[i], at(where + ".curves", i), last));
  }
  // Curves ending at 0.8 and 1.2 give a length of 1.2. An explicit length replaces this, whether
  // shorter or longer than the keys; with neither curves nor a length the clip has length 0.
  clip->length = last;
  if (c.contains("length")) {
    clip->length = number(c["length"], where + ".length");
    if (clip->length < 0) fail(where + ".length", "must not be negative");
  }
  return clip;
}

// --- controller ----------------------------------------------------------------------------------

class ControllerReader {
 public:
  // Builds one controller, filling ctl_ as it goes so that later steps can resolve names against
  // earlier ones. Only references to the asset and the resolver are kept, so both must outlive the
  // reader; parse() uses it as a temporary within one statement.
  ControllerReader(const AnimAsset& asset, const AnimAssetLoader::ClipResolver& resolver)
      : asset_(asset), resolver_(resolver) {}

  // Parameters may be absent, layers may not. Conditions, blend trees and speeds store parameter
  // indices, so the whole parameter list must stand before the first layer is read.
  std::shared_ptr<AnimatorController> read(const json& j, const std::string& where) {
    requireObject(j, where);
    allowKeys(j, where, {"parameters", "layers"});
    ctl_ = std::make_shared<AnimatorController>();
    ctl_->name = asset_.name;
    if (j.contains("parameters")) {
      const json& ps = requireArray(j, "parameters", where);
      for (size_t i = 0; i < ps.size(); ++i) readParameter(ps[i], at(where + ".parameters", i));
    }
    const json& layers = requireArray(j, "layers", where);
    if (layers.empty()) fail(where + ".layers", "a controller needs at least one layer");
    for (size_t i = 0; i < layers.size(); ++i) readLayer(layers[i], at(where + ".layers", i));
    return ctl_;
  }

 private:
  void readParameter(const json& p, const std::string& where) {
    requireObject(p, where);
    allowKeys(p, where, {"name", "type", "default"});
    AnimatorControllerParameter param;
    param.name = requireString(p, "name", where);
    // Names must be unique because references are resolved by name to a single index. Entries are
    // only appended, so an index handed out stays good.
    if (ctl_->findParameter(param.name) >= 0) fail(where + ".name", "parameter '" + param.name + "' declared twice");
    const std::string type = requireString(p, "type", where);
    const json* def = p.contains("default") ? &p["default"] : nullptr;
    const std::string defAt = where + ".default";
    if (type == "float") {
      param.type = AnimatorControllerParameterType::Float;
      if (def) param.defaultFloat = number(*def, defAt);
    } else if (type == "int") {
      param.type = AnimatorControllerParameterType::Int;
      // Tests how the number was written: 3 passes, but 3.0 is held as a floating-point value and
      // is refused.
      if (def && !def->is_number_integer()) fail(defAt, "expected a whole number");
      if (def) param.defaultInt = def->get<int>();
    } else if (type == "bool") {
      param.type = AnimatorControllerParameterType::Bool;
      if (def && !def->is_boolean()) fail(defAt, "expected true or false");
      if (def) param.defaultBool = def->get<bool>();
    } else if (type == "trigger") {
      param.type = AnimatorControllerParameterType::Trigger;
      if (def) fail(defAt, "a trigger has no default");
    } else {
      fail(where + ".type", "unknown parameter type '" + type + "' (float, int, bool or trigger)");
    }
    ctl_->parameters.push_back(param);
  }

  // Resolves a clip reference to an index into ctl_->clips, adding the clip at its first use.
  // "run" names a clip of this file; "hero:run" is split at the first colon and the resolver is
  // given hero and run.
  int clipIndex(const std::string& ref, const std::string& where) {
    std::shared_ptr<const AnimationClip> clip;
    const size_t colon = ref.find(':');
    if (colon == std::string::npos) {
      clip = asset_.findClip(ref);
      if (!clip) fail(where, "unknown clip '" + ref + "' (not in this file's \"clips\")");
    } else {
      std::string err;
      // With an empty resolver every reference that has a colon fails. The resolver's own reason
      // is quoted when it gives one.
      clip = resolver_ ? resolver_(ref.substr(0, colon), ref.substr(colon + 1), err) : nullptr;
      if (!clip) fail(where, "clip '" + ref + "': " + (err.empty() ? "cannot be resolved" : err));
    }
    // Clips are compared by pointer, so states sharing a clip share its index, while two clips
    // with equal contents keep separate entries.
    for (size_t i = 0; i < ctl_->clips.size(); ++i)
      if (ctl_->clips[i] == clip) return static_cast<int>(i);
    ctl_->clips.push_back(clip);
    return static_cast<int>(ctl_->clips.size()) - 1;
  }

  int floatParameter(const json& j, const std::string& where) {
    const std::string name = string(j, where);
    const int p = ctl_->findParameter(name);
    if (p < 0) fail(where, "unknown parameter '" + name + "'");
    if (ctl_->parameters[p].type != AnimatorControllerParameterType::Float)
      fail(where, "parameter '" + name + "' must be a float");
    return p;
  }

  // A state may have a clip, a blend tree or neither; with neither, its clip and children keep the
  // defaults of AnimatorState. Duplicate names are caught by readLayer, which knows the states
  // already read.
  AnimatorState readState(const json& s, const std::string& where) {
    requireObject(s, where);
    allowKeys(s, where, {"name", "clip", "blendTree", "speed", "speedParameter"});
    AnimatorState st;
    st.name = requireString(s, "name", where);
    if (s.contains("clip") && s.contains("blendTree")) fail(where, "a state has a clip or a blendTree, not both");
    if (s.contains("clip")) st.clip = clipIndex(string(s["clip"], where + ".clip"), where + ".clip");
    if (s.contains("blendTree")) {
      const std::string bt = where + ".blendTree";
      const json& tree = requireObject(s["blendTree"], bt);
      allowKeys(tree, bt, {"parameter", "children"});
      if (!tree.contains("parameter")) fail(bt + ".parameter", "missing");
      st.blendParameter = floatParameter(tree["parameter"], bt + ".parameter");
      const json& children = requireArray(tree, "children", bt);
      if (children.empty()) fail(bt + ".children", "a blend tree needs at least one child");
      for (size_t i = 0; i < children.size(); ++i) {
        const std::string cw = at(bt + ".children", i);
        requireObject(children[i], cw);
        allowKeys(children[i], cw, {"clip", "threshold", "timeScale"});
        BlendTreeChild ch;
        ch.clip = clipIndex(requireString(children[i], "clip", cw), cw + ".clip");
        if (!children[i].contains("threshold")) fail(cw + ".threshold", "missing");
        ch.threshold = number(children[i]["threshold"], cw + ".threshold");
        ch.timeScale = numberOr(children[i], "timeScale", 1, cw);
        // Strict order gives neighbouring children a gap above zero: thresholds 0, 2, 2 fail at
        // the third child. The first child has nothing to be compared with.
        if (!st.children.empty() && !(ch.threshold > st.children.back().threshold))
          fail(cw + ".threshold", "thresholds must rise from child to child");
        st.children.push_back(ch);
      }
    }
    st.speed = numberOr(s, "speed", 1, where);
    if (s.contains("speedParameter")) st.speedParameter = floatParameter(s["speedParameter"], where + ".speedParameter");
    return st;
  }

  AnimatorCondition readCondition(const json& c, const std::string& where) {
    requireObject(c, where);
    allowKeys(c, where, {"parameter", "greater", "less", "equals", "notEquals", "is"});
    const std::string name = requireString(c, "parameter", where);
    AnimatorCondition cond;
    cond.parameter = ctl_->findParameter(name);
    if (cond.parameter < 0) fail(where + ".parameter", "unknown parameter '" + name + "'");
    const auto type = ctl_->parameters[cond.parameter].type;
    // allowKeys has left only "parameter" and test keys, and requireString has proved the first is
    // there, so the remainder counts the tests: a condition with "parameter" and "greater" has
    // size 2 and gives 1.
    const int tests = static_cast<int>(c.size()) - 1;
    if (tests > 1) fail(where, "one test per condition (greater, less, equals, notEquals or is)");
    using T = AnimatorControllerParameterType;
    using M = AnimatorConditionMode;
    if (type == T::Trigger) {
      if (tests != 0) fail(where, "a trigger condition names only the parameter");
      cond.mode = M::If;
    } else if (type == T::Bool) {
      if (tests == 1 && !c.contains("is")) fail(where, "a bool condition tests \"is\": true or false");
      // Leaving out "is" means true, and false gives IfNot; a value that is not a boolean fails in
      // boolOr.
      cond.mode = (!c.contains("is") || boolOr(c, "is", true, where)) ? M::If : M::IfNot;
    } else {
      // The intOnly flag keeps equality tests away from floats, where rounding could stop an exact
      // match.
      struct Test { const char* key; M mode; bool intOnly; };
      static constexpr Test kTests[] = {{"greater", M::Greater, false}, {"less", M::Less, false},
                                        {"equals", M::Equals, true}, {"notEquals", M::NotEqual, true}};
      bool found = false;
      for (const Test& t : kTests) {
        if (!c.contains(t.key)) continue;
        if (t.intOnly && type != T::Int) fail(where + "." + t.key, "float parameters test greater or less");
        cond.mode = t.mode;
        cond.threshold = number(c[t.key], where + "." + t.key);
        found = true;
      }
      // Reached with no test at all, and also with "is", which the key list allows but the table
      // lacks.
      if (!found)
        fail(where, std::string("a ") + (type == T::Int ? "int" : "float") + " condition needs " +
                        (type == T::Int ? "greater, less, equals or notEquals" : "greater or less"));
    }
    return cond;
  }

  // Both ends are resolved to state indices, so the layer must already hold all its states. The
  // lookup stays inside the layer: a transition cannot name a state of another one.
  AnimatorStateTransition readTransition(const AnimatorControllerLayer& layer, const json& t, const std::string& where) {
    requireObject(t, where);
    allowKeys(t, where, {"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
    AnimatorStateTransition tr;
    const std::string from = requireString(t, "from", where);
    // "Any" is matched before the state names, so a state called Any cannot be the source of a
    // transition. As a target the word gets no special treatment.
    if (from == "Any") {
      tr.from = AnimatorStateTransition::kAnyState;
    } else {
      tr.from = layer.findState(from);
      if (tr.from < 0) fail(where + ".from", "unknown state '" + from + "' (or \"Any\")");
    }
    const std::string to = requireString(t, "to", where);
    tr.to = layer.findState(to);
    if (tr.to < 0) fail(where + ".to", "unknown state '" + to + "'");
    if (t.contains("conditions")) {
      const json& cs = requireArray(t, "conditions", where);
      for (size_t i = 0; i < cs.size(); ++i) tr.conditions.push_back(readCondition(cs[i], at(where + ".conditions", i)));
    }
    if (t.contains("exitTime")) {
      // With an exit time ruled out, a transition from "Any" passes the check further down only if
      // it has a condition.
      if (tr.from == AnimatorStateTransition::kAnyState) fail(where + ".exitTime", "transitions from \"Any\" have no exit time");
      tr.hasExitTime = true;
      tr.exitTime = number(t["exitTime"], where + ".exitTime");
      if (tr.exitTime < 0) fail(where + ".exitTime", "must not be negative");
    }
    // With neither, the transition would fire every frame and the state could never settle.
    if (!tr.hasExitTime && tr.conditions.empty()) fail(where, "a transition needs conditions or an exitTime");
    tr.duration = numberOr(t, "duration", 0, where);
    if (tr.duration < 0) fail(where + ".duration", "must not be negative");
    tr.offset = numberOr(t, "offset", 0, where);
    tr.canTransitionToSelf = boolOr(t, "canTransitionToSelf", false, where);
    // An explicit false is accepted on other transitions, as it equals the default.
    if (tr.canTransitionToSelf && tr.from != AnimatorStateTransition::kAnyState)
      fail(where + ".canTransitionToSelf", "only transitions from \"Any\" take this");
    return tr;
  }

  // Reads a layer in dependency order: states first, then the default state and the transitions
  // that name them. The layer joins ctl_ only at the end, so ctl_->layers holds just the finished
  // layers meanwhile.
  void readLayer(const json& l, const std::string& where) {
    requireObject(l, where);
    allowKeys(l, where, {"name", "weight", "blending", "ikPass", "defaultState", "states", "transitions"});
    AnimatorControllerLayer layer;
    layer.name = requireString(l, "name", where);
    if (ctl_->findLayer(layer.name) >= 0) fail(where + ".name", "layer '" + layer.name + "' declared twice");
    // The list is empty only for the first layer, which defaults to full weight; later layers
    // default to 0 and need "weight" in the file to start with any other value.
    layer.defaultWeight = numberOr(l, "weight", ctl_->layers.empty() ? 1.0f : 0.0f, where);
    if (l.contains("blending")) {
      const std::string b = string(l["blending"], where + ".blending");
      if (b == "override") layer.blending = AnimatorLayerBlending::Override;
      else if (b == "additive") layer.blending = AnimatorLayerBlending::Additive;
      else fail(where + ".blending", "unknown blending '" + b + "' (override or additive)");
    }
    layer.ikPass = boolOr(l, "ikPass", false, where);
    const json& states = requireArray(l, "states", where);
    for (size_t i = 0; i < states.size(); ++i) {
      const std::string sw = at(where + ".states", i);
      AnimatorState st = readState(states[i], sw);
      if (layer.findState(st.name) >= 0) fail(sw + ".name", "state '" + st.name + "' declared twice in this layer");
      layer.states.push_back(std::move(st));
    }
    if (l.contains("defaultState")) {
      const std::string d = string(l["defaultState"], where + ".defaultState");
      // Without this key the layer keeps the default index that AnimatorControllerLayer starts
      // with.
      layer.defaultState = layer.findState(d);
      if (layer.defaultState < 0) fail(where + ".defaultState", "unknown state '" + d + "'");
    }
    if (l.contains("transitions")) {
      const json& ts = requireArray(l, "transitions", where);
      // Two lists keep each group's own order: Walk, Any 1, Idle, Any 2 in the file becomes Any 1,
      // Any 2, Walk, Idle.
      std::vector<AnimatorStateTransition> any, own;
      for (size_t i = 0; i < ts.size(); ++i) {
        AnimatorStateTransition tr = readTransition(layer, ts[i], at(where + ".transitions", i));
        (tr.from == AnimatorStateTransition::kAnyState ? any : own).push_back(std::move(tr));
      }
      // "Any" transitions are tried first, then the current state's, each group in file order.
      layer.transitions = std::move(any);
      layer.transitions.insert(layer.transitions.end(), own.begin(), own.end());
    }
    ctl_->layers.push_back(std::move(layer));
  }

  const AnimAsset& asset_;
  const AnimAssetLoader::ClipResolver& resolver_;
  std::shared_ptr<AnimatorController> ctl_;
};

}  // namespace

// Returns null with error set on failure; on success error is left untouched. Syntax faults come
// from parseJson and format faults from the FormatError caught below, and both are reported with
// the file name.
std::shared_ptr<AnimAsset> AnimAssetLoader::parse(std::string_view text, const std::string& file, const std::string& name,
                                                  const ClipResolver& resolver, std::string& error) {
  json root;
  if (auto failure = parseJson(text, root)) {
    error = failure->text(file);
    return nullptr;
  }
  auto asset = std::make_shared<AnimAsset>();
  asset->name = name;
  asset->file = file;
  try {
    requireObject(root, "(top)");
    allowKeys(root, "(top)", {"clips", "controller"});
    if (root.contains("clips")) {
      const json& clips = requireObject(root["clips"], "clips");
      for (auto it = clips.begin(); it != clips.end(); ++it)
        asset->clips[it.key()] = readClip(it.key(), it.value(), "clips." + it.key());
    }
    // Runs after the clip loop, as bare clip names are looked up in asset->clips. Without this key
    // the controller pointer stays null.
    if (root.contains("controller")) asset->controller = ControllerReader(*asset, resolver).read(root["controller"], "controller");
  } catch (const FormatError& e) {
    error = file + ": " + e.what();
    return nullptr;
  }
  return asset;
}

}  // namespace sl
