#pragma once
// The sun's depth map (RAII): a depth texture set up for hardware comparison, so each lookup
// in the lit shader returns a filtered 0..1 visibility instead of a raw depth.
namespace sl {

class ShadowMap {
 public:
  explicit ShadowMap(int size);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool ok() const { return fbo_ != 0; }
  int size() const { return size_; }     // texels per side
  // Framebuffer and viewport; depth cleared unless `clear` is false (within the scissor box when
  // the scissor test is on).
  void bindForDrawing(bool clear = true);
  void bindTexture(int unit) const;      // for sampling as a sampler2DShadow

 private:
  int size_ = 0;
  unsigned texture_ = 0;
  unsigned fbo_ = 0;
};

}  // namespace sl
