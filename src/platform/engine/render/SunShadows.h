#pragma once
// The sun's shadow maps for one view, and when each is drawn.
//
// In a level almost everything that casts a shadow stands still, so the map is drawn whole once
// for a region round the camera (the view slice's sphere a few metres wider) and kept until the
// camera's sphere leaves that region or a still caster comes, goes or moves. What moves (the
// cycle, the rider, a spinning pickup near them) is drawn into it every frame, over the patch
// of texels it covered the frame before, which is first cleared and filled again with the still
// casters that reach into it. Receivers make one lookup, as with a map drawn whole each frame.
//
// A scene that fits its map to its casters (the garage: small, the turntable turning) keeps one
// map drawn every frame with everything in it.
#include <cstdint>
#include <memory>

#include "platform/engine/render/Aabb.h"
#include "platform/engine/render/RenderScene.h"
#include "platform/engine/render/RendererConfig.h"
#include "platform/engine/render/ShadowFit.h"
#include "platform/engine/render/ShadowMap.h"

namespace sl {

class InstanceBuffer;
class ShaderProgram;
struct RenderStats;

// What a lit draw needs to look a shadow map up.
struct ShadowLookup {
  const ShadowMap* map = nullptr;  // null: this lookup is not made this view
  Matrix4x4 matrix = Matrix4x4::identity;  // world -> the map's texture space
  float texel = 0;                 // world metres per texel
};

class SunShadows {
 public:
  // The still map is this much wider than the view's sphere on every side (metres), and has
  // that many more texels, so it is as sharp as a map fitted each frame.
  static constexpr float kRegionMargin = 6.0f;

  explicit SunShadows(const RendererConfig& config) : config_(config) {}

  // Draws what this view needs of the maps (nothing when they still hold); false when the view
  // has no shadows. `depth` is the casters' program, `instances` the buffer to stream through.
  bool prepare(const RenderScene& scene, const ViewSetup& view, float aspect, const ShaderProgram& depth,
               InstanceBuffer& instances, RenderStats& stats);

  const ShadowLookup& still() const { return still_; }
  long stillRedraws() const { return stillRedraws_; }  // times the map was drawn whole for a region

 private:
  ShadowMap* map(std::unique_ptr<ShadowMap>& slot, int size);
  bool prepareOne(const RenderScene& scene, const ViewSetup& view, const ShadowView& shadowView,
                  const Aabb& level, const Aabb& casting, const ShaderProgram& depth, InstanceBuffer& instances,
                  RenderStats& stats);
  bool prepareSplit(const RenderScene& scene, const ViewSetup& view, const ShadowView& shadowView,
                    const ShaderProgram& depth, InstanceBuffer& instances, RenderStats& stats);
  // Draws the casters `wanted` picks (by item) that the fit's box holds into `target`, cleared
  // first when `clear` (within the scissor box, if one is on); `eye` picks their detail.
  template <typename Wanted>
  int drawCasters(const RenderScene& scene, const ViewSetup& view, const ShadowFit& fit, bool sliceOnly, bool clear,
                  const Vector3& eye,
                  ShadowMap& target, const ShaderProgram& depth, InstanceBuffer& instances, RenderStats& stats,
                  Wanted wanted);

  RendererConfig config_;
  std::unique_ptr<ShadowMap> stillMap_;
  bool refused_ = false;  // the driver refused a map: not asked again
  ShadowLookup still_;
  ShadowFit stillFit_;    // where the map was drawn for the region
  Vector3 stillEye_;      // the camera then: patches take the casters' detail it chose
  // Texels [x0, y0, x1, y1) the moving casters were drawn over last frame; empty: none.
  int dirty_[4] = {0, 0, 0, 0};

  // What the still map was drawn for; a frame asking for anything else draws it again.
  struct Drawn {
    bool valid = false;
    ShadowRegion region{};
    float radius = 0;
    Vector3 sun;
    int mask = 0;
    std::uint64_t casters = 0;  // hash of the still casters in it and the level's box
  } drawn_;
  long stillRedraws_ = 0;
};

}  // namespace sl
