// The catalogue screen: the opening cascade and its sounds, the hero tabs,
// taps on what is chosen already, the back button around the hero popup,
// the item card with its compose view or ways to obtain, the gem compose
// requests, the bag listener, the coin notice of equipment, and the screen
// drawn headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/bag/BagFixture.h"
#include "app/common/LangM.h"
#include "app/props/core/ShippedTable.h"
#include "app/roster/RosterFixture.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "app/uitab/handbook/BaseList.h"
#include "app/uitab/handbook/GoodList.h"
#include "app/uitab/handbook/HandBookProp.h"
#include "app/uitab/handbook/MainSubList.h"
#include "app/uitab/handbook/UIHandBookController.h"
#include "app/uitab/handbook/heroDetail/HeroDetailController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"
#include "app/MenuM.h"
#include "app/uitab/bag/goodsInfo/infoLayoutTop.h"
#include "app/uitab/heroEquip/EquipCompPanel.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "app/uitab/heroEquip/GemCompPanel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/common/events/BagEvents.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

template <class T>
void catalogueCollect(engine::Node& n, std::vector<T*>& out) {
  if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
  for (const auto& c : n.getChildren()) catalogueCollect(*c, out);
}

class CatalogueScreen : public BagFixture {
 public:
  CatalogueScreen() { HandBookProp::clearCachedLists(); }
  ~CatalogueScreen() override {
    closeCatalogue();
    HandBookProp::clearCachedLists();
  }
  UIHandBookController& openCatalogue() {
    auto c = std::make_shared<UIHandBookController>();
    book = c;
    bookUi = ScenesM->addCCSUI(c, UIHandBookController::kLayout, "uiHandBook");
    EXPECT_TRUE(bookUi);
    return *c;
  }
  void closeCatalogue() {
    if (bookUi) ScenesM->destroyCCSUI(bookUi->getRealName());
    bookUi.reset();
  }
  UIHandBookController& B() { return *book.lock(); }
  std::vector<int> shownIds() {
    std::vector<int> out;
    for (GoodListCell* c : B().goodList()->shownCells())
      if (auto* g = dynamic_cast<GoodListItem*>(c)) out.push_back(g->getID());
    return out;
  }
  GoodListCell* cellOf(int id) {
    for (GoodListCell* c : B().goodList()->shownCells()) {
      if (auto* g = dynamic_cast<GoodListItem*>(c); g && g->getID() == id) return c;
      if (auto* h = dynamic_cast<HeroListItem*>(c); h && h->obj() && h->obj()->id == id) return c;
    }
    return nullptr;
  }
  static int count(const std::vector<std::string>& v, const char* name) {
    return static_cast<int>(std::count(v.begin(), v.end(), std::string(name) + ".mp3"));
  }
  std::weak_ptr<UIHandBookController> book;
  UIControlPtr bookUi;
};

