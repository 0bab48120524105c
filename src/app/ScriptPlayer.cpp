#include "app/ScriptPlayer.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Screen.h"
#include "platform/services/log/Log.h"

namespace sl {

bool ScriptPlayer::applyDue(World& world, double unscaledTime) {
  // A small tolerance keeps an event at t = 0.1 in the frame that starts at 6/60 = 0.1.
  const double due = unscaledTime + 1e-9;
  const auto& events = script_.events();
  while (next_ < events.size() && events[next_].t <= due) {
    const ScriptEvent& e = events[next_++];
    InputState& input = Input::state();
    switch (e.kind) {
      case ScriptEvent::Kind::Key:
        if (e.flag) input.pressKey(e.code); else input.releaseKey(e.code);
        break;
      case ScriptEvent::Kind::Axis:
        input.setAxis(e.name, e.value);
        break;
      case ScriptEvent::Kind::Pointer: {
        // A finger never leaves the glass: scripted places off the screen land on its edge.
        const float x = std::clamp(e.x, 0.0f, static_cast<float>(Screen::width()));
        const float y = std::clamp(e.y, 0.0f, static_cast<float>(Screen::height()));
        input.pointer(e.code, static_cast<PointerPhase>(e.phase), x, y);
        break;
      }
      case ScriptEvent::Kind::Click:
        clickButton(world, e.name, e.line);
        break;
      case ScriptEvent::Kind::Pause:
        world.setApplicationPaused(e.flag);
        break;
      case ScriptEvent::Kind::Quit:
        return false;
    }
  }
  return true;
}

namespace {

// The object at a path from a root, inactive ones included (World::Find sees active objects
// only), so that a click on a hidden button is refused as inactive rather than reported missing.
GameObject* findIncludingInactive(World& world, const std::string& path) {
  const std::size_t slash = path.find('/');
  const std::string root = path.substr(0, slash);
  for (GameObject* r : world.roots()) {
    if (r->name() != root) continue;
    if (slash == std::string::npos) return r;
    if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace

bool clickButton(World& world, const std::string& target, int line) {
  Button* button = nullptr;
  if (target.starts_with('@')) {
    GameObject* object = world.Find("/" + target.substr(1));
    if (!object) object = world.Find(target.substr(1));
    if (!object) object = findIncludingInactive(world, target.substr(1));
    if (object) button = object->getComponent<Button>();
    if (!button) {
      Log::error(fmt::format("input line {}: click {}: no button at that path", line, target));
      return false;
    }
  } else {
    // The first usable button whose onClick calls the method, else the first that calls it.
    for (Button* candidate : world.FindObjectsOfType<Button>(true)) {
      if (!candidate->onClick.calls(target)) continue;
      if (!button) button = candidate;
      if (!candidate->refusal()) {
        button = candidate;
        break;
      }
    }
    if (!button) {
      Log::error(fmt::format("input line {}: click {}: no button calls that method", line, target));
      return false;
    }
  }
  if (const char* why = button->refusal()) {
    Log::error(fmt::format("input line {}: click {}: button {} is {}", line, target, button->gameObject().path(), why));
    return false;
  }
  return button->Press();
}

}  // namespace sl
