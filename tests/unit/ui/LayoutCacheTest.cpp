// The canvases keep their laid-out trees between frames. After every kind of change a frame
// must see what a layout worked out from scratch gives (no stale read), and a frame without
// any change must redo nothing.
#include <functional>

#include "unit/ui/UiFixture.h"

#include "platform/engine/scene/FieldContext.h"
#include "platform/engine/scene/RegisterScene.h"
#include "platform/engine/scene/TypeInfo.h"
#include "platform/engine/scene/TypeRegistry.h"
#include "platform/engine/ui/RegisterUi.h"

namespace sl::test {
namespace {

// Exact comparisons: Vector2's == allows a tiny difference.
bool sameLayouts(const std::vector<RectLayout>& a, const std::vector<RectLayout>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const RectLayout& p, const RectLayout& q) { return p.rect == q.rect && p.toScreen == q.toScreen; });
}
bool samePoints(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](Vector2 p, Vector2 q) { return p.x == q.x && p.y == q.y; });
}

// What a frame shows of one root canvas: the objects walked, in order, with their layouts and
// opacity, and the pivot points written into every RectTransform's Transform below it.
struct Seen {
  std::vector<std::string> names;
  std::vector<RectLayout> layouts;
  std::vector<float> alphas;
  std::vector<Vector2> written;  // localPosition.xy, every object with a RectTransform (inactive too)

  bool operator==(const Seen& o) const {
    return names == o.names && alphas == o.alphas && sameLayouts(layouts, o.layouts) && samePoints(written, o.written);
  }
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  for (std::size_t i = 0; i < s.names.size(); ++i)
    os << s.names[i] << " rect " << s.layouts[i].rect.x << "," << s.layouts[i].rect.y << " " << s.layouts[i].rect.width
       << "x" << s.layouts[i].rect.height << " at " << s.layouts[i].toScreen(0, 3) << "," << s.layouts[i].toScreen(1, 3)
       << " alpha " << s.alphas[i] << "; ";
  os << "written:";
  for (Vector2 p : s.written) os << " " << p.x << "," << p.y;
  return os;
}

void collectWritten(const Transform& t, std::vector<Vector2>& out) {
  for (int i = 0; i < t.childCount(); ++i) {
    const Transform& c = *t.GetChild(i);
    if (c.gameObject().getComponent<RectTransform>()) out.push_back({c.localPosition().x, c.localPosition().y});
    collectWritten(c, out);
  }
}

// The cached view: what the event system and the renderer use.
Seen cached(Canvas& canvas) {
  Seen s;
  UiLayout::visit(canvas, [&](GameObject& go, const UiNode& node) {
    s.names.push_back(go.name());
    s.layouts.push_back(node.layout);
    s.alphas.push_back(node.alpha);
  });
  collectWritten(canvas.transform(), s.written);
  return s;
}

void freshNode(const GameObject& go, float alpha, Seen& s) {
  for (const CanvasGroup* g : go.getComponents<CanvasGroup>())
    if (g->isActiveAndEnabled()) alpha *= g->alpha;
  s.names.push_back(go.name());
  s.layouts.push_back(UiLayout::layoutOf(go.transform()));
  s.alphas.push_back(alpha);
  for (int i = 0; i < go.transform().childCount(); ++i) {
    const GameObject& child = go.transform().GetChild(i)->gameObject();
    if (child.activeSelf()) freshNode(child, alpha, s);
  }
}

void freshWritten(const Transform& t, std::vector<Vector2>& out) {
  for (int i = 0; i < t.childCount(); ++i) {
    const Transform& c = *t.GetChild(i);
    if (c.gameObject().getComponent<RectTransform>())
      out.push_back(UiLayout::pivotPointInParent(UiLayout::layoutOf(t).rect, c));
    freshWritten(c, out);
  }
}

// The same worked out from scratch, object by object up its chain.
Seen fresh(Canvas& canvas) {
  Seen s;
  freshNode(canvas.gameObject(), 1, s);
  freshWritten(canvas.transform(), s.written);
  return s;
}

class NoReferences : public ReadContext {
 public:
  using ReadContext::ReadContext;
  GameObject* findObject(std::string_view) const override { return nullptr; }
};

const TypeRegistry& registry() {
  static TypeRegistry* r = [] {
    auto* reg = new TypeRegistry();
    registerSceneTypes(*reg);
    registerUiTypes(*reg);
    return reg;
  }();
  return *r;
}

class LayoutCacheTest : public UiFixture {
 protected:
  // Canvas > Panel (stretched, 100 in, a CanvasGroup) > Button (Image) > Label (Text); Panel >
  // Free (no RectTransform, placed by its Transform) > Dot; a second root "Loose" outside.
  void build() {
    canvas = makeCanvas();
    panel = makeImage("Panel", canvas, {0, 0}, {-200, -200});
    panel->getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
    panel->addComponent<CanvasGroup>();
    button = makeImage("Button", panel, {-300, 100}, {240, 120});
    label = makeRect("Label", button, {0, 0}, {0, 0});
    label->getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
    label->addComponent<Text>()->text = "GO";
    free = world.createObject("Free", &panel->transform());
    free->transform().setLocalPosition({50, -40, 0});
    dot = makeImage("Dot", free, {10, 10}, {30, 30});
    loose = world.createObject("Loose");
    loose->addComponent<RectTransform>()->setSizeDelta({77, 33});
  }
  Canvas& theCanvas() { return *canvas->getComponent<Canvas>(); }

