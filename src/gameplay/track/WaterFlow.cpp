#include "gameplay/track/WaterFlow.h"

#include <cmath>
#include <numbers>

#include "gameplay/GameManager.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/scene/TypeBuilder.h"

namespace sl {

void WaterFlow::Start() { rest_ = transform().localPosition(); }

void WaterFlow::Update() {
  // Pausing leaves the time scale alone, so the water holds still by itself: a surface moving
  // under the pause panel would have the idle screen redrawn every frame.
  if (const GameManager* manager = GameManager::instance.get(); manager && manager->paused()) return;
  elapsed_ += Time::deltaTime();
  const float drift = wavelength > 0 ? std::fmod(elapsed_ * speed, wavelength) : 0.0f;
  const float rise = period > 0 ? swell * std::sin(2 * std::numbers::pi_v<float> * elapsed_ / period) : 0.0f;
  const Vector3 along = transform().localRotation() * Vector3::forward;
  transform().setLocalPosition(rest_ + along * drift + Vector3::up * rise);
}

void WaterFlow::reflect(TypeBuilder<WaterFlow>& t) {
  t.field("speed", &WaterFlow::speed)
      .field("wavelength", &WaterFlow::wavelength)
      .field("swell", &WaterFlow::swell)
      .field("period", &WaterFlow::period);
}

}  // namespace sl
