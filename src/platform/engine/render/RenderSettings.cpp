/*
 * Hands a scene's sky, ambient, fog and shadow settings to the renderer and binds them to scene
 * data by name. RenderSystem::collect calls apply on a freshly reset Environment, and reflect ties
 * each field to its key. Range limits act on the copy alone, so the component keeps the values it
 * was given.
 */
#include "platform/engine/render/RenderSettings.h"

#include <algorithm>

#include "platform/engine/scene/Reflect.h"

namespace sl {

void RenderSettings::apply(Environment& e) const {
  e.zenith = skyZenith;
  e.horizon = skyHorizon;
  e.nadir = skyNadir;
  e.skyAmbient = ambientSky;
  e.groundAmbient = ambientGround;
  e.ambientIntensity = std::max(0.0f, ambientIntensity);
  e.sunGlow = std::max(0.0f, sunGlow);
  e.sunSize = std::clamp(sunSize, 0.0f, 20.0f);
  e.clouds = std::clamp(clouds, 0.0f, 1.0f);
  e.cloudColor = cloudColor;
  e.fog = fog;
  // Passed on as set: when the end is not past the start, Renderer::setLitUniforms treats fog as
  // off instead of dividing by the difference.
  e.fogStart = fogStart;
  e.fogEnd = fogEnd;
  e.fullResolution = fullResolution;
  // 0 passes the clamp and keeps its meaning of the configured size; -5 also becomes 0, and 10000
  // becomes 8192.
  e.shadowMapSize = std::clamp(shadowMapSize, 0, 8192);
  e.shadowFitCasters = shadowFitCasters;
  e.planarShadows = planarShadows;
  e.planarShadowHeight = planarShadowHeight;
  e.planarShadowFloor = planarShadowFloor;
}

void RenderSettings::reflect(TypeBuilder<RenderSettings>& t) {
  t.field("skyZenith", &RenderSettings::skyZenith)
      .field("skyHorizon", &RenderSettings::skyHorizon)
      .field("skyNadir", &RenderSettings::skyNadir)
      .field("ambientSky", &RenderSettings::ambientSky)
      .field("ambientGround", &RenderSettings::ambientGround)
      .field("ambientIntensity", &RenderSettings::ambientIntensity)
      .field("sunGlow", &RenderSettings::sunGlow)
      .field("sunSize", &RenderSettings::sunSize)
      .field("clouds", &RenderSettings::clouds)
      .field("cloudColor", &RenderSettings::cloudColor)
      .field("fog", &RenderSettings::fog)
      .field("fogStart", &RenderSettings::fogStart)
      .field("fogEnd", &RenderSettings::fogEnd)
      .field("fullResolution", &RenderSettings::fullResolution)
      .field("shadowMapSize", &RenderSettings::shadowMapSize)
      .field("shadowFitCasters", &RenderSettings::shadowFitCasters)
      .field("planarShadows", &RenderSettings::planarShadows)
      .field("planarShadowHeight", &RenderSettings::planarShadowHeight)
      .field("planarShadowFloor", &RenderSettings::planarShadowFloor);
}

}  // namespace sl
