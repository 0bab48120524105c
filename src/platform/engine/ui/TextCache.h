#pragma once
// Text rasterised by SDL2_ttf (DejaVu Sans, Book and Bold) into GL textures, one per distinct
// string, pixel size, weight, wrap width and line alignment. Textures not drawn for a while are
// dropped (see endFrame), so a timer that changes every second costs one upload per second.
// Needs the GL context current.
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace sl {

enum class LineAlign { Left, Center, Right };

struct TextTexture {
  unsigned texture = 0;  // the glyphs' coverage, one byte a texel (red), cropped to their ink
  int width = 0;         // pixels of the whole text box (lines at full height), for placing it
  int height = 0;
  int inkX = 0, inkY = 0;           // where the texture lies in the box, from its top left
  int inkWidth = 0, inkHeight = 0;  // the texture's size
};

class TextCache {
 public:
  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr int kKeepFrames = 120;  // frames a texture stays cached without being drawn

  TextCache();
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture for `text` at `pixelSize`, lines wrapped at `wrapWidth` pixels (0: only at
  // "\n"); null when the text is empty or cannot be drawn (the reason is logged once).
  const TextTexture* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, LineAlign align);
  // Width and height `text` would take without wrapping; {0, 0} when it cannot be measured.
  std::pair<int, int> measure(const std::string& text, int pixelSize, bool bold);
  void endFrame();  // ages the entries and frees the ones unused for kKeepFrames frames
  // Frees every texture and closes every font: a new scene rasterises what it draws, and the
  // old scene's texts (and their font sizes) are not held for two seconds on top of it.
  void clear();
  std::size_t size() const { return entries_.size(); }
  long made() const { return made_; }  // textures rasterised so far
  // A texture side of at least `pixels` that is not a power of two (see get()).
  static int offPowerOfTwo(int pixels);

 private:
  using Key = std::tuple<std::string, int, bool, int, int>;  // text, size, bold, wrap, align
  struct Entry {
    TextTexture tex;
    long lastUsed = 0;  // frame it was last asked for
  };
  TTF_Font* font(int pixelSize, bool bold);

  std::map<Key, Entry> entries_;
  // One open font per weight, set to the size last asked for: a font opened per size costs
  // its own face and shaping tables (tens of kilobytes each, a dozen sizes in the menu).
  struct Face {
    TTF_Font* font = nullptr;  // owned
    int pixelSize = 0;         // the size it is set to
    bool tried = false;        // opened, or failed to (a failure is not retried every frame)
  };
  Face faces_[2];  // regular, bold
  long frame_ = 0;
  long made_ = 0;             // textures rasterised so far
  bool ttfReady_ = false;     // TTF_Init succeeded (and TTF_Quit is owed)
  bool reported_ = false;     // a font problem was logged already
};

}  // namespace sl
