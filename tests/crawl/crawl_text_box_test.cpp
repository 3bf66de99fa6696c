// The box a caption must stay in is the widget it stands on, also when the
// caption sits in a wrapper sized exactly to it (a label that draws its own
// outline copies centres them on the wrapper's origin); the screen is the
// window of a surface the player drags, and texts the drag or a walk carries
// past each other only pass.
#include <gtest/gtest.h>

#include <set>

#include "crawl/Checks.h"
#include "crawl/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "support/EngineFixture.h"

namespace orv::crawl {
namespace {

using engine::ui::Layout;
using engine::ui::Text;

class CrawlTextBox : public orv::test::EngineFixture {
 protected:
  // A 120 by 40 button-like panel with `caption` centred on it through a
  // wrapper of the caption's own size, the text centred on the wrapper's origin.
  std::vector<DrawnText> captionOnPanel(const std::string& caption) {
    auto panel = Layout::create();
    panel->setContentSize({120, 40});
    panel->setPosition(400, 300);
    scene->addChild(panel);
    auto wrapper = Layout::create();
    auto text = Text::create(caption, "", 20);
    wrapper->setContentSize(text->getContentSize());
    wrapper->setPosition(60, 20);
    text->setAnchorPoint({0.5f, 0.5f});
    wrapper->addChild(text);
    panel->addChild(wrapper);
    frame();
    return {{text, caption, worldBox(*text), std::nullopt}};
  }
};

TEST_F(CrawlTextBox, ACaptionInATightWrapperIsMeasuredAgainstItsPanel) {
  // Letters are 10 wide at size 20: ten are 100 on the 120 panel, seventeen 170.
  EXPECT_TRUE(textOverflows(captionOnPanel("New rivals")).empty());
  const auto out = textOverflows(captionOnPanel("Choose new rivals"));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find("leaves its box"), std::string::npos) << out[0];
}

TEST_F(CrawlTextBox, ALineAClippingPanelCutsShortIsReportedButOneAScrolledListCutsIsNot) {
  struct Case {
    const char* what;
    bool inList;
    float y;  // the line's foot in the 80 by 80 tile
    bool reported;
  };
  const Case cases[] = {
      {"a tag inside the tile", false, 50, false},
      {"a tag that hangs over the tile's top", false, 70, true},
      {"a row scrolled past the list's top", true, 70, false},
      {"a line hidden above the tile but for a sliver", false, 79, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene->removeAllChildren();
    auto tile = c.inList ? std::static_pointer_cast<Layout>(engine::ui::ScrollView::create()) : Layout::create();
    tile->setContentSize({80, 80});
    tile->setClippingEnabled(true);
    tile->setPosition(300, 300);
    scene->addChild(tile);
    auto text = Text::create("58", "", 20);
    text->setPosition(10, c.y);
    tile->addChild(text);
    frame();
    const engine::Rect clip = worldBox(*tile);
    const auto out = textOverflows({{text, "58", worldBox(*text), clip}});
    ASSERT_EQ(out.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_NE(out[0].find("is cut short by the panel that holds it"), std::string::npos) << out[0];
    }
  }
}

TEST_F(CrawlTextBox, TheScreenCutsALabelOfADraggedSurfaceAsItsWindowButNotOneOfAScreenSizedPanel) {
  struct Case {
    const char* what;
    engine::Size panel;
    float panelX;
    bool reported;
  };
  const Case cases[] = {
      {"a panorama scrolled left", {2420, 640}, -600, false},
      {"a panorama at its start", {2420, 640}, 0, false},
      {"a screen-sized panel", {1136, 640}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto panel = Layout::create();
    panel->setContentSize(c.panel);
    panel->setPosition(c.panelX, 0);
    scene->addChild(panel);
    // A building's caption whose right half lies past the screen's right edge.
    auto text = Text::create("Summoning altar", "", 20);
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(1136 - c.panelX, 300);
    panel->addChild(text);
    frame();
    const auto out = textOverflows({{text, text->getString(), worldBox(*text), std::nullopt}});
    EXPECT_EQ(!out.empty(), c.reported) << (out.empty() ? "" : out[0]);
    panel->removeFromParent();
  }
}

TEST_F(CrawlTextBox, ATextWhollyUnderASolidPanelDrawnAfterItIsNotSeenAndOnePartlyUnderItIs) {
  struct Case {
    const char* what;
    engine::Rect panel;  // over the label's 100 by 20 at (400, 300)
    uint8_t opacity;
    bool seen;
  };
  const Case cases[] = {
      {"a window over it", {350, 250, 300, 200}, 255, false},
      {"a window over half of it", {450, 250, 300, 200}, 255, true},
      {"a veil one sees through", {350, 250, 300, 200}, 120, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto text = Text::create("Rankings", "", 20);
    text->setAnchorPoint({0, 0});
    text->setPosition(400, 300);
    scene->addChild(text);
    auto panel = Layout::create();
    panel->setContentSize(c.panel.size);
    panel->setPosition(c.panel.origin);
    panel->setBackGroundColor({40, 40, 60});
    panel->setBackGroundColorOpacity(c.opacity);
    scene->addChild(panel);
    frame();
    const auto seen = textsNotCovered({{text, text->getString(), worldBox(*text), std::nullopt}}, *scene);
    EXPECT_EQ(seen.size(), c.seen ? 1u : 0u);
    text->removeFromParent();
    panel->removeFromParent();
  }
}

TEST_F(CrawlTextBox, TwoTextsThatOnlyPassEachOtherAreNoLayoutFaultButTwoMovedTogetherAre) {
  enum Place { kFixed, kLayerA, kLayerB };
  struct Case {
    const char* what;
    Place first, second;
    bool firstWalks;
    bool reported;
  };
  const Case cases[] = {
      {"two captions of one bar", kFixed, kFixed, false, true},
      {"two captions of one parallax layer", kLayerA, kLayerA, false, true},
      {"captions of two parallax layers", kLayerA, kLayerB, false, false},
      {"a panorama's caption under a bar", kLayerA, kFixed, false, false},
      {"a walking figure's name over a caption", kLayerA, kLayerA, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto layerA = Layout::create(), layerB = Layout::create();
    for (auto& l : {layerA, layerB}) {
      l->setContentSize({2420, 640});
      l->setPosition(-300, 0);
      scene->addChild(l);
    }
    auto place = [&](Place p, const char* words, float x) {
      auto text = Text::create(words, "", 20);
      text->setAnchorPoint({0, 0});
      engine::Node* parent = scene.get();
      if (p != kFixed) parent = p == kLayerA ? layerA.get() : layerB.get();
      text->setPosition(x - (p == kFixed ? 0 : -300), 300);
      parent->addChild(text);
      return text;
    };
    // "Rankings" and "Rally now" share 40 of their points across.
    auto a = place(c.first, "Rankings", 400);
    auto b = place(c.second, "Rally now", 440);
    frame();
    std::set<const engine::Node*> moving;
    if (c.firstWalks) moving.insert(a.get());
    const auto out = textOverflows({{a, a->getString(), worldBox(*a), std::nullopt},
                                    {b, b->getString(), worldBox(*b), std::nullopt}},
                                   moving);
    EXPECT_EQ(!out.empty(), c.reported) << (out.empty() ? "" : out[0]);
    for (auto& n : {std::static_pointer_cast<engine::Node>(a), std::static_pointer_cast<engine::Node>(b),
                    std::static_pointer_cast<engine::Node>(layerA), std::static_pointer_cast<engine::Node>(layerB)})
      n->removeFromParent();
  }
}

TEST_F(CrawlTextBox, AFieldShowingTheEndOfItsLongTextIsNotCutButOneCutAnywhereElseIs) {
  // The field's text area is 100 by 30 at (400, 300); its line as drawn.
  auto field = engine::ui::TextField::create();
  field->setContentSize({100, 30});
  field->setPosition(400, 300);
  field->setText("Cedarfrost of the north");
  scene->addChild(field);
  frame();
  const engine::Rect area(400, 300, 100, 30);
  struct Case {
    const char* what;
    engine::Rect line;
    bool reported;
  };
  const Case cases[] = {
      {"its start scrolled past the left edge", {330, 305, 168, 20}, false},
      {"its end cut at the right edge", {402, 305, 168, 20}, true},
      {"its foot cut, too tall for the field", {330, 290, 168, 36}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto out = textOverflows({{field, field->getText(), c.line, area}});
    EXPECT_EQ(!out.empty(), c.reported) << (out.empty() ? "" : out[0]);
  }
  // An empty field's hint is no typing: cut, it is cut.
  field->setText("");
  field->setPlaceHolder("Type the name of a player to find");
  EXPECT_FALSE(textOverflows({{field, field->getPlaceHolder(), {330, 305, 168, 20}, area}}).empty());
}

}  // namespace
}  // namespace orv::crawl