TEST_F(CatalogueScreen, OpensOnThePhysicalTanksWeaponsWithTwoOpeningSoundsAndNoneForTheKey) {
  fill({});
  soundFiles();
  UIHandBookController& b = openCatalogue();
  EXPECT_NE(b.objID(), 0);
  EXPECT_EQ(UIHandBookController_objID(), b.objID());
  EXPECT_EQ(b.menuSelectedID(), 1);
  EXPECT_EQ(b.subSelectedID(), 1);
  EXPECT_EQ(b.keySelectedID(), 1);
  EXPECT_TRUE(b.mainMenu()->button(1)->isSelected());
  EXPECT_EQ(b.subList()->chosen(), 1);
  EXPECT_EQ(b.subList()->btnArr()[0].label->getString(), getLangTxt("武器"));
  ASSERT_TRUE(b.keyList()->button(1));
  EXPECT_TRUE(b.keyList()->button(1)->isSelected());
  EXPECT_EQ(b.keyList()->button(1)->outlineLab()->getString(), getLangTxt("物理坦克"));
  EXPECT_EQ(b.keyList()->shownKeys(), 9);
  // The key holder is the only item of the key column; the grid the only one of its list.
  ASSERT_EQ(b.lv1()->getItemCount(), 1u);
  EXPECT_EQ(b.lv1()->getItem(0), b.keyListLayout());
  ASSERT_EQ(b.lv2()->getItemCount(), 1u);
  EXPECT_EQ(b.lv2()->getItem(0), b.goodList());
  const std::vector<int>& weapons = HandBookProp::getEquipLstByKeyID(1, 1);
  ASSERT_FALSE(weapons.empty());
  EXPECT_EQ(shownIds(), weapons);
  const auto played = soundFiles();
  EXPECT_EQ(count(played, "panel_1_open"), 2);  // the menu and the key group
  EXPECT_EQ(count(played, "panel_2_open"), 0);  // the first key is silent
  // The layout's own back button gives way to the kit's.
  EXPECT_FALSE(bookUi->getWidget()->seekByName("Button_back")->isVisible());
  ASSERT_TRUE(b.backButton());
  EXPECT_TRUE(b.backButton()->isVisible());
  EXPECT_EQ(ObjNotificationM->listenerCount(BAG_ADD_GOODS), 1u);

  // What is chosen already does nothing and plays nothing.
  b.changeClassify(1);
  b.changeGoods(1);
  EXPECT_TRUE(soundFiles().empty());
  // Another key plays the key sound and fills the grid.
  b.keyList()->select(2);
  EXPECT_EQ(b.keySelectedID(), 2);
  EXPECT_EQ(soundFiles(), std::vector<std::string>{"panel_2_open.mp3"});
  EXPECT_EQ(shownIds(), HandBookProp::getEquipLstByKeyID(1, 2));
  // Another tab: three keys, the first chosen silently.
  b.subList()->onSelectBtn(2);
  EXPECT_EQ(b.keySelectedID(), 1);
  EXPECT_EQ(b.keyList()->shownKeys(), 3);
  EXPECT_EQ(soundFiles(), std::vector<std::string>{"panel_1_open.mp3"});
  EXPECT_EQ(shownIds(), HandBookProp::getEquipLstByKeyID(2, 1));

  // Gems: no use-level badges.
  b.mainMenu()->select(2);
  EXPECT_EQ(b.subSelectedID(), 1);
  EXPECT_EQ(shownIds(), HandBookProp::getGemLstByKeyID(1, 1));

  // The back button closes the screen; the generation number is gone.
  b.doReturn();
  bookUi.reset();
  EXPECT_TRUE(book.expired());
  EXPECT_EQ(UIHandBookController_objID(), 0);
  EXPECT_EQ(ObjNotificationM->listenerCount(BAG_ADD_GOODS), 0u);
  // Each screen has its own number.
  const int64_t first = UIHandBookController().objID();
  EXPECT_NE(UIHandBookController().objID(), first);
}

class CatalogueHeroes : public CatalogueScreen {
 public:
  CatalogueHeroes() {
    heroes = roster_test::heroTableWith({{2, 1, {{"OpenFlag", 0}}}});
    EXPECT_TRUE(heroes);
    heroesIn.emplace(*heroes);
    HeroM->addHero(roster_test::heroBlock(4, 20, 2, 15));
  }
  std::optional<props::HeroProp> heroes;
  std::optional<props::ScopedTableStandIn<props::HeroProp>> heroesIn;
};

