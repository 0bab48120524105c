/*
 * Queues input events as sources report them and turns them into a per-frame snapshot. The source
 * methods only append to pending_; beginFrame() clears the one-frame flags, applies deferred
 * events and then pending ones, and finally derives touch deltas and smoothed keyboard axes.
 * Releases that arrive in the same frame as their press go to deferred_ and are applied first in
 * the next frame. Readers work on the resulting state, so their answers stay the same until the
 * next beginFrame() or reset().
 */
#include "platform/engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "platform/services/log/Log.h"

namespace sl {
namespace {

// Code 0 means no key and is rejected. The limit matches the size of held_, down_ and up_, which
// are indexed by code.
bool validCode(int code) { return code > 0 && code < kKeyCodeLimit; }

// NaN and infinities become 0, because std::clamp would pass a NaN through and it would then sit
// in the axis's sources.
float clampAxis(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

InputAxis keyAxis(std::string name, KeyCode neg, KeyCode pos, KeyCode altNeg, KeyCode altPos) {
  InputAxis a;
  a.name = std::move(name);
  a.negative = toInt(neg);
  a.positive = toInt(pos);
  a.altNegative = toInt(altNeg);
  a.altPositive = toInt(altPos);
  return a;
}

InputAxis mouseAxis(std::string name, AxisKind kind) {
  InputAxis a;
  a.name = std::move(name);
  a.kind = kind;
  a.sensitivity = 0.1f;  // per pixel (or per wheel notch)
  // No magnitude is below 0, so combine() lets even the smallest mouse movement through.
  a.dead = 0;
  return a;
}

}  // namespace

const char* toString(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "Began";
}

// Matches exact lower-case names; "Down" or an empty string gives an empty result.
std::optional<PointerPhase> pointerPhaseFromName(std::string_view name) {
  if (name == "down") return PointerPhase::Down;
  if (name == "move") return PointerPhase::Move;
  if (name == "up") return PointerPhase::Up;
  if (name == "cancel") return PointerPhase::Cancel;
  return std::nullopt;
}

InputState::InputState() {
  axes_.push_back(keyAxis("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D));
  axes_.push_back(keyAxis("Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W));
  axes_.push_back(mouseAxis("Mouse X", AxisKind::MouseX));
  axes_.push_back(mouseAxis("Mouse Y", AxisKind::MouseY));
  axes_.push_back(mouseAxis("Mouse ScrollWheel", AxisKind::MouseWheel));
}

// ---- Sources ----

void InputState::pressKey(int code) {
  // Codes are checked before queueing because applyKeyDown() and applyKeyUp() index their arrays
  // without a check.
  if (validCode(code)) pending_.push_back({EventType::KeyDown, code});
}

void InputState::releaseKey(int code) {
  if (validCode(code)) pending_.push_back({EventType::KeyUp, code});
}

void InputState::mouseMoveTo(float x, float y) { pending_.push_back({EventType::MouseMove, 0, x, y}); }

void InputState::mouseButton(int button, bool down) {
  if (button < 0 || button > 6) return;
  // Mouse buttons share the key arrays: button 1 becomes code 324 and is then handled like a key.
  const int code = toInt(KeyCode::Mouse0) + button;
  pending_.push_back({down ? EventType::KeyDown : EventType::KeyUp, code});
}

void InputState::mouseScroll(float dx, float dy) { pending_.push_back({EventType::Scroll, 0, dx, dy}); }

void InputState::pointer(int id, PointerPhase phase, float x, float y, bool drivesMouse) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;  // no screen has such a place
  pending_.push_back({EventType::Pointer, id, x, y, phase, drivesMouse});
}

void InputState::cancelPointers() { pending_.push_back({EventType::CancelPointers}); }

void InputState::releaseAllKeys() { pending_.push_back({EventType::ReleaseKeys}); }

void InputState::setAxis(std::string_view name, float value) {
  // The clamped value travels in the event's x field, where applyAxisValue() picks it up.
  Event e{EventType::Axis, 0, clampAxis(value)};
  e.axis = std::string(name);
  pending_.push_back(std::move(e));
}

void InputState::setGamepadAxis(std::string_view name, float value) {
  Event e{EventType::Gamepad, 0, clampAxis(value)};
  e.axis = std::string(name);
  pending_.push_back(std::move(e));
}

// ---- Frame ----

void InputState::beginFrame(double dt) {
  ++frame_;
  dt_ = static_cast<float>(dt);
  down_.fill(false);
  up_.fill(false);
  // Finished touches stayed in the list for the frame that reported their end. They must go before
  // the index is rebuilt, since erasing shifts the positions of those behind them.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  touchIndex_.clear();
  for (std::size_t i = 0; i < touches_.size(); ++i) touchIndex_[touches_[i].fingerId] = i;
  // Runs parallel to touches_. New touches are appended and none are removed while events are
  // applied, so index i keeps meaning the same touch below.
  std::vector<Vector2> touchPrev;
  for (Touch& t : touches_) {
    touchPrev.push_back(t.position);
    t.phase = TouchPhase::Stationary;  // until an event below says otherwise
  }
  mousePrev_ = mouse_;
  scroll_ = Vector2{0, 0};

  // Deferred events come first because they are older than the pending ones. The list is taken
  // over before the loop, since apply() may defer new events into deferred_ for the next frame.
  std::vector<Event> events = std::move(deferred_);
  deferred_.clear();
  events.insert(events.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
  // Moving the elements out leaves their husks in the vector; without this they would be applied
  // again next frame.
  pending_.clear();
  for (const Event& e : events) apply(e);

  for (size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    t.deltaTime = dt_;
    if (t.phase == TouchPhase::Began || i >= touchPrev.size()) {
      t.deltaPosition = Vector2{0, 0};
      continue;
    }
    // The delta is the net movement over the frame: a finger that goes from x 10 to 30 and back to
    // 10 has delta 0 and stays Stationary.
    t.deltaPosition = Vector2{t.position.x - touchPrev[i].x, t.position.y - touchPrev[i].y};
    const bool moved = t.deltaPosition.x != 0 || t.deltaPosition.y != 0;
    // Only Stationary is promoted, so a touch that moved as it lifted still reads Ended or
    // Canceled.
    if (t.phase == TouchPhase::Stationary && moved) t.phase = TouchPhase::Moved;
  }
  // Runs after the events so that a key pressed this frame already counts: with sensitivity 3 and
  // dt 0.02, its axis reads 0.06 in the same frame.
  for (InputAxis& a : axes_)
    if (a.kind == AxisKind::Keys) a.step(keyRaw(a), dt_);
}

void InputState::apply(const Event& e) {
  switch (e.type) {
    case EventType::KeyDown: applyKeyDown(e.code); break;
    case EventType::KeyUp:
      // Seen down this frame: hold it for the frame and let it go at the next.
      if (down_[e.code]) deferred_.push_back(e);
      else applyKeyUp(e.code);
      break;
    case EventType::MouseMove: mouse_ = Vector2{e.x, e.y}; break;
    case EventType::Scroll: scroll_ = Vector2{scroll_.x + e.x, scroll_.y + e.y}; break;
    case EventType::Pointer: applyPointer(e); break;
    case EventType::CancelPointers:
      // Cancelling changes phases but adds nothing to touches_, so the loop's references stay
      // valid. A touch that began this frame has its cancel deferred by applyPointer().
      for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
          applyPointer({EventType::Pointer, t.fingerId, t.position.x, t.position.y, PointerPhase::Cancel, true});
      break;
    case EventType::ReleaseKeys:
      // Going through apply() keeps the one-frame rule: a key pressed this frame is released in
      // the next. Mouse and gamepad button codes lie in the same range and are released too.
      for (int code = 1; code < kKeyCodeLimit; ++code)
        if (held_[code]) apply({EventType::KeyUp, code});
      break;
    case EventType::Axis:
    case EventType::Gamepad: applyAxisValue(e); break;
  }
}

void InputState::applyKeyDown(int code) {
  if (held_[code]) return;  // key repeat
  held_[code] = true;
  down_[code] = true;
}

void InputState::applyKeyUp(int code) {
  // A release without a press leaves up_ alone, so wentUp() does not report it.
  if (!held_[code]) return;
  held_[code] = false;
  up_[code] = true;
}

// The pointer leads into touches_ and is good only until the vector grows; applyPointer() appends
// only when this returned null.
Touch* InputState::findTouch(int id) {
  const auto it = touchIndex_.find(id);
  return it == touchIndex_.end() ? nullptr : &touches_[it->second];
}

void InputState::applyPointer(const Event& e) {
  Touch* t = findTouch(e.code);
  const Vector2 pos{e.x, e.y};
  // Lifted touches stay in the list until the next beginFrame(), so finding an id does not mean
  // its finger is still down.
  const bool ended = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
  switch (e.phase) {
    case PointerPhase::Down:
      if (ended) {  // the same id lifted this frame: the new press starts next frame
        deferred_.push_back(e);
        return;
      }
      if (t) {  // a second down without an up: treat it as a move
        t->position = pos;
      } else {
        Touch n;
        n.fingerId = e.code;
        n.position = pos;
        n.phase = TouchPhase::Began;
        // The size before the push is the index the new touch will get.
        touchIndex_[n.fingerId] = touches_.size();
        touches_.push_back(n);
      }
      // While one pointer acts as the mouse, others are plain touches. When it lifts, a finger
      // already resting does not take over; that takes a Down event.
      if (e.drivesMouse && mousePointer_ < 0) {
        mousePointer_ = e.code;
        mouse_ = pos;
        applyKeyDown(toInt(KeyCode::Mouse0));
      }
      break;
    case PointerPhase::Move:
      if (!t || ended) return;
      t->position = pos;
      if (e.code == mousePointer_) mouse_ = pos;
      break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
      if (!t || ended) return;
      // The whole event waits, including its effect on the mouse. A tap by the mouse pointer thus
      // reads Began with Mouse0 down in one frame, then Ended with Mouse0 up in the next.
      if (t->phase == TouchPhase::Began) {  // a tap inside one frame: report the lift next frame
        deferred_.push_back(e);
        return;
      }
      t->position = pos;
      t->phase = e.phase == PointerPhase::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      if (e.code == mousePointer_) {
        mouse_ = pos;
        // Frees the role so that a later Down can claim it.
        mousePointer_ = -1;
        applyKeyUp(toInt(KeyCode::Mouse0));
      }
      break;
  }
}

void InputState::applyAxisValue(const Event& e) {
  // Setting an unknown name creates the axis, so hasAxis() turns true for it once beginFrame() has
  // applied the event.
  if (!findAxis(e.axis)) {  // a scripted axis of the game's own
    InputAxis a;
    a.name = e.axis;
    a.kind = AxisKind::Scripted;
    axes_.push_back(std::move(a));
  }
  // The two values are stored separately, so a stick returning to 0 does not wipe out a scripted
  // value.
  Sources& s = sources_[e.axis];
  (e.type == EventType::Axis ? s.scripted : s.gamepad) = e.x;
}

// Assigning a fresh object also drops game-defined axes and the list of reported names, and sets
// the frame count back to 0.
void InputState::reset() {
  *this = InputState();
}

// ---- Readers ----

const InputAxis* InputState::findAxis(std::string_view name) const {
  for (const InputAxis& a : axes_)
    if (a.name == name) return &a;
  return nullptr;
}

// Opposite keys held together cancel to 0. Unset key codes are 0, which held() answers with false.
float InputState::keyRaw(const InputAxis& a) const {
  const bool pos = held(a.positive) || held(a.altPositive);
  const bool neg = held(a.negative) || held(a.altNegative);
  return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
}

// For keyboard 0.3, gamepad -0.8 and scripted 0.5 the result is -0.8. The comparisons are strict,
// so on equal magnitude the keyboard wins over the gamepad and the gamepad over the script.
float InputState::combine(const InputAxis& a, float keyboardValue) const {
  float best = keyboardValue;
  if (auto it = sources_.find(a.name); it != sources_.end()) {
    if (std::fabs(it->second.gamepad) > std::fabs(best)) best = it->second.gamepad;
    if (std::fabs(it->second.scripted) > std::fabs(best)) best = it->second.scripted;
  }
  return std::fabs(best) < a.dead ? 0.0f : best;
}

float InputState::axis(std::string_view name) const {
  const InputAxis* a = findAxis(name);
  if (!a) {
    if (reportedUnknown_.insert(std::string(name)).second)
      Log::error("Input: no axis named \"" + std::string(name) + "\"");
    return 0;
  }
  switch (a->kind) {
    case AxisKind::Keys: return combine(*a, a->smoothed);
    // Mouse values are not limited to 1: a move of 25 pixels reads 2.5.
    case AxisKind::MouseX: return combine(*a, mouseDelta().x * a->sensitivity);
    case AxisKind::MouseY: return combine(*a, mouseDelta().y * a->sensitivity);
    case AxisKind::MouseWheel: return combine(*a, scroll_.y * a->sensitivity);
    case AxisKind::Scripted: return combine(*a, 0);
  }
  return 0;
}

float InputState::axisRaw(std::string_view name) const {
  const InputAxis* a = findAxis(name);
  if (a && a->kind == AxisKind::Keys) return combine(*a, keyRaw(*a));
  // Unknown names also end up here, so axis() reports them.
  return axis(name);  // mouse and scripted axes are not smoothed
}

bool InputState::hasAxis(std::string_view name) const { return findAxis(name) != nullptr; }

// The range check must come first, as it keeps the code within the array.
bool InputState::held(int code) const { return validCode(code) && held_[code]; }
bool InputState::wentDown(int code) const { return validCode(code) && down_[code]; }
bool InputState::wentUp(int code) const { return validCode(code) && up_[code]; }

bool InputState::anyKey() const { return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; }); }
bool InputState::anyKeyDown() const { return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }); }

// mousePrev_ is taken once per frame, so several moves within a frame add up.
Vector2 InputState::mouseDelta() const { return Vector2{mouse_.x - mousePrev_.x, mouse_.y - mousePrev_.y}; }

const Touch& InputState::touch(int index) const {
  // Static because a reference to it is returned. A reference to a real touch should not be kept
  // past the next beginFrame(), which may erase or move elements.
  static const Touch kNone{};
  if (index >= 0 && index < touchCount()) return touches_[index];
  Log::error("Input: touch index " + std::to_string(index) + " out of range (" + std::to_string(touchCount()) +
             " touches this frame)");
  return kNone;
}

}  // namespace sl
