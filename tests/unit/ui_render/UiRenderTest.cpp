// A sample pause panel drawn by the UI renderer over a plain frame on Mesa's software
// rasteriser, then checked where the layout puts each part. The frame is saved as
// build/default/ui_panel.png to look at.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/core/World.h"
#include "platform/engine/ui/UI.h"
#include "platform/engine/ui/UiRenderer.h"
#include "render/RenderTestWindow.h"

namespace sl {
namespace {

// at() and whitePixels divide canvas units by a literal 3 to get pixels, so a new frame size has
// to keep that scale or change them too.
constexpr int kWidth = 640, kHeight = 360;  // a third of the 1920x1080 reference

// GoogleTest builds a new fixture for each test, so a test starts with an empty world and a UI
// renderer that has kept nothing. Tests build objects with rect, image and label, then call draw
// and read pixels back from the returned image.
class UiRenderTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so tests may use the rig and ui
  // without checking them again. The rig comes first because the UI renderer needs its graphics
  // context.
  void SetUp() override {
    ASSERT_TRUE(rig.ready());
    ui = std::make_unique<UiRenderer>();
    ASSERT_TRUE(ui->ok()) << ui->error();
  }
  // The screen size is static and outlives the fixture, so it is put back for whatever test runs
  // next in the same process.
  void TearDown() override { Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

  // A null parent makes a root object, which is how the canvases are made. Positions and sizes are
  // in canvas units, with y up.
  GameObject* rect(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* go = world.createObject(name, parent ? &parent->transform() : nullptr);
    auto* rt = go->addComponent<RectTransform>();
    rt->setAnchoredPosition(at);
    rt->setSizeDelta(size);
    return go;
  }
  // Returns the component so that a caller can set further fields, such as cornerRadius, shadow or
  // icon, on the same line.
  UiImage* image(GameObject* go, Color color, ImageShape shape = ImageShape::Rounded) {
    auto* img = go->addComponent<UiImage>();
    img->color = color;
    img->shape = shape;
    return img;
  }
  Text* label(GameObject* parent, const std::string& text, int size) {
    GameObject* go = rect(parent->name() + "Label", parent, {0, 0}, {0, 0});
    auto* rt = go->getComponent<RectTransform>();
    // With the anchors on the parent's opposite corners, the zero size passed to rect means no
    // margin: the text box stretches over the whole parent.
    rt->setAnchors({0, 0}, {1, 1});
    auto* t = go->addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    return t;
  }

  // The frame: a dark background, then the canvases (by `with`, or the fixture's renderer).
  Image draw(UiRenderer* with = nullptr) {
    ViewSetup view;
    view.clear = ClearMode::SolidColor;
    view.background = Color{0.1f, 0.1f, 0.1f};
    rig.renderer->beginFrame();
    rig.renderer->drawView(RenderScene{}, view);
    // The UI goes on top of the finished view, so this has to come after drawView and before
    // endFrame. The image is read back once the frame has ended.
    rig.renderer->beginOverlay();
    (with ? with : ui.get())->draw(world, kWidth, kHeight);
    rig.renderer->endFrame();
    return rig.renderer->lastFrame();
  }

  // Members are destroyed in reverse order, so with the rig declared first its context still
  // exists while ui releases its graphics resources.
  test::RenderRig rig{kWidth, kHeight};
  std::unique_ptr<UiRenderer> ui;
  World world;
};

// Pixel at canvas-unit point (x, y) from the canvas centre (y up), for the 1/3 scale frame.
Rgba8 at(const Image& frame, float x, float y) {
  // y is subtracted because image rows run downwards. For example (-400, 0) gives column 320 -
  // 133.3, cut to 186, and row 180. Keep x in [-960, 960) and y in (-540, 540], or the pixel falls
  // outside the frame.
  const int px = static_cast<int>(kWidth / 2 + x / 3), py = static_cast<int>(kHeight / 2 - y / 3);
  return frame.at(px, py);
}

// Compares red, green and blue but not alpha. The wanted channel is rounded to a byte first, so
// 0.1 becomes 26 and passes for 20 to 32 at the default tolerance.
bool near(Rgba8 c, Color want, int tolerance = 6) {
  auto ch = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  return std::abs(c.r - ch(want.r)) <= tolerance && std::abs(c.g - ch(want.g)) <= tolerance &&
         std::abs(c.b - ch(want.b)) <= tolerance;
}

// Bright, nearly grey pixels (white glyphs) inside a canvas-unit box.
int whitePixels(const Image& frame, float x0, float y0, float x1, float y1) {
  // The top edge y1 gives the first row, since rows run downwards. The start is cut down and the
  // end is compared as a fraction, so pixels partly inside the box count: x from -400 to 400
  // covers columns 186 to 453.
  int n = 0;
  for (int py = static_cast<int>(kHeight / 2 - y1 / 3); py < kHeight / 2 - y0 / 3; ++py)
    for (int px = static_cast<int>(kWidth / 2 + x0 / 3); px < kWidth / 2 + x1 / 3; ++px) {
      // All three channels must pass 200, which leaves out the coloured faces and the darker part
      // of smoothed glyph edges.
      const Rgba8 c = frame.at(px, py);
      n += (c.r > 200 && c.g > 200 && c.b > 200) ? 1 : 0;
    }
  return n;
}

TEST_F(UiRenderTest, APausePanelShowsItsButtonsTextAndIconsWhereTheLayoutPutsThem) {
  const Color panelColor = Color::rgb(38, 50, 72), green = Color::rgb(46, 184, 92), blue = Color::rgb(52, 120, 230);
  GameObject* canvas = rect("Canvas", nullptr, {0, 0}, {0, 0});
  canvas->addComponent<Canvas>();
  GameObject* panel = rect("PausePanel", canvas, {0, 0}, {900, 700});
  image(panel, panelColor)->cornerRadius = 40;
  panel->getComponent<UiImage>()->shadow = true;
  GameObject* title = rect("Title", panel, {0, 230}, {800, 120});
  label(title, "PAUSED", 96);
  GameObject* resume = rect("Resume", panel, {-200, -150}, {320, 140});
  // Half the button's height of 140, so its ends are full half circles.
  image(resume, green)->cornerRadius = 70;
  resume->addComponent<Button>();
  GameObject* play = rect("PlayIcon", resume, {0, 0}, {90, 90});
  image(play, Color::white())->icon = UiIcon::Play;
  GameObject* home = rect("Home", panel, {200, -150}, {320, 140});
  image(home, blue)->cornerRadius = 70;
  home->addComponent<Button>()->interactable = false;
  GameObject* homeIcon = rect("HomeIcon", home, {0, 0}, {90, 90});
  image(homeIcon, Color::white())->icon = UiIcon::Home;
  GameObject* coin = rect("Coin", panel, {-340, 260}, {80, 80});
  image(coin, Color::rgb(250, 200, 40))->icon = UiIcon::Coin;
  // Nothing steps the world in this test, so LateUpdate is called by hand. It must follow the
  // interactable change above, or the home button would be drawn without its disabled look.
  for (Button* b : world.FindObjectsOfType<Button>()) b->LateUpdate();  // apply the looks

  const Image frame = draw();
  ASSERT_EQ(frame.width, kWidth);
  // Saved before the colour checks, so there is a picture to look at when one of them fails.
  frame.savePNG(SL_BINARY_DIR "/ui_panel.png");

  EXPECT_TRUE(near(at(frame, 800, 450), Color(0.1f, 0.1f, 0.1f))) << "background outside the panel";
  EXPECT_TRUE(near(at(frame, -400, 0), panelColor)) << "panel face";
  // The button spans x from -360 to -40 and its icon from -245 to -155, so -330 hits bare button
  // face.
  EXPECT_TRUE(near(at(frame, -330, -150), green)) << "resume button, left of its icon";
  // Blue (52, 120, 230) darkens to about (41, 94, 179), and half of that over the panel (38, 50,
  // 72) gives about (39, 72, 126). The factors here must match the button's disabled colour.
  const Color disabled = blue * Color(0.78f, 0.78f, 0.78f, 0.5f);  // tinted, then half see-through
  EXPECT_TRUE(near(at(frame, 330, -150), Color::Lerp(panelColor, disabled.withAlpha(1), 0.5f)))
      << "a disabled button is dimmed over the panel";
  EXPECT_TRUE(near(at(frame, -200, -150), Color::white(), 20)) << "play icon in the button's middle";
  // The button's top edge is at -150 + 70 = -80, so this point is 30 units above it.
  EXPECT_TRUE(near(at(frame, -200, -50), panelColor)) << "above the button is panel again";
  // Rounded corners: the panel's very corner shows the background (or its shadow), not the face.
  EXPECT_FALSE(near(at(frame, -447, 347), panelColor)) << "rounded panel corner";

  // The same box as the title's rect: 230 plus and minus 60 high, 400 to each side.
  const int titleInk = whitePixels(frame, -400, 170, 400, 290);
  EXPECT_GT(titleInk, 300) << "the title's glyphs";
  // The box is about 267 by 40 pixels, so this limit of 5200 is roughly half its area.
  EXPECT_LT(titleInk, 40 * 260 / 2) << "glyphs, not a filled box";
  EXPECT_EQ(whitePixels(frame, -440, -40, 440, 20), 0) << "nothing white between title and buttons";
}

TEST_F(UiRenderTest, InactiveObjectsAndTransparentGroupsAreNotDrawn) {
  GameObject* canvas = rect("Canvas", nullptr, {0, 0}, {0, 0});
  canvas->addComponent<Canvas>();
  GameObject* a = rect("A", canvas, {-300, 0}, {300, 300});
  image(a, Color::rgb(255, 0, 0), ImageShape::Solid);
  GameObject* b = rect("B", canvas, {300, 0}, {300, 300});
  image(b, Color::rgb(0, 0, 255), ImageShape::Circle);
  b->addComponent<CanvasGroup>()->alpha = 0;
  GameObject* c = rect("C", canvas, {0, 0}, {100, 100});
  image(c, Color::white(), ImageShape::Solid);
  // C is white and sits on the centre pixel checked below, so drawing it by mistake would show at
  // once.
  c->SetActive(false);
  const Image frame = draw();
  EXPECT_TRUE(near(at(frame, -300, 0), Color::rgb(255, 0, 0)));
  EXPECT_TRUE(near(at(frame, 300, 0), Color(0.1f, 0.1f, 0.1f)));
  EXPECT_TRUE(near(at(frame, 0, 0), Color(0.1f, 0.1f, 0.1f)));
  EXPECT_LE(ui->drawCalls(), 1) << "shapes share one batch";
}

// The signature prepare writes is what decides whether a frame is drawn again, so everything
// that shows must be in it: a text's content (its texture's name may be reused), colours, what
// is active. The same UI gives the same signature.
TEST_F(UiRenderTest, ThePreparedSignatureChangesWithWhatTheUiShows) {
  GameObject* canvas = rect("Canvas", nullptr, {0, 0}, {0, 0});
  canvas->addComponent<Canvas>();
  GameObject* box = rect("Timer", canvas, {0, 300}, {300, 120});
  UiImage* face = image(box, Color::rgb(40, 50, 70));
  Text* timer = label(box, "2:56", 60);
  // Starts from an empty signature on each call, so two results can be compared directly.
  // drawPrepared completes the prepared frame before the next prepare.
  auto signature = [&] {
    FrameSignature s;
    ui->prepare(world, kWidth, kHeight, &s);
    ui->drawPrepared();
    return s;
  };
  const FrameSignature first = signature();
  EXPECT_TRUE(signature() == first) << "unchanged";
  const struct {
    const char* change;
    std::function<void()> apply;
  } cases[] = {
      {"the text", [&] { timer->text = "2:55"; }},
      {"the text's weight", [&] { timer->bold = false; }},
      {"an image's colour", [&] { face->color = Color::rgb(40, 50, 71); }},
      {"an object hidden", [&] { box->SetActive(false); }},
  };
  // Changes pile up from case to case, so the signature is taken again before each one and a
  // difference comes from that case alone. Hiding the box stays last, since it would hide the
  // effect of the other changes.
  for (const auto& c : cases) {
    const FrameSignature before = signature();
    c.apply();
    EXPECT_FALSE(signature() == before) << c.change;
  }
}

// Each graphic's quads are kept from the last frame while its inputs stay the same. After any
// change the frame must be what a renderer meeting the UI for the first time draws.
TEST_F(UiRenderTest, KeptQuadsDrawWhatAFreshRendererDraws) {
  GameObject* canvas = rect("Canvas", nullptr, {0, 0}, {0, 0});
  canvas->addComponent<Canvas>();
  GameObject* panel = rect("Panel", canvas, {0, 0}, {900, 600});
  image(panel, Color::rgb(38, 50, 72))->shadow = true;
  auto* group = panel->addComponent<CanvasGroup>();
  GameObject* button = rect("Button", panel, {-200, -100}, {200, 200});
  UiImage* face = image(button, Color::rgb(46, 184, 92), ImageShape::Circle);
  // This test never calls LateUpdate; the button just supplies the pressedColor that a case writes
  // into the image's tint.
  auto* press = button->addComponent<Button>();
  GameObject* icon = rect("Icon", button, {0, 0}, {90, 90});
  UiImage* glyph = image(icon, Color::white());
  glyph->icon = UiIcon::Play;
  Text* timer = label(rect("Timer", panel, {150, 150}, {400, 120}), "2:56", 80);
  draw();
  // The first draw makes the quads and the second finds the same inputs, so the counts below
  // describe the second.
  draw();
  EXPECT_EQ(ui->geometry().madeLastFrame(), 0) << "an unchanged frame makes no quads";
  // The four are the panel, the button's circle, its icon and the timer text.
  EXPECT_EQ(ui->geometry().reusedLastFrame(), 4);

  const struct {
    const char* change;
    std::function<void()> apply;
  } cases[] = {
      {"a text", [&] { timer->text = "2:55"; }},
      {"a pressed tint", [&] { face->tint = press->pressedColor; }},
      {"a group's opacity", [&] { group->alpha = 0.5f; }},
      {"a scale (a pulse)", [&] { button->transform().setLocalScale({1.1f, 1.1f, 1}); }},
      {"a move", [&] { button->getComponent<RectTransform>()->setAnchoredPosition({-150, -60}); }},
      {"an icon", [&] { glyph->icon = UiIcon::Pause; }},
      {"a shape", [&] { face->shape = ImageShape::Rounded; }},
      {"an object hidden (the rest move up a place)", [&] { button->SetActive(false); }},
      {"an object shown again", [&] { button->SetActive(true); }},
  };
  // Earlier changes stay in place, so the order matters: the object has to be hidden before it can
  // be shown again.
  for (const auto& c : cases) {
    c.apply();
    const Image kept = draw();
    // Built anew in each round, so it has no kept quads. Both frames come from the same world and
    // the same rasteriser, so the pixels are compared exactly, with no tolerance.
    UiRenderer fresh;
    EXPECT_TRUE(kept.pixels == draw(&fresh).pixels) << c.change;
  }
}

TEST_F(UiRenderTest, EveryIconDrawsInsideItsSquare) {
  GameObject* canvas = rect("Canvas", nullptr, {0, 0}, {0, 0});
  canvas->addComponent<Canvas>();
  // Both loops below stop at 11, so a new icon in this list needs those bounds raised too. The
  // grid has room for one more.
  const UiIcon icons[] = {UiIcon::Play,  UiIcon::Pause, UiIcon::Home,      UiIcon::Restart,
                          UiIcon::Next,  UiIcon::Lock,  UiIcon::Coin,      UiIcon::Clock,
                          UiIcon::ArrowLeft, UiIcon::ArrowRight, UiIcon::Close};
  const float side = 240, pitch = 300;  // canvas units: icons on a 6 x 2 grid
  // Icon 0 lands at (-750, 150) and icon 7, second in the lower row, at (-450, -150).
  auto centre = [&](int i) { return Vector2{(i % 6 - 2.5f) * pitch, i < 6 ? 150.0f : -150.0f}; };
  for (int i = 0; i < 11; ++i) {
    GameObject* go = rect(toString(icons[i]), canvas, centre(i), {side, side});
    image(go, Color::white())->icon = icons[i];
  }
  const Image frame = draw();
  frame.savePNG(SL_BINARY_DIR "/ui_icons.png");
  for (int i = 0; i < 11; ++i) {
    const Vector2 c = centre(i);
    // h is 120 and g is 30, half the gap between squares. The wider box therefore ends 30 units
    // short of the next square, and a neighbour's white can't be counted here.
    const float h = side / 2, g = (pitch - side) / 2;
    const int inside = whitePixels(frame, c.x - h, c.y - h, c.x + h, c.y + h);
    const int around = whitePixels(frame, c.x - h - g, c.y - h - g, c.x + h + g, c.y + h + g) - inside;
    EXPECT_GT(inside, 400) << toString(icons[i]) << " draws something";
    // The square is 80 by 80 pixels, so the limit is 4480 of 6400.
    EXPECT_LT(inside, 80 * 80 * 7 / 10) << toString(icons[i]) << " is a shape, not a filled square";
    EXPECT_EQ(around, 0) << toString(icons[i]) << " stays in its square";
  }
}

// The UI's programs (boxes, text, other shapes) compile and link as GLSL ES 3.0 too.
TEST(UiPrograms, CompileForOpenGlEs3) {
  // A plain TEST, because it needs an OpenGL ES context of its own in place of the fixture's rig.
  Window window(test::hiddenWindow(64, 64, GlApi::Gles30));
  // A machine that can't give such a context skips the test, with the reason, and doesn't fail it.
  if (!window.ok()) GTEST_SKIP() << window.error();
  // Declared after the window, so it is built with the context in place and destroyed before the
  // window goes.
  UiBatch batch;
  EXPECT_TRUE(batch.ok()) << batch.error();
}

}  // namespace
}  // namespace sl