TEST_F(CatalogueHeroes, HeroTabsRelabelAndTheBackButtonHidesWhileAHeroPopupIsOpen) {
  fill({});
  UIHandBookController& b = openCatalogue();
  b.mainMenu()->select(3);
  const auto& tabs = b.subList()->btnArr();
  EXPECT_EQ(tabs[0].label->getString(), getLangTxt("全部"));
  EXPECT_EQ(tabs[1].label->getString(), getLangTxt("已招募"));
  EXPECT_EQ(tabs[2].label->getString(), getLangTxt("未招募"));
  EXPECT_EQ(b.subList()->chosen(), 1);
  EXPECT_EQ(b.keyList()->button(1)->outlineLab()->getString(), getLangTxt("力 量"));
  const auto all = HandBookProp::getHeroLstByKeyID(1, 1);
  const auto cells = b.goodList()->shownCells();
  ASSERT_EQ(cells.size(), all.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    auto* h = dynamic_cast<HeroListItem*>(cells[i]);
    ASSERT_TRUE(h && h->obj());
    EXPECT_EQ(h->obj()->id, all[i].id);
    EXPECT_EQ(h->obj()->have, all[i].id == 4) << all[i].id;
  }

  // A hero not opened yet: the popup refuses and the back button stays.
  soundFiles();
  ASSERT_TRUE(cellOf(2));
  b.selectGood(*cellOf(2));
  EXPECT_EQ(count(soundFiles(), "panel_2_open"), 1);
  EXPECT_TRUE(b.backButton()->isVisible());
  EXPECT_FALSE(b.heroDetail()->isOpen());

  // An open hero: the popup shows its own back button instead.
  b.selectGood(*cellOf(4));
  ASSERT_TRUE(b.heroDetail());
  EXPECT_TRUE(b.heroDetail()->isOpen());
  EXPECT_FALSE(b.backButton()->isVisible());
  EXPECT_EQ(b.heroDetail()->herolst()[static_cast<size_t>(b.heroDetail()->startId() - 1)].id, 4);
  b.heroDetail()->doExit();
  EXPECT_TRUE(b.backButton()->isVisible());
  EXPECT_EQ(b.heroDetail(), nullptr);

  // The owned tab holds hero 4 alone; an empty tab shows an empty grid.
  b.subList()->onSelectBtn(2);
  ASSERT_EQ(b.goodList()->shownCells().size(), 1u);
  b.keyList()->select(3);
  EXPECT_EQ(b.goodList()->shownCells().size(), HandBookProp::getHeroLstByKeyID(3, 2).size());
}

// A hero's page turns by arrows at the screen's sides, clear of the skill
// rows beside them and inside the screen.
TEST_F(CatalogueHeroes, AHerosPageArrowsStandClearOfItsSkills) {
  fill({});
  UIHandBookController& b = openCatalogue();
  b.mainMenu()->select(3);
  ASSERT_TRUE(cellOf(4));
  b.selectGood(*cellOf(4));
  ASSERT_TRUE(b.heroDetail() && b.heroDetail()->heroSkillList());
  const engine::Rect screen(0, 0, 1136, 640);
  for (engine::ui::Widget* arrow : {b.heroDetail()->nextBtn(), b.heroDetail()->uponBtn()}) {
    ASSERT_NE(arrow, nullptr);
    const engine::Rect box = orv::test::worldBox(*arrow);
    EXPECT_TRUE(orv::test::boxWithin(box, screen));
    int rows = 0;
    for (const auto& row : b.heroDetail()->heroSkillList()->getChildren()) {
      if (!row->isVisible()) continue;
      ++rows;
      EXPECT_FALSE(orv::test::boxesOverlap(box, orv::test::worldBox(*row))) << arrow->getName();
    }
    EXPECT_GT(rows, 0);
  }
}

