#pragma once
// The UI's GPU side: one shader that draws every UI quad, and a vertex batch that collects the
// frame's quads and draws them at its end, one call per run of quads sharing a texture.
//
// Every quad carries a small shape description that a fragment shader turns into coverage
// with a signed distance, so edges are antialiased at any scale or rotation without textures
// (one program for all of them, so the whole UI is one draw state):
//   RoundBox  a box with rounded corners; with a thickness only its outline (rings, frames)
//   Triangle  the triangle (-w,-h), (-w,h), (w,0): points along the quad's +x
//   Arc       a ring of the given thickness between two angles, with round ends
//   Texture   the bound texture's red channel as coverage (text)
// Shape coordinates are in the UI object's local units; the batch works out the pixel size of
// a unit from each quad's corners, so edges stay one pixel soft. A softness widens the edge
// into a blur (shadows). Needs the GL context current; the overlay pass's blending is used as
// it is.
#include <vector>

#include "platform/engine/math/Math.h"
#include "platform/engine/render/ShaderProgram.h"

namespace sl {

enum class UiShapeKind { RoundBox = 0, Triangle = 1, Arc = 2, Texture = 3 };

// One quad: four screen corners and what fills them.
struct UiQuad {
  Vector2 screen[4];            // pixels from the lower left: corners in order ll, ul, ur, lr
  Vector2 local[4];             // the same corners in shape space (shape centred on 0, 0)
  Vector2 uv[4];                // texture coordinates (Texture only)
  Color color;                  // straight (not premultiplied) colour and opacity
  UiShapeKind kind = UiShapeKind::RoundBox;
  Vector2 half;                 // shape half size in shape units
  float radius = 0;             // corner radius (RoundBox, Triangle) or ring radius (Arc)
  float thickness = 0;          // outline width, 0 for filled (RoundBox); ring width (Arc)
  float softness = 0;           // extra edge blur in shape units (0: crisp)
  float angle0 = 0, angle1 = 0; // Arc: from angle0 counter-clockwise to angle1, radians
};

class UiBatch {
 public:
  UiBatch();  // compiles the program and makes the buffers; see ok()
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }  // why the program failed to build

  void begin(int screenWidth, int screenHeight);  // starts collecting; no GL work
  void add(const UiQuad& quad, unsigned texture = 0);  // 0: no texture (shapes)
  // Whole quads collected earlier (a slice of vertices()), appended as they are.
  void addVertices(const float* vertices, std::size_t floats, unsigned texture);
  void end();                                     // draws what was collected, in order
  int drawCalls() const { return drawCalls_; }    // by the last end()
  // What was collected since begin(): interleaved vertices, six per quad (textures apart).
  const std::vector<float>& vertices() const { return vertices_; }

 private:
  struct Run {
    unsigned texture;  // 0: the white texel
    int first;         // first vertex
    int count;         // vertices
  };

  void extendRuns(unsigned texture, int quads);  // the next quads join the last run or start one

  ShaderProgram program_;
  std::string error_;
  unsigned vao_ = 0, vbo_ = 0, white_ = 0;
  std::vector<float> vertices_;  // interleaved, six vertices per quad
  std::vector<Run> runs_;        // consecutive quads with one texture
  int width_ = 1, height_ = 1;
  int drawCalls_ = 0;
};

}  // namespace sl
