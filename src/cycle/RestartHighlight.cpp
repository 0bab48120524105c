/*
 * Start records the button's colour and scale, Update pulses both from those records while the
 * cycle is crashed, and restore puts them back once when the crash is over.
 */
#include "cycle/RestartHighlight.h"

#include <cmath>

#include "cycle/bicycle_code.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/scene/TypeBuilder.h"
#include "platform/engine/ui/Graphic.h"

namespace sl {

void RestartHighlight::Start() {
  image_ = getComponent<Graphic>();
  if (Graphic* g = image_.get()) normal_ = g->color;
  normalScale_ = transform().localScale();
}

void RestartHighlight::Update() {
  if (!bike_)
    if (GameObject* player = World::current()->FindWithTag("Player")) bike_ = player->getComponent<bicycle_code>();
  const bicycle_code* bike = bike_.get();
  // A missing cycle counts as not crashed, so a highlight left over from a removed cycle is
  // cleared too. The flag limits the reset to one frame, leaving the look to others afterwards.
  if (!bike || !bike->crashed) {
    if (highlighted_) restore();
    return;
  }
  highlighted_ = true;
  // 0 .. 1 .. 0 once per pulse, in real time: a slowed or paused game still shows it.
  constexpr float kTwoPi = 6.2831853f;
  // At 1.5 pulses per second a pulse lasts 2/3 s: the value is 0 at its start and 1 after 1/3 s.
  const float pulse = 0.5f - 0.5f * std::cos(Time::unscaledTime() * pulsesPerSecond * kTwoPi);
  if (Graphic* g = image_.get()) g->color = Color::Lerp(normal_, highlight, 0.45f + 0.55f * pulse);
  // Scaling from the recorded size keeps the growth from adding up frame by frame; the default
  // peak is 1.15 times that size.
  transform().setLocalScale(normalScale_ * (1 + grow * pulse));
}

void RestartHighlight::restore() {
  highlighted_ = false;
  if (Graphic* g = image_.get()) g->color = normal_;
  transform().setLocalScale(normalScale_);
}

void RestartHighlight::reflect(TypeBuilder<RestartHighlight>& t) {
  t.field("highlight", &RestartHighlight::highlight)
      .field("pulsesPerSecond", &RestartHighlight::pulsesPerSecond)
      .field("grow", &RestartHighlight::grow);
}

}  // namespace sl