TEST_F(CatalogueScreen, AnItemsCardOffersItsRecipeOrItsSourcesAndTheComposeViewClosesAtOnce) {
  connect();
  fill({{1, 1}, {28001, 3}});
  UIHandBookController& b = openCatalogue();
  soundFiles();
  // Equipment 1 composes from nothing: its sources.
  ASSERT_TRUE(cellOf(1));
  b.selectGood(*cellOf(1));
  ASSERT_TRUE(b.infoPanel());
  EXPECT_TRUE(b.infoPanel()->isEnabled());
  EquipInfoPanel* card = b.card(1);
  ASSERT_TRUE(card);
  EXPECT_FALSE(card->isGemCard());
  EXPECT_EQ(card->id(), 1);
  EXPECT_EQ(card->top()->labNum()->getString(), "1");
  EXPECT_EQ(card->subKindLab()->getString(), captionOf("类型") + getLangTxt("武器"));
  EXPECT_EQ(card->button()->getOutlineTitle().getString(), getLangTxt("出处说明"));
  EXPECT_EQ(card->warningLab()->getString(), getLangTxt("只有装备后才能强化镶嵌"));
  runFor(0.3);
  ASSERT_TRUE(b.closeBtn());
  EXPECT_TRUE(b.closeBtn()->isEnabled());
  soundFiles();
  card->button()->simulateTouch(engine::ui::TouchEventType::Began);
  card->button()->simulateTouch(engine::ui::TouchEventType::Ended);
  std::vector<UIGoodsSource*> sources;
  catalogueCollect(*bookUi->getLayer(), sources);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0]->propId(), 1);
  EXPECT_EQ(soundFiles(), std::vector<std::string>{"panel_2_open.mp3"});
  sources[0]->explain().onBack();
  EXPECT_GE(count(soundFiles(), "panel_2_close"), 1);  // the popup's own and the screen's
  runFor(1.0);

  // Closing the card pops it away and hides the dimmed layer.
  b.runCloseFunc();
  EXPECT_EQ(count(soundFiles(), "panel_2_close"), 1);
  runFor(0.3);
  EXPECT_FALSE(b.infoPanel()->isEnabled());

  // Equipment 2 has a recipe: its compose view beside the card.
  b.selectGood(*cellOf(2));
  EXPECT_EQ(card->button()->getOutlineTitle().getString(), getLangTxt("合成公式"));
  runFor(0.3);
  soundFiles();
  b.movePanel();
  EXPECT_EQ(soundFiles(), std::vector<std::string>{"bag_push_panel.mp3"});
  EXPECT_FALSE(card->buttonBright());
  ASSERT_TRUE(b.equipCompPanel());
  EXPECT_EQ(b.equipCompPanel()->targetId(), 2);
  EXPECT_TRUE(b.composeViewOpen());
  runFor(0.6);
  const float screenW = b.infoPanel()->getContentSize().width;
  const float x0 = (screenW - card->getWidth() - b.equipCompPanel()->getWidth()) / 2;
  EXPECT_FLOAT_EQ(card->getPositionX(), x0);
  EXPECT_FLOAT_EQ(b.equipCompPanel()->getPositionX(), x0 + card->getWidth());
  EXPECT_TRUE(b.closeBtn()->isVisible());
  EXPECT_EQ(b.equipCompPanel()->getLocalZOrder(), 1);
  EXPECT_EQ(card->getLocalZOrder(), 0);

  // A material missing: the warning sound; coins short: the message box.
  BagM->setGoodsNumByID(1, 0);
  soundFiles();
  EXPECT_FALSE(b.equipCompPanel()->confirm());
  EXPECT_EQ(soundFiles(), std::vector<std::string>{"error_warning.mp3"});
  EXPECT_TRUE(b.equipCompPanel()->hint()->isVisible());
  BagM->setGoodsNumByID(1, 1);
  Player->setCoin(10);
  EXPECT_FALSE(b.equipCompPanel()->confirm());
  std::vector<UIMsg*> boxes;
  catalogueCollect(*bookUi->getWidget(), boxes);
  ASSERT_EQ(boxes.size(), 1u);
  pump();
  EXPECT_TRUE(peer.framesNamed("msgid_P_COMPITEM_REQ").empty());

  // Composed: the card's owned count follows once the panel has finished.
  Player->setCoin(5000);
  peer.answer("msgid_P_COMPITEM_REQ", "msgid_P_COMPITEM_ACK",
              Json{{"ErrCode", 0},
                   {"DestIf", {{"ID", 2}, {"Num", 1}}},
                   {"LeftLst", {{{"ID", 1}, {"Num", 0}}, {{"ID", 28001}, {"Num", 2}}}},
                   {"CurCoin", 4000}}
                  .dump());
  ASSERT_TRUE(b.equipCompPanel()->confirm());
  ASSERT_TRUE(until([&] { return BagM->getNumById(2) == 1; }));
  runFor(1.5);  // the compose effect plays to its end
  EXPECT_EQ(Json::parse(peer.framesNamed("msgid_P_COMPITEM_REQ")[0].body)["DestID"], 2);
  EXPECT_EQ(card->top()->labNum()->getString(), "1");
  EXPECT_EQ(b.equipCompPanel()->countText(0), "0/1");

  // Closing the compose view hides card and panel at once.
  b.runCloseFunc();
  EXPECT_FALSE(b.infoPanel()->isEnabled());
  EXPECT_FALSE(b.equipCompPanel()->isEnabled());
  EXPECT_FALSE(b.closeBtn()->isEnabled());
  // The next item shows its card alone, centred, its button normal.
  b.selectGood(*cellOf(1));
  EXPECT_TRUE(card->buttonBright());
  EXPECT_FALSE(b.equipCompPanel()->isEnabled());
  runFor(0.3);
  EXPECT_FLOAT_EQ(card->getPositionX(), (screenW - card->getWidth()) / 2);
}

