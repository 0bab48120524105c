#include <cmath>

#include "unit/ui/UiFixture.h"

namespace sl::test {
namespace {

struct ScaleCase {
  Vector2 screen;
  ScaleMode mode;
  float match;
  float constant;  // scaleFactor for ConstantPixelSize
  float expected;
};

TEST(CanvasScaling, FollowsTheScreenBlendingWidthAndHeightInLogSpace) {
  const ScaleCase cases[] = {
      {{1920, 1080}, ScaleMode::ScaleWithScreenSize, 0.5f, 1, 1.0f},     // the reference itself
      {{960, 540}, ScaleMode::ScaleWithScreenSize, 0.5f, 1, 0.5f},       // half in both
      {{3840, 1080}, ScaleMode::ScaleWithScreenSize, 0.0f, 1, 2.0f},     // match width
      {{3840, 1080}, ScaleMode::ScaleWithScreenSize, 1.0f, 1, 1.0f},     // match height
      {{3840, 1080}, ScaleMode::ScaleWithScreenSize, 0.5f, 1, std::sqrt(2.0f)},  // geometric mean
      {{2400, 1080}, ScaleMode::ScaleWithScreenSize, 1.0f, 1, 1.0f},     // a tall phone, by height
      {{1280, 720}, ScaleMode::ScaleWithScreenSize, 7.0f, 1, 2.0f / 3},  // match clamped to 1
      {{1280, 720}, ScaleMode::ConstantPixelSize, 0.5f, 1.5f, 1.5f},     // screen ignored
      {{1280, 720}, ScaleMode::ConstantPixelSize, 0.5f, 0, 1e-4f},       // never zero
  };
  World world;
  auto* canvas = world.createObject("Canvas")->addComponent<Canvas>();
  for (const ScaleCase& c : cases) {
    canvas->uiScaleMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    canvas->scaleFactor = c.constant;
    EXPECT_NEAR(canvas->scaleFactorFor(c.screen), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsPivotAndSizeGiveTheScreenRect) {
  Screen::setSize(960, 540);  // canvas scale 0.5: 1920x1080 canvas units
  GameObject* canvas = makeCanvas();
  GameObject* panel = makeRect("Panel", canvas, {0, 0}, {0, 0});
  auto* prt = panel->getComponent<RectTransform>();
  prt->setAnchors({0, 0}, {1, 1});
  prt->setSizeDelta({-200, -100});  // 100 and 50 units in from every edge
  GameObject* corner = makeRect("Corner", panel, {-20, 30}, {200, 100});
  auto* crt = corner->getComponent<RectTransform>();
  crt->setAnchors({1, 0}, {1, 0});  // lower right corner of the panel
  crt->setPivot({1, 0});

  EXPECT_EQ(prt->rect(), (Rect{-860, -490, 1720, 980}));
  EXPECT_EQ(crt->rect(), (Rect{-200, 0, 200, 100}));
  // Panel spans canvas 100..1820 x 50..1030; the corner's pivot is at (1800, 80) canvas units.
  const Rect s = crt->screenBounds();
  EXPECT_NEAR(s.x, (1800 - 200) * 0.5f, 1e-3f);
  EXPECT_NEAR(s.y, 80 * 0.5f, 1e-3f);
  EXPECT_NEAR(s.width, 100, 1e-3f);
  EXPECT_NEAR(s.height, 50, 1e-3f);

  // The layout is also written into the Transforms: positions read screen pixels.
  frame();
  EXPECT_NEAR(corner->transform().position().x, 900, 1e-3f);
  EXPECT_NEAR(corner->transform().position().y, 40, 1e-3f);
}

TEST_F(LayoutTest, ScreenPointToLocalWithThePivotAtTheLowerRightCorner) {
  // A stick background as the riding overlay lays it out: pivot at its lower right corner.
  GameObject* canvas = makeCanvas();
  GameObject* bg = makeImage("bgImgJoyRight", canvas, {800, -300}, {300, 200});
  auto* rt = bg->getComponent<RectTransform>();
  rt->setPivot({1, 0});
  // Its pivot is at screen (960 + 800, 540 - 300) = (1760, 240) on the 1920x1080 screen.
  struct Case {
    Vector2 screen;
    Vector2 local;
  } cases[] = {
      {{1760, 240}, {0, 0}},         // the pivot corner
      {{1460, 440}, {-300, 200}},    // the opposite corner
      {{1610, 340}, {-150, 100}},    // the centre
      {{1900, 100}, {140, -140}},    // outside: still converted
  };
  for (const Case& c : cases) {
    Vector2 local{-1, -1};
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, c.screen, nullptr, local));
    EXPECT_NEAR(local.x, c.local.x, 1e-3f) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(local.y, c.local.y, 1e-3f) << c.screen.x << "," << c.screen.y;
  }
  // The stick mapping: the centre of the background is no deflection.
  Vector2 local;
  RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {1610, 340}, nullptr, local);
  const Vector2 uv{local.x / rt->rect().width, local.y / rt->rect().height};
  EXPECT_NEAR(2 * uv.x + 1, 0, 1e-5f);
  EXPECT_NEAR(2 * uv.y - 1, 0, 1e-5f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {1500, 400}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {1900, 100}));
}

TEST_F(LayoutTest, RotationAndScaleComeFromTheTransformAndEdgeOnFails) {
  GameObject* canvas = makeCanvas();
  GameObject* box = makeRect("Box", canvas, {0, 0}, {200, 100});
  auto* rt = box->getComponent<RectTransform>();
  box->transform().setLocalEulerAngles({0, 0, 90});
  box->transform().setLocalScale({2, 2, 1});
  Vector2 local;
  // Turned a quarter counter-clockwise and doubled: local +x points up the screen.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {960, 540 + 100}, nullptr, local));
  EXPECT_NEAR(local.x, 50, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);

  box->transform().setLocalScale({0, 1, 1});  // collapsed: nothing maps back
  local = {7, 7};
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {960, 540}, nullptr, local));
  EXPECT_EQ(local, (Vector2{7, 7}));
}

}  // namespace
}  // namespace sl::test