  GameObject *canvas = nullptr, *panel = nullptr, *button = nullptr, *label = nullptr, *free = nullptr, *dot = nullptr,
             *loose = nullptr;
};

TEST_F(LayoutCacheTest, EveryChangeIsSeenByTheNextFrameAndNoChangeRedoesNothing) {
  struct Case {
    const char* change;
    std::function<void()> apply;
    bool redoes;  // whether the canvas's layout has to be redone
  };
  auto rt = [](GameObject* go) { return go->getComponent<RectTransform>(); };
  const Case cases[] = {
      {"nothing", [&] {}, false},
      {"a text", [&] { label->getComponent<Text>()->text = "STOP"; }, false},
      {"a rotation and a scale (read live)",
       [&] {
         button->transform().setLocalEulerAngles({0, 0, 30});
         button->transform().setLocalScale({1.2f, 0.8f, 1});
       },
       false},
      {"a field set to its own value", [&] { rt(button)->setAnchoredPosition({-300, 100}); }, false},
      {"a group's alpha (read live)", [&] { panel->getComponent<CanvasGroup>()->alpha = 0.5f; }, false},
      {"a CanvasGroup added", [&] { button->addComponent<CanvasGroup>()->alpha = 0.25f; }, true},
      {"anchoredPosition", [&] { rt(button)->setAnchoredPosition({-290, 100}); }, true},
      {"a tiny anchoredPosition step", [&] { rt(button)->setAnchoredPosition({-300, 100.0001f}); }, true},
      {"a parent's sizeDelta", [&] { rt(panel)->setSizeDelta({-400, -100}); }, true},
      {"anchors and pivot",
       [&] {
         rt(dot)->setAnchors({1, 1}, {1, 1});
         rt(dot)->setPivot({0, 1});
       },
       true},
      {"a field set through its data name",
       [&] {
         registry().find("RectTransform")->findField("sizeDelta")->read(*rt(button), nlohmann::json::array({300, 50}),
                                                                          NoReferences(registry()));
       },
       true},
      {"the screen size", [&] { Screen::setSize(1280, 720); }, true},
      {"the canvas's scaling",
       [&] {
         theCanvas().matchWidthOrHeight = 1;
         theCanvas().referenceResolution = {1280, 720};
       },
       true},
      {"a move to another parent", [&] { dot->transform().setParent(&button->transform(), false); }, true},
      {"an object from outside moved in", [&] { loose->transform().setParent(&panel->transform(), false); }, true},
      {"a new child", [&] { makeImage("New", button, {5, 5}, {20, 20}); }, true},
      {"the sibling order", [&] { free->transform().SetAsFirstSibling(); }, true},
      {"a subtree switched off", [&] { button->SetActive(false); }, true},
      {"a RectTransform added", [&] { free->addComponent<RectTransform>()->setSizeDelta({60, 60}); }, true},
      {"a RectTransform removed", [&] { world.DestroyImmediate(rt(button)); }, true},
      {"an object removed", [&] { world.DestroyImmediate(free); }, true},
      {"a local position set by hand on an object without a RectTransform",
       [&] { free->transform().setLocalPosition({-80, 20, 0}); }, false},
  };
  for (const Case& c : cases) {
    world.destroySceneObjects();  // the last case's tree
    Screen::setSize(1920, 1080);
    build();
    frame();  // builds the layout and writes it
    ASSERT_EQ(cached(theCanvas()), fresh(theCanvas())) << "before: " << c.change;
    c.apply();
    EXPECT_EQ(theCanvas().layout().refresh(theCanvas()), c.redoes) << c.change;
    frame();
    EXPECT_EQ(cached(theCanvas()), fresh(theCanvas())) << c.change;
    // The renderer walks after the events in the same frame: a change between the two counts too.
    rt(panel)->setAnchoredPosition({12, -7});
    EXPECT_TRUE(sameLayouts(cached(theCanvas()).layouts, fresh(theCanvas()).layouts)) << "a second change after " << c.change;
  }
}

TEST_F(LayoutCacheTest, HitsFollowTheTreeAsItChanges) {
  build();
  // The button covers screen 540..780 x 580..700; the panel is under it everywhere else.
  EXPECT_EQ(UiRaycaster::Raycast(world, {700, 640}).gameObject.get(), button);
  GameObject* cover = makeImage("Cover", panel, {-300, 100}, {240, 120});  // a later sibling on top
  EXPECT_EQ(UiRaycaster::Raycast(world, {700, 640}).gameObject.get(), cover);
  cover->transform().SetAsFirstSibling();  // now under the button
  EXPECT_EQ(UiRaycaster::Raycast(world, {700, 640}).gameObject.get(), button);
  button->getComponent<RectTransform>()->setAnchoredPosition({300, 100});  // away: the cover shows
  EXPECT_EQ(UiRaycaster::Raycast(world, {700, 640}).gameObject.get(), cover);
  world.DestroyImmediate(cover);
  EXPECT_EQ(UiRaycaster::Raycast(world, {700, 640}).gameObject.get(), panel);
}

}  // namespace
}  // namespace sl::test