TEST_F(CatalogueScreen, GemsComposeThroughTheScreenAndTheOneKeyButtonAsksForAll) {
  connect();
  Player->setCoin(100000);
  fill({{10001, 7}});
  UIHandBookController& b = openCatalogue();
  b.mainMenu()->select(2);
  ASSERT_TRUE(cellOf(10002));
  b.selectGood(*cellOf(10002));
  EquipInfoPanel* card = b.card(2);
  ASSERT_TRUE(card);
  EXPECT_TRUE(card->isGemCard());
  EXPECT_EQ(card->button()->getOutlineTitle().getString(), getLangTxt("合成公式"));
  b.movePanel();
  GemCompPanel* gem = b.gemCompPanel();
  ASSERT_TRUE(gem);
  ASSERT_TRUE(gem->data());
  EXPECT_EQ(gem->data()->ID, 10001);
  EXPECT_FALSE(gem->attrRise()->isVisible());  // no attribute rise in the catalogue
  EXPECT_EQ(gem->countText(), "7/3");

  // A BAG_ADD_GOODS refreshes the shown compose panel.
  BagM->setGoodsNumByID(10001, 6);
  post(BAG_ADD_GOODS, nullptr);
  EXPECT_EQ(gem->countText(), "6/3");

  peer.answer("msgid_P_COMPITEM_REQ", "msgid_P_COMPITEM_ACK",
              Json{{"ErrCode", 0}, {"DestIf", {{"ID", 10002}, {"Num", 1}}}, {"LeftLst", {{{"ID", 10001}, {"Num", 3}}}},
                   {"CurCoin", 99500}}
                  .dump());
  soundFiles();
  ASSERT_TRUE(gem->press(false));
  ASSERT_TRUE(until([&] { return BagM->getNumById(10002) == 1; }));
  // Presses wait for the compose effect to end.
  EXPECT_TRUE(gem->comping());
  EXPECT_FALSE(gem->press(true));
  runFor(3.0);
  ASSERT_FALSE(gem->comping());
  ASSERT_TRUE(gem->press(true));
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_COMPITEM_REQ").size() == 2; }));
  const auto frames = peer.framesNamed("msgid_P_COMPITEM_REQ");
  EXPECT_EQ(Json::parse(frames[0].body)["DestID"], 10002);
  EXPECT_EQ(Json::parse(frames[0].body)["IsOneKey"], 0);
  EXPECT_EQ(Json::parse(frames[1].body)["IsOneKey"], 1);
  EXPECT_EQ(Player->getCoin(), 99500);
  EXPECT_EQ(card->top()->labNum()->getString(), "1");  // the card's owned count follows
  std::vector<std::string> played;
  EXPECT_TRUE(until([&] {  // one sound a reply
    for (auto& f : soundFiles()) played.push_back(f);
    return count(played, "bag_item_comp") == 2;
  }));

  // Too few gems (once the second compose effect has ended): the warning
  // sound and the hint, nothing sent.
  runFor(3.0);
  ASSERT_FALSE(gem->comping());
  BagM->setGoodsNumByID(10001, 2);
  peer.clearFrames();
  EXPECT_FALSE(gem->press(false));
  ASSERT_TRUE(gem->lackSiteInfo());
  EXPECT_TRUE(gem->lackSiteInfo()->isVisible());
  EXPECT_EQ(count(soundFiles(), "error_warning"), 1);
  pump();
  EXPECT_TRUE(peer.framesNamed("msgid_P_COMPITEM_REQ").empty());
}

TEST_F(CatalogueScreen, ABagChangeBeforeAnyComposeViewChangesNothing) {
  fill({{1, 1}});
  UIHandBookController& b = openCatalogue();
  b.selectGood(*cellOf(1));
  post(BAG_ADD_GOODS, nullptr);
  EXPECT_FALSE(b.equipCompPanel());
  EXPECT_FALSE(b.gemCompPanel());
  EXPECT_EQ(b.card(1)->top()->labNum()->getString(), "1");
}

