/*
 * Loads widget trees from JSON files that the tests write themselves, then looks widgets up by
 * name and checks their types and properties. One large screen feeds the tests for loading, for an
 * unknown type and for cloning, while small broken texts feed the test for refusals. The fixture
 * holds the writable files and the captured log; the pictures must be on disk before a screen is
 * loaded, which the constructor sees to.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/WidgetHelper.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::engine::ui {
namespace {

// The tests depend on the numbers and names in here, so a change needs a look at their
// expectations. Three entries are meant to miss: the frame "cb_bg.png" is not loaded, the font
// file is not written, and "Sparkle" is no known type.
const char* kScreen = R"({
  "version": 1,
  "root": {"type": "Layout", "name": "root", "size": [960, 640], "backgroundColor": [0, 0, 0],
           "backgroundOpacity": 180, "touchEnabled": true,
    "children": [
      {"type": "ImageView", "name": "bg", "image": "res/uitest/plate.png", "scale9": true,
       "capInsets": [10, 10, 10, 10], "size": [400, 200], "position": [480, 320], "anchor": [0.5, 0.5],
       "children": [
         {"type": "Button", "name": "sure_btn", "tag": 5, "zOrder": 3, "position": [200, 40],
          "normal": "res/uitest/btn_1.png", "pressed": "res/uitest/btn_2.png", "scale9": true, "size": [150, 55],
          "title": {"text": "确 定", "size": 24, "color": [255, 255, 0]}},
         {"type": "Text", "name": "title", "text": "hello world", "fontSize": 20, "maxLineWidth": 60,
          "textColor": [255, 0, 0], "outline": {"color": [0, 0, 0], "size": 2}, "opacity": 128},
         {"type": "CheckBox", "name": "remember", "background": {"frame": "cb_bg.png"}, "selected": true,
          "enabled": false}
       ]},
      {"type": "ListView", "name": "list", "size": [100, 200], "itemsMargin": 5,
       "children": [{"type": "Layout", "name": "row", "size": [100, 50]}, {"type": "Layout", "size": [100, 50]}]},
      {"type": "EditBox", "name": "account", "size": [256, 46], "placeholder": "输入账号...", "maxLength": 40},
      {"type": "LoadingBar", "name": "exp", "image": "res/uitest/bar.png", "percent": 40, "direction": "right"},
      {"type": "TextBMFont", "name": "num", "font": "res/uitest/no_such.fnt", "text": "12"},
      {"type": "RichText", "name": "rich", "wrapWidth": 100,
       "elements": [{"text": "a", "color": [255, 0, 0], "tag": 3}, {"newline": true}, {"text": "b"}]},
      {"type": "Sparkle", "name": "fancy", "children": [{"type": "Text", "name": "inside", "text": "x"}]}
    ]}
})";

class LayoutLoaderTest : public orv::test::EngineFixture {
 protected:
  // `files` and `logs` are members, so both exist before this body runs: the pictures land in the
  // writable directory and messages are captured from the start. The pictures are 30 by 30, unlike
  // the sizes given in the screen, so a widget that took its picture's size would be noticed.
  LayoutLoaderTest() {
    for (const char* name : {"plate.png", "btn_1.png", "btn_2.png", "bar.png"}) {
      std::string rel = std::string("res/uitest/") + name;
      files.write(rel, "");
      writePng(Image(30, 30, {10, 20, 30, 255}), files.file(rel));
    }
  }
  WidgetPtr loadScreen() {
    files.write("res/uitab/test/screen.json", kScreen);
    return loadLayout("res/uitab/test/screen.json");
  }
  orv::test::ScopedWritableDir files;
  orv::test::LogCapture logs;
};

TEST_F(LayoutLoaderTest, LoadsATreeOfTypedWidgetsFoundByName) {
  auto root = loadScreen();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getContentSize(), Size(960, 640));
  EXPECT_TRUE(root->isTouchEnabled());

  auto* bg = seekWidgetByNameAs<ImageView>(root.get(), "bg");
  ASSERT_TRUE(bg);
  EXPECT_TRUE(bg->isScale9Enabled());
  EXPECT_EQ(bg->getCapInsets(), Rect(10, 10, 10, 10));
  EXPECT_EQ(bg->getContentSize(), Size(400, 200));  // the given size, not the picture's
  EXPECT_EQ(bg->getAnchorPoint(), Vec2(0.5f, 0.5f));

  auto* sure = seekWidgetByNameAs<Button>(root.get(), "sure_btn");
  ASSERT_TRUE(sure);
  // The lookup by tag must give the very same widget as the lookup by name, not just an equal one.
  EXPECT_EQ(seekWidgetByTag(root.get(), 5), sure);
  EXPECT_EQ(sure->getLocalZOrder(), 3);
  EXPECT_EQ(sure->getTitleText(), "确 定");
  EXPECT_EQ(sure->getTitleFontSize(), 24);
  EXPECT_EQ(sure->getTitleColor(), (Color3B{255, 255, 0}));
  EXPECT_EQ(sure->getContentSize(), Size(150, 55));

  auto* title = seekWidgetByNameAs<Text>(root.get(), "title");
  ASSERT_TRUE(title);
  // At 10 units a letter for size 20, "hello" takes 50 of the 60 allowed and the whole text 110,
  // so it breaks at the space.
  EXPECT_EQ(title->getLines(), (std::vector<std::string>{"hello", "world"}));
  EXPECT_TRUE(title->hasOutline());
  EXPECT_EQ(title->getOpacity(), 128);

  auto* remember = seekWidgetByNameAs<CheckBox>(root.get(), "remember");
  ASSERT_TRUE(remember);
  EXPECT_TRUE(remember->isSelected());
  EXPECT_FALSE(remember->isEnabled());
  EXPECT_TRUE(logs.contains("cb_bg.png"));  // the frame is not loaded: a placeholder

  auto* list = seekWidgetByNameAs<ListView>(root.get(), "list");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->getItemCount(), 2u);
  EXPECT_EQ(list->getItem(0)->getName(), "row");
  // Items stack downwards from the top of the 200 high list: the first sits at 200 - 50 = 150, the
  // second at 150 - 5 - 50 = 95.
  EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(0, 95));

  auto* account = seekWidgetByNameAs<EditBox>(root.get(), "account");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->getPlaceHolder(), "输入账号...");
  EXPECT_EQ(account->getMaxLength(), 40u);

  auto* exp = seekWidgetByNameAs<LoadingBar>(root.get(), "exp");
  ASSERT_TRUE(exp);
  EXPECT_EQ(exp->getPercent(), 40);
  EXPECT_EQ(exp->getDirection(), LoadingBar::Direction::Right);
  EXPECT_TRUE(seekWidgetByNameAs<TextBMFont>(root.get(), "num")->usesFallback());

  auto* rich = seekWidgetByNameAs<RichText>(root.get(), "rich");
  ASSERT_TRUE(rich);
  EXPECT_EQ(rich->getLineCount(), 2u);
  // The point lies in the upper of the two lines, on the "a" that carries tag 3; the explicit
  // newline puts "b" below it.
  EXPECT_EQ(rich->tagAt({5, 30}), 3);
}

TEST_F(LayoutLoaderTest, AnUnknownTypeIsLoggedAndBuiltAsALayout) {
  auto root = loadScreen();
  ASSERT_TRUE(root);
  Widget* fancy = seekWidgetByName(root.get(), "fancy");
  ASSERT_TRUE(fancy);
  EXPECT_STREQ(fancy->typeName(), "Layout");
  // The children of the unknown type are still built, so one bad type does not lose the branch
  // under it.
  EXPECT_TRUE(seekWidgetByNameAs<Text>(fancy, "inside"));
  bool logged = false;
  // The file and the type must stand in the same error line; two separate lines that name one each
  // would not do.
  for (auto& l : logs.errors())
    logged = logged || (l.find("res/uitab/test/screen.json") != std::string::npos && l.find("Sparkle") != std::string::npos);
  EXPECT_TRUE(logged);
}

TEST_F(LayoutLoaderTest, BrokenOrMalformedFilesAreRefusedNamingTheFile) {
  // Each pass wraps the text in one more parent, so 80 passes leave 81 layouts inside each other.
  std::string deep = R"({"type": "Layout"})";
  for (int i = 0; i < 80; ++i) deep = R"({"type": "Layout", "children": [)" + deep + "]}";
  struct Case {
    const char* what;
    std::string text;
    // A part of the expected message, enough to show that the load failed for this reason and not
    // for another.
    const char* detail;
  };
  // Each text has one defect. Several leave out "version" and still get as far as their own error,
  // so a missing version is accepted while a wrong one is refused. Where the fault lies inside the
  // tree, the message may also carry the path to the node, such as root.children[0]("ok").
  const Case cases[] = {
      {"not JSON", R"({"root": {"type": "Layout",)", "does not parse"},
      {"no root", R"({"version": 1})", "no \"root\""},
      {"wrong version", R"({"version": 2, "root": {"type": "Layout"}})", "version 2"},
      {"no type", R"({"root": {"name": "x"}})", "without \"type\""},
      {"bad position", R"({"root": {"type": "Layout", "children": [{"type": "Button", "name": "ok", "position": "left"}]}})",
       "root.children[0](\"ok\"): \"position\" is not two numbers"},
      {"colour out of range", R"({"root": {"type": "Layout", "color": [0, 300, 0]}})", "outside 0..255"},
      {"children not a list", R"({"root": {"type": "Layout", "children": {}}})", "\"children\" is not a list"},
      {"bad picture", R"({"root": {"type": "ImageView", "image": 5}})", "is not a picture"},
      {"bad choice", R"({"root": {"type": "ListView", "gravity": "up"}})", "unknown value \"up\""},
      {"bad nested title", R"({"root": {"type": "Button", "title": {"size": "big"}}})", "root.title: \"size\""},
      {"too deep", "{\"root\": " + deep + "}", "nested deeper"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, as the count of exactly one error below must not include earlier
    // ones.
    logs.clear();
    // Every case overwrites the same path, so the test also needs each load to read the file
    // again.
    files.write("res/uitab/test/broken.json", c.text);
    EXPECT_EQ(loadLayout("res/uitab/test/broken.json"), nullptr);
    // ASSERT rather than EXPECT, because the next lines index the first error and an empty list
    // must stop the test here.
    ASSERT_EQ(logs.errors().size(), 1u);
    EXPECT_NE(logs.errors()[0].find("res/uitab/test/broken.json"), std::string::npos) << logs.errors()[0];
    EXPECT_NE(logs.errors()[0].find(c.detail), std::string::npos) << logs.errors()[0];
  }
  logs.clear();
  EXPECT_EQ(loadLayout("res/uitab/test/absent.json"), nullptr);
  EXPECT_TRUE(logs.contains("res/uitab/test/absent.json"));
}

TEST_F(LayoutLoaderTest, ACloneOfASubtreeKeepsTypesAndPropertiesButNotHandlers) {
  auto root = loadScreen();
  ASSERT_TRUE(root);
  auto* bg = seekWidgetByName(root.get(), "bg");
  auto* sure = seekWidgetByNameAs<Button>(root.get(), "sure_btn");
  int clicks = 0;
  // Set on the original before cloning; otherwise the test could not show that handlers stay
  // behind.
  sure->addClickEventListener([&](Widget&) { ++clicks; });

  auto copy = std::dynamic_pointer_cast<ImageView>(bg->clone());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->isScale9Enabled());
  EXPECT_EQ(copy->getContentSize(), Size(400, 200));
  auto* sureCopy = seekWidgetByNameAs<Button>(copy.get(), "sure_btn");
  ASSERT_TRUE(sureCopy);
  EXPECT_NE(sureCopy, sure);
  EXPECT_EQ(sureCopy->getTag(), 5);
  EXPECT_EQ(sureCopy->getLocalZOrder(), 3);
  EXPECT_EQ(sureCopy->getTitleText(), "确 定");
  EXPECT_EQ(sureCopy->getPressedTexture().name, "res/uitest/btn_2.png");
  EXPECT_TRUE(sureCopy->isTouchEnabled());
  EXPECT_FALSE(sureCopy->hasTouchHandler());
  auto* titleCopy = seekWidgetByNameAs<Text>(copy.get(), "title");
  ASSERT_TRUE(titleCopy);
  EXPECT_EQ(titleCopy->getLines().size(), 2u);
  auto* rememberCopy = seekWidgetByNameAs<CheckBox>(copy.get(), "remember");
  ASSERT_TRUE(rememberCopy);
  EXPECT_TRUE(rememberCopy->isSelected());
  // The screen gives no visibility for this box. It is hidden through "enabled": false, and the
  // copy has to take that over.
  EXPECT_FALSE(rememberCopy->isVisible());  // still disabled

  // The copy works on its own: it takes taps, and only the original's handler counts them.
  copy->setPosition(480, 320);
  scene->addChild(copy);
  // (75, 27) is about the middle of the 150 by 55 button. It is converted after the copy has its
  // position and its place in the scene, since the world point depends on both.
  Vec2 centre = sureCopy->convertToWorldSpace({75, 27});
  tap(centre.x, centre.y);
  EXPECT_EQ(clicks, 0);
  scene->addChild(root);
  Vec2 original = sure->convertToWorldSpace({75, 27});
  // The copy stands where the original "bg" does, so the two buttons overlap. With the copy gone,
  // the tap can only reach the original.
  copy->removeFromParent();
  tap(original.x, original.y);
  EXPECT_EQ(clicks, 1);

  // Containers that hold their content in an inner container clone with it.
  auto listCopy = std::dynamic_pointer_cast<ListView>(seekWidgetByName(root.get(), "list")->clone());
  ASSERT_TRUE(listCopy);
  EXPECT_EQ(listCopy->getItemCount(), 2u);
  // Both counts must be 2: the items have to be in the inner container of the copy, neither lost
  // nor added twice.
  EXPECT_EQ(listCopy->getInnerContainer()->getChildrenCount(), 2u);
  auto richCopy = std::dynamic_pointer_cast<RichText>(seekWidgetByName(root.get(), "rich")->clone());
  ASSERT_TRUE(richCopy);
  // The same point as in the loading test, so the copy must keep the elements, their tags and the
  // line layout.
  EXPECT_EQ(richCopy->tagAt({5, 30}), 3);
}

}  // namespace
}  // namespace orv::engine::ui
