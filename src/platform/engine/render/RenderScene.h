#pragma once
// What the renderer draws, as plain data: the render system fills these from the scene's
// cameras, lights and mesh renderers each frame; the renderer knows nothing of scene objects.
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"

namespace sl {

class GpuMesh;

enum class ClearMode {
  Sky,         // the sky gradient
  SolidColor,  // the view's background colour
  DepthOnly,   // keep what earlier views drew, clear depth (overlay cameras)
  Nothing,     // keep colour and depth
};

// How a mesh has been moving, which decides the shadow map it casts into: still ones go into a
// map that is redrawn only when the view leaves its region, moving ones into a small map
// fitted to them every frame.
enum class Motion : unsigned char {
  Still,     // has not moved for a while
  Animated,  // moving without a rigid body (a spinning pickup)
  Body,      // moving on a rigid body (the cycle, the rider, a rag doll)
};

struct DrawItem {
  const GpuMesh* mesh = nullptr;           // never null when submitted; owned by the renderer
  Matrix4x4 model = Matrix4x4::identity;   // object -> world
  Color color = Color::white();            // display colour; a is the opacity (< 1: blended)
  Color emission = Color::black();         // light the surface gives off itself (a unused)
  bool lit = true;                         // false: flat colour, no sun or ambient (fog still)
  bool castShadows = true;                 // drawn into the sun's shadow map
  bool receiveShadows = true;              // darkened where the shadow map says so
  int layer = 0;                           // its object's layer, matched against a view's mask
  Motion motion = Motion::Still;           // see Motion
};

struct SunLight {
  bool enabled = false;                    // no sun: ambient light only
  Vector3 direction{0.4f, -0.8f, 0.45f};   // the way the light travels (world); normalised on use
  Color color{1.0f, 0.96f, 0.88f, 1.0f};   // display colour (a unused)
  float intensity = 1.0f;                  // multiplies the colour
  bool shadows = true;                     // cast shadows from the shadow map
  bool softShadows = true;                 // filtered over a few texels, else a crisp edge
  float shadowStrength = 0.85f;            // 0: shadows invisible .. 1: no sunlight in shadow
};

struct Environment {
  Color zenith{0.33f, 0.60f, 0.92f, 1};         // sky straight up
  Color horizon{0.80f, 0.89f, 0.96f, 1};        // sky at eye level; also the fog colour
  Color nadir{0.60f, 0.67f, 0.72f, 1};          // below the horizon, past the level's edge
  Color skyAmbient{0.62f, 0.74f, 0.90f, 1};     // light from above on faces the sun misses
  Color groundAmbient{0.50f, 0.46f, 0.40f, 1};  // light bounced up from the ground
  float ambientIntensity = 0.75f;               // scales both ambient colours
  float sunGlow = 0.35f;                        // brightness of the halo round the sun in the sky
  float sunSize = 2.5f;                         // degrees of the sun disc's radius in the sky; 0: none
  float clouds = 0.35f;                         // share of the sky under cloud, 0 (clear) .. 1 (overcast)
  Color cloudColor{1.0f, 1.0f, 1.0f, 1};        // display colour of the clouds' lit tops
  bool fog = true;                              // distance fog towards the horizon colour
  float fogStart = 45.0f;                       // metres from the camera where fog begins
  float fogEnd = 320.0f;                        // metres where only fog is seen
  bool fullResolution = false;                  // views at the frame's resolution whatever the render scale
  int shadowMapSize = 0;                        // texels a side, at most the setting's; 0: the setting's
  bool shadowFitCasters = false;                // the shadow map covers what casts shadows, not the whole scene
  bool planarShadows = false;                   // no shadow map: casters flattened onto y = planarShadowHeight
  float planarShadowHeight = 0.0f;              // metres: the level floor every shadow falls on
  Color planarShadowFloor = Color::white();     // display colour of that floor (its shade is worked out)
};

struct RenderScene {
  std::vector<DrawItem> items;  // every visible mesh this frame, any order
  SunLight sun;                 // the scene's directional light
  Environment environment;      // sky, ambient light and fog
};

struct ViewSetup {
  Vector3 position;                   // camera position, world
  Quaternion rotation;                // camera rotation, world (looks along its +Z)
  float fieldOfView = 60.0f;          // vertical, degrees
  float nearPlane = 0.3f;             // metres
  float farPlane = 1000.0f;           // metres
  float rect[4] = {0, 0, 1, 1};       // viewport x, y, width, height as fractions of the frame
  ClearMode clear = ClearMode::Sky;   // what is behind the scene
  Color background{0.19f, 0.30f, 0.47f, 1};  // for ClearMode::SolidColor
  bool orthographic = false;          // parallel projection; orthographicSize is half the height
  float orthographicSize = 5.0f;      // metres
  int cullingMask = -1;               // bit n: items on layer n are drawn (and cast shadows)
  bool shadows = true;                // false: no shadow pass, nothing shadowed in this view
  bool stillPicture = false;          // parallel views: what stands still comes from a kept picture (MapPicture)

  bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1) != 0; }
};

}  // namespace sl