// The line saying what the catalogue is for reads whole inside its frame,
// clear of the tab row, in real letters of both languages.
TEST_F(CatalogueScreen, TheHintStaysInsideItsFrameAndClearOfTheTabs) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    openCatalogue();
    runFor(0.3);
    ASSERT_TRUE(B().hint() && B().frame() && B().subList());
    SCOPED_TRACE(B().hint()->getString());
    const engine::Rect line = orv::test::worldBox(*B().hint());
    EXPECT_TRUE(orv::test::boxWithin(line, orv::test::worldBox(*B().frame())));
    for (const auto& tab : B().subList()->btnArr())
      EXPECT_FALSE(orv::test::boxesOverlap(line, orv::test::worldBox(*tab.btn))) << tab.label->getString();
    closeCatalogue();
    runFor(0.1);
  });
}

// Each key of the gear's and the gems' tabs is titled in one line its width
// holds whole, drawn smaller where it must: a title cut to "Physical Armour
// B..." never says which key it is.
TEST_F(CatalogueScreen, EveryKeyTitleReadsWholeInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    openCatalogue();
    runFor(0.3);
    for (int menu : {1, 2}) {
      for (int tab = 1; tab <= 3; ++tab) {
        B().mainMenu()->select(menu);
        if (tab > static_cast<int>(B().subList()->btnArr().size())) continue;
        B().subList()->onSelectBtn(tab);
        SCOPED_TRACE(testing::Message() << "menu " << menu << ", tab " << tab);
        ASSERT_GT(B().keyList()->shownKeys(), 0);
        for (int key = 1; key <= B().keyList()->shownKeys(); ++key) {
          ASSERT_TRUE(B().keyList()->button(key));
          const engine::ui::Text& title = *B().keyList()->button(key)->outlineLab();
          EXPECT_FALSE(title.isCut()) << title.getString() << " drawn as " << title.getLines().front();
        }
      }
    }
    closeCatalogue();
    runFor(0.1);
  });
}

// Each tab's title, item or hero, reads whole on its own tab, chosen or
// not, clear of the tabs beside it and of the hint, in real letters of both
// languages.
TEST_F(CatalogueHeroes, EveryTabTitleStaysOnItsTabInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  fill({});
  orv::test::inEachLanguage([&] {
    openCatalogue();
    runFor(0.3);
    for (int menu : {1, 3}) {
      B().mainMenu()->select(menu);
      for (int chosen = 1; chosen <= 3; ++chosen) {
        B().subList()->onSelectBtn(chosen);
        SCOPED_TRACE(testing::Message() << "menu " << menu << ", tab " << chosen);
        const auto& tabs = B().subList()->btnArr();
        for (size_t i = 0; i < tabs.size(); ++i) {
          const engine::ui::Text& title = *tabs[i].label;
          SCOPED_TRACE(title.getString());
          const engine::Rect box = orv::test::worldBox(title);
          EXPECT_TRUE(orv::test::boxWithin(box, orv::test::worldBox(*tabs[i].btn)));
          EXPECT_EQ(title.getLines(), std::vector<std::string>{title.getString()});
          for (size_t j = 0; j < tabs.size(); ++j)
            if (j != i) {
              EXPECT_FALSE(orv::test::boxesOverlap(box, orv::test::worldBox(*tabs[j].btn)));
            }
          ASSERT_TRUE(B().hint());
          EXPECT_FALSE(orv::test::boxesOverlap(box, orv::test::worldBox(*B().hint())));
        }
      }
    }
    closeCatalogue();
    runFor(0.1);
  });
}

TEST_F(CatalogueScreen, TheRouterOpensTheCatalogueFromItsMenuButton) {
  fill({});
  auto opened = MenuM->clickHandBook();
  ASSERT_TRUE(opened);
  EXPECT_NE(dynamic_cast<UIHandBookController*>(opened->getControler()), nullptr);
  ScenesM->destroyCCSUI(opened->getRealName());
}

}  // namespace
}  // namespace orv::app::models_test
