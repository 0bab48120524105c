#pragma once
// Small components the scene tests load, dump and call.
#include <string>
#include <vector>

#include "platform/engine/core/Core.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/engine/scene/CallList.h"

namespace sl::test {

enum class Mode { Idle, Spin, Wobble };

// Holds a field of every kind; remembers what it saw in Awake.
class Spinner : public Behaviour {
 public:
  float speed = 5;                  // degrees per second
  bool clockwise = false;           // spin direction
  int laps = 0;                     // counter
  std::string label;                // free text
  Vector3 axis{0, 1, 0};            // spin axis
  Quaternion tilt;                  // extra rotation
  Color tint;                       // colour
  Mode mode = Mode::Idle;           // enum by name
  AnimationCurve curve;             // keyed values
  std::vector<float> timers;        // list of numbers
  Ref<GameObject> target;           // an object
  Ref<Transform> pivot;             // a transform
  Ref<Spinner> partner;             // a component
  std::vector<Ref<GameObject>> marks;  // list of refs
  CallList onLap;                   // persistent calls

  float speedAtAwake = -1;          // speed when Awake ran (fields are set before)
  bool targetAtAwake = false;       // target resolved when Awake ran
  static inline int awakeCount = 0; // every Awake of every Spinner

  void Awake() override {
    speedAtAwake = speed;
    targetAtAwake = static_cast<bool>(target);
    ++awakeCount;
  }

  static void reflect(TypeBuilder<Spinner>& t) {
    t.field("speed", &Spinner::speed)
        .field("clockwise", &Spinner::clockwise)
        .field("laps", &Spinner::laps)
        .field("label", &Spinner::label)
        .field("axis", &Spinner::axis)
        .field("tilt", &Spinner::tilt)
        .field("tint", &Spinner::tint)
        .field("mode", &Spinner::mode, {{"Idle", Mode::Idle}, {"Spin", Mode::Spin}, {"Wobble", Mode::Wobble}})
        .field("curve", &Spinner::curve)
        .field("timers", &Spinner::timers)
        .field("target", &Spinner::target)
        .field("pivot", &Spinner::pivot)
        .field("partner", &Spinner::partner)
        .field("marks", &Spinner::marks)
        .field("onLap", &Spinner::onLap);
  }
};

// Inherits Spinner's fields and adds one.
class FastSpinner : public Spinner {
 public:
  float boost = 2;  // speed multiplier
  static void reflect(TypeBuilder<FastSpinner>& t) { t.inherit<Spinner>().field("boost", &FastSpinner::boost); }
};

// Methods data can call, with every argument kind.
class Tally : public Behaviour {
 public:
  int total = 0;            // sum of Add calls
  float scale = 1;          // last Scale
  bool flag = false;        // last Flag
  std::string said;         // last Say
  int pings = 0;            // Ping calls

  void Add(int n) { total += n; }
  void Scale(float s) { scale = s; }
  void Flag(bool b) { flag = b; }
  void Say(const std::string& s) { said = s; }
  void Ping() { ++pings; }

  static void reflect(TypeBuilder<Tally>& t) {
    t.field("total", &Tally::total)
        .method("Add", &Tally::Add)
        .method("Scale", &Tally::Scale)
        .method("Flag", &Tally::Flag)
        .method("Say", &Tally::Say)
        .method("Ping", &Tally::Ping);
  }
};

// A plain component (no enabled switch).
class Box : public Component {
 public:
  Vector3 size{1, 1, 1};  // edge lengths
  static void reflect(TypeBuilder<Box>& t) { t.field("size", &Box::size); }
};

// A registry with the engine's and the tests' types.
TypeRegistry& testRegistry();

}  // namespace sl::test
