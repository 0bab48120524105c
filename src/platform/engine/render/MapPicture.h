#pragma once
// A top-down picture of what stands still around a map view (the minimap), drawn once and
// reused: each frame the view shows the picture on a square under it and draws only what moves
// over it, instead of the whole level below it again.
//
// The picture covers a square round the view's centre, wide enough for the view turned any way
// plus a margin, at a little more than the view's own pixels per metre. It is drawn again only
// when the view's centre leaves the margin, the view's size, height or layers change, or what
// stands still in it changed (its meshes, poses, colours or the light: a checkpoint switched
// off, the rider coming to rest).
//
//   if (picture.stale(scene, view, aspect, heightPixels)) {
//     picture.bindForDrawing();  // its own buffer, viewport = all of it
//     ...draw the still items of picture.stillScene(scene, view) with picture.pictureView(view)
//   }
//   ...bind the view's buffer and viewport
//   picture.draw(view, viewProjection);  // the picture and its depth
//   ...draw the moving items (movingScene) over it
#include <cstdint>

#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/render/RenderScene.h"
#include "platform/engine/render/ShaderProgram.h"

namespace sl {

class MapPicture {
 public:
  MapPicture() = default;
  ~MapPicture();
  MapPicture(const MapPicture&) = delete;
  MapPicture& operator=(const MapPicture&) = delete;

  // Whether `view` can be drawn from a picture: parallel, looking straight down (turned about
  // the vertical any way).
  static bool fits(const ViewSetup& view);
  // Whether the picture must be drawn (again) before `view` can show it; it then takes the
  // region and contents it will be drawn with. `heightPixels`: the view's height on screen.
  bool stale(const RenderScene& scene, const ViewSetup& view, float aspect, int heightPixels);
  // The straight-down parallel view of the picture's square, at the view's height.
  ViewSetup pictureView(const ViewSetup& view) const;
  // The items of `scene` the picture holds (still, on the view's layers) and what the view
  // draws over it each frame (the rest on its layers). The picture's scene has no fog: the
  // fog of a parallel view would be centred on the picture's middle, not on the view's.
  static RenderScene stillScene(const RenderScene& scene, const ViewSetup& view);
  static RenderScene movingScene(const RenderScene& scene, const ViewSetup& view);

  bool bindForDrawing();  // false when its buffer cannot be made (then nothing is shown)
  // Shows the picture in `view` (its buffer and viewport bound): a square on the ground seen
  // through `viewProjection`, its texels as they are, writing the still level's depth. False
  // (nothing drawn) without a picture or when its program cannot be built.
  bool draw(const ViewSetup& view, const Matrix4x4& viewProjection);

  bool valid() const { return valid_; }  // drawn for the region it holds
  int size() const { return size_; }  // texels a side, 0 before the first drawing
  long redraws() const { return redraws_; }

 private:
  void release();
  bool makeStorage(int size);

  // The region drawn: the square's centre and half side (metres), the camera's height.
  float centreX_ = 0, centreZ_ = 0, half_ = 0, height_ = 0;
  float near_ = 0, far_ = 0;
  int size_ = 0;
  int mask_ = 0;
  std::uint64_t contents_ = 0;
  bool valid_ = false;
  long redraws_ = 0;

  unsigned texture_ = 0, depth_ = 0, fbo_ = 0, vao_ = 0;
  ShaderProgram program_;
  bool programTried_ = false;
};

}  // namespace sl
