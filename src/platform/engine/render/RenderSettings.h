#pragma once
// The scene's sky, ambient light and fog. The first enabled RenderSettings on an active object
// applies; without one the defaults (Environment's) give a clear midday look.
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/RenderScene.h"

namespace sl {

template <class T>
class TypeBuilder;

class RenderSettings : public Behaviour {
 public:
  Color skyZenith = Environment{}.zenith;          // sky straight up
  Color skyHorizon = Environment{}.horizon;        // sky at eye level; distant fog takes this colour
  Color skyNadir = Environment{}.nadir;            // below the horizon, past the level's edge
  Color ambientSky = Environment{}.skyAmbient;     // light from above on faces the sun misses
  Color ambientGround = Environment{}.groundAmbient;  // light bounced up from the ground
  float ambientIntensity = Environment{}.ambientIntensity;  // scales both ambient colours, >= 0
  float sunGlow = Environment{}.sunGlow;           // halo round the sun in the sky, >= 0
  float sunSize = Environment{}.sunSize;           // degrees of the sun disc's radius, 0..20 (0: no disc)
  float clouds = Environment{}.clouds;             // share of the sky under cloud, 0..1
  Color cloudColor = Environment{}.cloudColor;     // the clouds' lit tops; their undersides are greyer
  bool fog = Environment{}.fog;                    // distance fog towards the horizon colour
  float fogStart = Environment{}.fogStart;         // metres where fog begins
  float fogEnd = Environment{}.fogEnd;             // metres where only fog is seen
  // Draw this scene's views at the window's full resolution whatever "render.scale" says. Below
  // scale 1 the window has no depth buffer, so such views get a full-size buffer of their own
  // (colour and depth) and a 1:1 copy: more memory than the scaled buffer.
  bool fullResolution = Environment{}.fullResolution;
  // A small subject in a large room (the garage's turntable): the shadow map covers only what
  // casts shadows, so a smaller map (texels a side; 0: "render.shadow_map"'s, which also caps
  // it) keeps thin parts' shadows.
  int shadowMapSize = Environment{}.shadowMapSize;
  bool shadowFitCasters = Environment{}.shadowFitCasters;
  // Every shadow falls on one level floor of one colour (the garage's turntable): casters are
  // drawn flattened onto the plane y = planarShadowHeight in that floor's shade instead of
  // through a shadow map, which spares the map and two of the driver's programs.
  bool planarShadows = Environment{}.planarShadows;
  float planarShadowHeight = Environment{}.planarShadowHeight;
  Color planarShadowFloor = Environment{}.planarShadowFloor;

  void apply(Environment& environment) const;    // copies these values into the renderer's form
  static void reflect(TypeBuilder<RenderSettings>& t);
};

}  // namespace sl
