// The talent strip of the pre-battle screens: the toast below the open level
// and the talent screen from it on, the selected talents as icons from
// right to left, and one description popup shown while an icon is touched.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/talentM.h"
#include "app/uitab/battleReadyNew/talentStrip.h"
#include "app/uitab/common/KitStandIns.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include "support/WorldBox.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// The least controller that can own a screen: the strip needs a real one with a layer, and nothing
// here depends on what its owner does.
class StripOwner : public UIController {
 public:
  const char* className() const override { return "StripOwner"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// Builds by hand the widgets a pre-battle screen would pass to the strip, so that the strip is
// tested without such a screen. The player's level is left to each test, which must call level()
// before show().
class TalentStripTest : public ModelsFixture {
 protected:
  TalentStripTest() {
    // A bare root is enough, as the panel, button and item area are added in code below.
    files.write("res/uitab/test/strip.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    screen = ScenesM->addCCSUI(std::make_shared<StripOwner>(), "res/uitab/test/strip.json", "stripOwner");
    panel = engine::ui::Layout::create();
    button = engine::ui::Button::create();
    button->setContentSize({100, 50});
    items = engine::ui::Layout::create();
    items->setContentSize({300, 64});
    items->setPosition(400, 300);
    screen->getLayer()->addChild(panel);
    panel->addChild(button);
    panel->addChild(items);
    // Records the arguments in place of opening the talent screen, so an empty list means the
    // button did not lead there.
    MenuM->setController(menu_entry::Talent, [this](const Menu::ScreenArgs& a) {
      opened.push_back(a.dump());
      return UIControllerPtr();
    });
    // The 0 in SelTltSkls is an empty place and gets no icon, so 4, 0, 5 makes two. Only talent 4
    // is in the bag, at level 2, yet 5 is shown as well.
    talentM->init({{"ReptLvl", 5},
                   {"TltSklBag", {{{"ID", 4}, {"Lvl", 2}}}},
                   {"Num", 1},
                   {"SelTltSkls", {4, 0, 5}}});
    strip = std::make_unique<TalentStrip>(screen, TalentStripWidgets{panel, button, items, screen->getLayer()});
    strip->init();
  }
  ~TalentStripTest() override {
    // The strip was given the screen and its widgets, so it goes before the screen is destroyed.
    // Member order alone would not do this, because members are destroyed only after this body has
    // run.
    strip.reset();
    if (screen) ScenesM->destroyCCSUI(screen->getRealName());
  }
  void level(int lvl) { Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", lvl}}); }

  UIControlPtr screen;
  std::shared_ptr<engine::ui::Layout> panel, items;
  std::shared_ptr<engine::ui::Button> button;
  std::unique_ptr<TalentStrip> strip;
  std::vector<std::string> opened;
};

TEST_F(TalentStripTest, BelowTheOpenLevelTheButtonToastsAndThePanelIsHidden) {
  const int open = TalentStrip::openLevel();
  // Keeps open - 1 at level 1 or above, so that the level below exists.
  ASSERT_GT(open, 1);
  level(open - 1);
  strip->show();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(strip->icons().empty());
  EXPECT_EQ(button->getTitleText(), getLangTxt("天赋"));
  // Called directly, since the panel that holds the button is hidden at this level.
  strip->onButton();
  EXPECT_TRUE(opened.empty());
  auto* toast = screen->getLayer()->getChildByName(kToastName);
  ASSERT_NE(toast, nullptr);

  // There is no new show() here: the button reads the level when it is pressed.
  level(open);
  strip->onButton();
  EXPECT_EQ(opened, std::vector<std::string>{R"([{"goDonate":true}])"});
}

TEST_F(TalentStripTest, TheSelectedTalentsStandFromRightToLeftAndTheirPopupShowsWhileTouched) {
  level(TalentStrip::openLevel());
  strip->show();
  EXPECT_TRUE(panel->isVisible());
  ASSERT_EQ(strip->icons().size(), 2u);
  const auto& first = strip->icons()[0];
  const auto& second = strip->icons()[1];
  EXPECT_EQ(first->id(), 4);
  EXPECT_EQ(second->id(), 5);
  // The first selected talent stands furthest right, so its x is the greater.
  EXPECT_GT(first->getPositionX(), second->getPositionX());
  EXPECT_FALSE(first->label().isVisible());
  EXPECT_FALSE(first->bg().isVisible());
  EXPECT_EQ(first->icon().getTexture().name, TalentIconSmall::picturePath(4));
  // The plate and the picture both stand centred in the icon's square.
  const engine::Vec2 square = orv::test::boxCentre(orv::test::worldBox(*first));
  for (const engine::Node* part : {static_cast<engine::Node*>(&first->bg()), static_cast<engine::Node*>(&first->icon())}) {
    const engine::Vec2 at = orv::test::boxCentre(orv::test::worldBox(*part));
    EXPECT_NEAR(at.x, square.x, 0.5f);
    EXPECT_NEAR(at.y, square.y, 0.5f);
  }

  // The popup already exists after show(), only hidden; touching an icon fills and reveals it.
  ASSERT_NE(strip->popup(), nullptr);
  EXPECT_FALSE(strip->popup()->isVisible());
  strip->onItemTouch(*first, engine::ui::TouchEventType::Began);
  EXPECT_TRUE(strip->popup()->isVisible());
  EXPECT_EQ(strip->popup()->shownId(), 4);
  // The 2 is the level of talent 4 in the bag.
  EXPECT_NE(strip->popup()->title().getString().find("(2/"), std::string::npos);
  EXPECT_FALSE(strip->popup()->body().getString().empty());
  // A touch that is cancelled has to hide the popup too, or it would stay up after the finger
  // slides away.
  strip->onItemTouch(*first, engine::ui::TouchEventType::Canceled);
  EXPECT_FALSE(strip->popup()->isVisible());

  // Rebuilt on resume with the selection of then; the old icons go.
  talentM->changeTalent({{"SelTltSkls", {0, 0, 5}}});
  // This replaces the icons, so first and second must not be read after it.
  strip->show();
  ASSERT_EQ(strip->icons().size(), 1u);
  // The old icons have left the item area as well, not just the strip's own list.
  EXPECT_EQ(items->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace orv::app::models_test
