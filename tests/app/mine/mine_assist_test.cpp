// The assistance list over the mine screen and the assist screen's notices:
// paging, what never shows, expiry of one invitation among others of the
// same second, the limit refusals, and which change of the shown mine opens
// which notice.
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ScenesM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/mine/MineFixture.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/assist/AssistItem.h"
#include "app/uitab/mine/assist/UIAssistMineController.h"
#include "app/uitab/mine/assist/uiAssist.h"
#include "app/uitab/mine/mineInfo/mineInfoBase.h"
#include "app/uitab/mine/selectHeroPanel/mineOfferItem.h"
#include "app/uitab/mine/selectHeroPanel/selectMineHero.h"
#include "support/DrawnTexts.h"
#include "engine/ui/ImageView.h"
#include "support/WorldBox.h"
#include "app/common/events/MineEvents.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::mine_assist_test {
namespace {

using Json = nlohmann::json;
using mineUi::AssistItem;
using mineUi::uiAssist;
using mineUi::UIAssistMineController;

// Drives the assistance list and the assist screen from outside: tests build invitations as JSON
// with starts relative to the server clock, hand them to the list or post them as model events,
// then read back pages, refusals and notices. The mine screen opened in the constructor carries
// the list on its layer, and virtual frames move the clock on so that invitations run out. Tests
// of the assist screen open it separately and close it themselves. The last test needs none of
// this and checks the notice choice as a plain function.
class AssistList : public models_test::MineFixture {
 protected:
  AssistList() {
    screen = ScenesM->addCCSUI(std::make_shared<mineUi::UIMineController>(), mineUi::UIMineController::kLayout,
                               mineUi::UIMineController::kName);
    EXPECT_TRUE(screen);
    frame();
  }
  // The list is let go before the screen whose layer holds it is destroyed. The manager is tested
  // first because it may already be gone at teardown.
  ~AssistList() override {
    list.reset();
    if (ScenesM) ScenesM->destroyCCSUI(screen->getRealName());
  }
  // A one-hour invitation of discoverer `owner`, started `ago` seconds back.
  Json invitation(int64_t owner, int64_t ago = 60, int timeType = 1, int64_t idx = 1) {
    // Slot 0 holds the discoverer; slot 1 has player 0, which stands for a free place. With time
    // type 1 the mine lasts 3600 seconds, so `ago` = 3590 leaves ten seconds to run.
    return mineInfo(timeType, {position(0, owner, serverNow(-ago), idx), position(1, 0, 0, 0)});
  }
  uiAssist& open(const Json& mines) {
    // This overwrites `list` without taking an earlier one off the layer, so a test that opens
    // several in a loop closes each before the next.
    list = uiAssist::create(screen, Json{{"Num", mines.size()}, {"MineLst", mines}});
    screen->getLayer()->addChild(list, 10);
    frame();
    return *list;
  }
  // The discoverers of the items shown, in order.
  std::vector<int64_t> owners() const {
    // Only the current page is covered: with eleven invitations and page two showing, the result
    // holds one id.
    std::vector<int64_t> out;
    for (const auto& item : list->items()) out.push_back(AssistItem::keyOf(item->invitation())["PlayerID"]);
    return out;
  }
  // Runs that many seconds of frames (the server clock moves with them).
  void wait(int64_t secs) { framesFor(static_cast<double>(secs)); }
  void framesFor(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole frame, so a product just under a
    // whole number loses none: 10 seconds give 240.5, cut to 240 frames of 1/24 second.
    for (int i = 0; i < static_cast<int>(seconds * 24 + 0.5); ++i) frame(1.0 / 24);
  }
  std::optional<std::string> toast() const { return models_test::ready::toastTextOn(*screen->getLayer()); }

  UIControlPtr screen;
  std::shared_ptr<uiAssist> list;
};

TEST_F(AssistList, PagesOfTenWithOneEmptyPageWhenNoneIsOpenAndArrowsGreyedAtTheEnds) {
  struct Case {
    int invitations;
    std::string counter;
    size_t firstPage, lastPage;
  };
  // The counts sit at the page boundary: 0 still gives one page, 10 fill exactly one, and 11 spill
  // a single item onto a second.
  for (const Case& c : {Case{0, "1/1", 0, 0}, Case{10, "1/1", 10, 10}, Case{11, "1/2", 10, 1}}) {
    SCOPED_TRACE(c.invitations);
    Json mines = Json::array();
    for (int i = 0; i < c.invitations; ++i) mines.push_back(invitation(100 + i));
    uiAssist& l = open(mines);
    EXPECT_EQ(l.counterText(), c.counter);
    EXPECT_EQ(l.items().size(), c.firstPage);
    // The first helper's ribbon stands centred under its caption.
    if (!l.items().empty()) {
      const engine::Node* ribbon = nullptr;
      const engine::Node* caption = nullptr;
      // A std::function, because the lambda has to call itself to go down the tree. Each match
      // overwrites the one before, so the last ribbon and the last caption in child order are
      // compared.
      std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
        for (const auto& child : n.getChildren()) {
          if (auto* pic = dynamic_cast<const engine::ui::ImageView*>(child.get());
              pic && pic->getTexture().name.find("recommend_ribbon") != std::string::npos)
            ribbon = pic;
          if (auto* text = dynamic_cast<const engine::ui::Text*>(child.get());
              text && text->getString() == getLangTxt("发掘者"))
            caption = text;
          walk(*child);
        }
      };
      walk(*l.items().front());
      // Both must be found before they are dereferenced below; a renamed texture or caption stops
      // the test here instead of crashing it.
      ASSERT_TRUE(ribbon && caption);
      const engine::Vec2 at = orv::test::boxCentre(orv::test::worldBox(*ribbon));
      EXPECT_NEAR(at.x, orv::test::boxCentre(orv::test::worldBox(*caption)).x, 0.5f);
      EXPECT_NEAR(at.y, orv::test::boxCentre(orv::test::worldBox(*caption)).y, 0.5f);
    }
    // An arrow with no page on its side is greyed.
    ASSERT_NE(l.prevButton(), nullptr);
    ASSERT_NE(l.nextButton(), nullptr);
    // The arrows stand on one line, 70 either side of the counter's middle.
    const engine::Vec2 prev = orv::test::boxCentre(orv::test::worldBox(*l.prevButton()));
    const engine::Vec2 next = orv::test::boxCentre(orv::test::worldBox(*l.nextButton()));
    // The arrows' line lies 40 above the list's bottom edge, and their midpoint 200 right of its
    // centre. With a centre at x = 500 the arrows would stand at 630 and 770.
    const float line = orv::test::worldBox(l).minY() + 40;
    EXPECT_NEAR(prev.y, line, 0.5f);
    EXPECT_NEAR(next.y, line, 0.5f);
    EXPECT_NEAR(next.x - prev.x, 140, 0.5f);
    EXPECT_NEAR((next.x + prev.x) / 2, orv::test::boxCentre(orv::test::worldBox(l)).x + 200, 0.5f);
    EXPECT_FALSE(l.prevButton()->isBright());
    EXPECT_EQ(l.nextButton()->isBright(), l.pageCount() > 1);
    // With a single page this press is already one past the end, so the item count must stay as it
    // was; with eleven invitations it moves to page two and its one item.
    l.nextPage();
    EXPECT_EQ(l.items().size(), c.lastPage);
    EXPECT_EQ(l.page(), l.pageCount());
    EXPECT_EQ(l.prevButton()->isBright(), l.pageCount() > 1);
    EXPECT_FALSE(l.nextButton()->isBright());
    // At either end a press changes nothing.
    l.nextPage();
    EXPECT_EQ(l.page(), l.pageCount());
    // Two presses back from page two: the first reaches page one, the second is the press at the
    // start that must do nothing.
    l.prevPage();
    l.prevPage();
    // Dropping the first two characters leaves the page total, so "1/2" gives "2" and the expected
    // text is "1/2" again.
    EXPECT_EQ(l.counterText(), "1/" + c.counter.substr(2));
    list->close();
  }
}

TEST_F(AssistList, OwnAndEndedMinesNeverShow) {
  // The player's own team sits in slot 1, not in the discoverer's slot, so the list has to look
  // through the slots and not just at who found the mine.
  Json joined = mineInfo(1, {position(0, 300, serverNow(-60)), position(1, kMe, serverNow(-30))});
  Json ended = invitation(301, 3601);
  // The boundary of a 3600-second mine when the list opens: at exactly 3600 seconds gone it counts
  // as ended, at 3599 it still has one second and shows.
  Json endsNow = invitation(302, 3600);
  Json running = invitation(303, 3599);
  uiAssist& l = open(Json::array({joined, ended, endsNow, running}));
  EXPECT_EQ(owners(), std::vector<int64_t>{303});
  EXPECT_EQ(l.counterText(), "1/1");
}

TEST_F(AssistList, AnInvitationRunningOutOnTheLastPageLeavesAndPageOneShows) {
  // Eleven invitations; the one alone on the second page ends first.
  Json mines = Json::array();
  // Number 10, of discoverer 110, has ten seconds left while the others have 3540, so only that
  // one can end during the test.
  for (int i = 0; i < 11; ++i) mines.push_back(invitation(100 + i, i == 10 ? 3590 : 60));
  uiAssist& l = open(mines);
  l.nextPage();
  ASSERT_EQ(owners(), std::vector<int64_t>{110});
  // Its last second still shows; the one after it leaves.
  wait(10);
  // At 3600 seconds gone an item already on show stays with a zero countdown, unlike one that is
  // at zero when the list opens, which is left out. The next second removes it.
  EXPECT_EQ(l.invitationCount(), 11u);
  EXPECT_EQ(l.items().front()->timeText(), getLangTxt("剩余时间") + ": 00:00:00");
  wait(1);
  EXPECT_EQ(l.invitationCount(), 10u);
  // With ten left the second page no longer exists, so the list has to fall back to page one
  // instead of staying on an empty page.
  EXPECT_EQ(l.counterText(), "1/1");
  EXPECT_EQ(l.items().size(), 10u);
  for (int64_t o : owners()) EXPECT_NE(o, 110);
}

TEST_F(AssistList, OfTwoMinesStartedInOneSecondOnlyTheOneRunningOutLeaves) {
  // Both mines share the start second and the index 7; only the discoverer and the time type
  // differ. Removal by start or index alone would take the longer mine away too.
  const int64_t start = serverNow(-3590);
  Json longer = mineInfo(2, {position(0, 400, start, 7)});
  Json shorter = mineInfo(1, {position(0, 401, start, 7)});
  uiAssist& l = open(Json::array({longer, shorter}));
  ASSERT_EQ(owners(), (std::vector<int64_t>{400, 401}));
  wait(11);
  // Eleven seconds on, 3601 have gone: past the end of the one-hour mine, well inside the longer
  // one.
  EXPECT_EQ(owners(), std::vector<int64_t>{400});
  EXPECT_EQ(l.counterText(), "1/1");
  EXPECT_EQ(count(MINE_DEL_ASSIST_ITEM), 0u);  // not recorded: the list hears it
}

TEST_F(AssistList, AFreshAnswerReplacesTheListAtPageOne) {
  Json mines = Json::array();
  for (int i = 0; i < 11; ++i) mines.push_back(invitation(100 + i));
  uiAssist& l = open(mines);
  // Moving to page two first makes the reset visible; from page one the counter check would pass
  // without it.
  l.nextPage();
  Json fresh = Json::array({invitation(500), invitation(501)});
  EventData body{{"Num", 2}, {"MineLst", fresh}};
  // The checks follow with no frame in between, so the list must have rebuilt itself by the time
  // the post returns.
  ObjNotificationM->postEvent(MINE_OPEN_ASSIST, body);
  EXPECT_EQ(owners(), (std::vector<int64_t>{500, 501}));
  EXPECT_EQ(l.counterText(), "1/1");
}

TEST_F(AssistList, AtTheMineLimitNoAssistScreenOpens) {
  // The fixture's table: two mines below VIP 5, three from it on.
  struct Case {
    int vip;
    int mines;
    std::string refusal;
  };
  // Each case owns exactly as many mines as its VIP level allows: two at VIP 0, three at VIP 15.
  // The refusal differs: the lower level gets the "vip" answer, the higher one the plain limit
  // text.
  for (const Case& c : {Case{0, 2, "vip"}, Case{15, 3, "您的开采矿穴已达上限"}}) {
    SCOPED_TRACE(c.vip);
    Player->setVipLvl(c.vip);
    Json block = this->block();
    block["MNum"] = c.mines;
    // Mine i + 1 is worked by hero i + 1, so no hero is given to two of these mines.
    for (int i = 0; i < c.mines; ++i) block["MLst"].push_back(perMine(i + 1, 1, serverNow(-10), heroes({{i + 1, 1}})));
    mineM->init(block);
    // Guards the setup: if the model did not count itself full, the press below would test
    // something other than the limit.
    ASSERT_TRUE(mineM->IsMaxMine());
    uiAssist& l = open(Json::array({invitation(600)}));
    l.items().front()->pressAssist();
    EXPECT_EQ(l.lastRefusal(), c.refusal);
    auto cur = ScenesM->getCurCCSUI();
    EXPECT_FALSE(cur && dynamic_cast<UIAssistMineController*>(cur->getControler()));
    list->close();
  }
  // Read after the loop, so this is the toast left on the layer once the VIP 15 case has been
  // refused.
  EXPECT_EQ(toast(), getLangTxt("您的开采矿穴已达上限"));
}

// ---- the assist screen's notices ----

TEST_F(AssistList, TheAssistScreenOpensOneNoticePerLossAndNoneForAnotherSlotOrItsOwnMine) {
  // The two mines have the same start and index and differ only in the discoverer, 700 against
  // 701, so a notice meant for one can be told from the other by its owner alone.
  const int64_t start = serverNow(-60);
  Json shown = mineInfo(1, {position(0, 700, start, 5), position(1, 0, 0, 0), position(2, 0, 0, 0)});
  Json other = mineInfo(1, {position(0, 701, start, 5), position(1, 0, 0, 0), position(2, 0, 0, 0)});
  auto ui = UIAssistMineController::open(shown);
  ASSERT_TRUE(ui);
  frame();
  auto* assist = dynamic_cast<UIAssistMineController*>(ui->getControler());
  ASSERT_TRUE(assist);
  // The player is choosing a team for slot 1 of the mine with discoverer 700 and index 5. Without
  // this choice, the loss of a slot has nothing to be compared with.
  mineM->setAssistInfo(MineModel::AssistInfo{700, 5, 1});
  // Gives the kind of the last notice, which stays set after it opens. The cases expecting 0
  // therefore have to run before the first one that opens a notice.
  auto notice = [&](const Json& mine) {
    EventData body{{"MineInfo", mine}};
    ObjNotificationM->postEvent(MINE_ASSIST_NTF, body);
    return assist->lastNotice().kind;
  };
  // Another player's mine of the same index, and another slot taken.
  Json taken = other;
  // The chosen slot number is taken here, but in the mine of 701, so it must not count as a loss.
  taken["MinePLst"][1] = position(1, 702, start + 5, 9);
  EXPECT_EQ(notice(taken), 0);
  taken = shown;
  taken["MinePLst"][2] = position(2, 703, start + 5, 9);
  EXPECT_EQ(notice(taken), 0);
  EXPECT_FALSE(assist->noticeBox());
  // The player's own team lands in the chosen slot before the answer.
  taken["MinePLst"][1] = position(1, kMe, start + 6, 3);
  // All three slots are now filled, yet no notice opens, because the team in the chosen slot is
  // the player's own.
  EXPECT_EQ(notice(taken), 0);
  // Someone else took it.
  taken["MinePLst"][1] = position(1, 704, start + 6, 3);
  // The chosen slot is lost and the mine is full at once; the notice for a full mine wins. Its
  // names follow slot order, so P704 of slot 1 comes before P703.
  EXPECT_EQ(notice(taken), UIAssistMineController::kFullDialog);
  EXPECT_EQ(assist->lastNotice().names, (std::vector<std::string>{"P700", "P704", "P703"}));
  ASSERT_TRUE(assist->noticeBox());
  EXPECT_EQ(std::string(assist->noticeBox()->typeName()), "mineDialogBox");
  // The time running out while a notice shows opens no second one.
  ObjNotificationM->postEvent(MINE_ASSIST_TIME_OUT);
  EXPECT_EQ(assist->lastNotice().kind, UIAssistMineController::kFullDialog);
  // With the box off the screen, the same time-out event that was ignored a moment ago opens its
  // notice.
  assist->noticeBox()->removeFromParent();
  ObjNotificationM->postEvent(MINE_ASSIST_TIME_OUT);
  EXPECT_EQ(assist->lastNotice(), (UIAssistMineController::Notice{UIAssistMineController::kTimeOverDialog, {"P700"}}));
  // Every assist view closes on the one event.
  std::weak_ptr<UIController> weak = ui->controllerPtr();
  ui.reset();
  ObjNotificationM->postEvent(MINE_ASSIST_CLOSE);
  frame();
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(mineM->getAssistTime());
}

// The names over the slots' flags stay below the income block in the page's
// corner, in either language, a long name too: the discoverer's name stood
// over the output rate's title.
TEST_F(AssistList, TheFlagsNamesStayClearOfTheIncomeBlock) {
  for (const char* language : {"cn", "en"}) {
    for (const char* name : {"Moss", "Wanderer of the Northern Wastes"}) {
      SCOPED_TRACE(std::string(language) + ": " + name);
      BuildConfig c;
      c.ORVANE_LANGUAGE = language;
      // In force before the screen is opened and until it is closed, so its texts are built in the
      // language under test.
      ScopedBuildConfig scoped(c);
      Json mine =
          mineInfo(1, {position(0, 700, serverNow(-60), 5), position(1, 702, serverNow(-30), 5), position(2, 0, 0, 0)});
      mine["MinePLst"][0]["PlayerIf"]["Nickname"] = name;
      auto ui = UIAssistMineController::open(mine);
      ASSERT_TRUE(ui);
      frame();
      auto* assist = dynamic_cast<UIAssistMineController*>(ui->getControler());
      ASSERT_TRUE(assist);
      auto* page = dynamic_cast<mineUi::mineInfoBase*>(assist->page());
      ASSERT_TRUE(page);
      engine::Node* income = page->seekByName("income_layer");
      ASSERT_TRUE(income && income->isVisible());
      std::vector<engine::ui::Text*> block, flags;
      orv::test::shownTexts(*income, block);
      // An empty block, or empty flags further down, would let the overlap loops pass without
      // comparing anything.
      ASSERT_FALSE(block.empty());
      for (int pos = 0; pos < mineUi::mineInfoBase::kSlots; ++pos)
        if (auto* slot = page->slotWidget(pos)) orv::test::shownTexts(*slot, flags);
      ASSERT_FALSE(flags.empty());
      for (auto* flagText : flags)
        for (auto* line : block)
          EXPECT_FALSE(orv::test::drawnOver(orv::test::worldBox(*flagText), orv::test::worldBox(*line)))
              << flagText->getString() << " over " << line->getString();
      if (ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
      frame();
    }
  }
}

TEST_F(AssistList, TheJoinBoardsOfferGoesToTheAssistScreensOwnPanel) {
  auto ui = UIAssistMineController::open(invitation(800));
  ASSERT_TRUE(ui);
  frame();
  auto* assist = dynamic_cast<UIAssistMineController*>(ui->getControler());
  ASSERT_TRUE(assist && assist->heroPanel());
  // `screen` is the mine screen, not an assist screen, so the offer is turned down and false comes
  // back.
  EXPECT_FALSE(UIAssistMineController::offerSlot(screen, {{"mid", 3}}));
  // The offer names hero 3 and a time 90 seconds ahead of the server clock; the panel opens with
  // that single card.
  ASSERT_TRUE(UIAssistMineController::offerSlot(ui, {{"mid", 3}, {"AddValue", 12}, {"time", serverNow(90)}}));
  EXPECT_TRUE(assist->heroPanel()->shown());
  ASSERT_EQ(assist->heroPanel()->items().size(), 1u);
  EXPECT_EQ(assist->heroPanel()->items()[0]->heroId(), 3);
  {
    // The card's "开采" stands centred at its foot, its ribbon on the card.
    const auto& offer = *assist->heroPanel()->items()[0];
    const engine::Rect card = orv::test::worldBox(offer);
    const engine::Rect button = orv::test::worldBox(*offer.button());
    EXPECT_NEAR(orv::test::boxCentre(button).x, orv::test::boxCentre(card).x, 0.5f);
    // Counts the card's direct children only, and the total must be exactly one, so a missing
    // ribbon fails as well as a doubled one.
    int ribbons = 0;
    for (const auto& child : offer.getChildren()) {
      auto* pic = dynamic_cast<const engine::ui::ImageView*>(child.get());
      if (!pic || pic->getTexture().name.find("recommend_ribbon") == std::string::npos) continue;
      ++ribbons;
      const engine::Rect ribbon = orv::test::worldBox(*pic);
      EXPECT_GE(ribbon.minX(), card.minX());
      EXPECT_LE(ribbon.maxX(), card.maxX());
    }
    EXPECT_EQ(ribbons, 1);
  }
  // Closing the panel while assisting forgets the slot and opens no choice.
  mineM->setIsMineAssist(true);
  mineM->setAssistInfo(MineModel::AssistInfo{800, 1, 1});
  assist->heroPanel()->close();
  EXPECT_FALSE(assist->heroPanel()->shown());
  EXPECT_FALSE(mineM->getAssistInfo());
  ScenesM->destroyCCSUI(ui->getRealName());
  frame();
}

// The hero panel is a popup: it veils the whole screen and takes its touches
// (the page's income block showed cut beside it), and stands over the
// screen's title plate, which drew over its header.
TEST_F(AssistList, TheHeroPanelVeilsThePageAndItsHeaderStandsOverTheTitlePlate) {
  auto ui = UIAssistMineController::open(invitation(800));
  ASSERT_TRUE(ui);
  frame();
  auto* assist = dynamic_cast<UIAssistMineController*>(ui->getControler());
  ASSERT_TRUE(assist && assist->heroPanel());
  // The panel is hidden until an offer arrives, so one is sent to bring up the layer measured
  // below.
  ASSERT_TRUE(UIAssistMineController::offerSlot(ui, {{"mid", 3}, {"AddValue", 12}, {"time", serverNow(90)}}));
  frame();
  engine::Node* root = ui->getWidget();
  auto* layer = dynamic_cast<engine::ui::Layout*>(root->seekByName(mineUi::selectMineHero::kPanel));
  engine::Node* plate = root->seekByName("title_label_img");
  ASSERT_TRUE(layer && plate && layer->isVisible());
  const engine::ui::Text* header = nullptr;
  for (engine::ui::Text* t : orv::test::shownTexts(*layer))
    if (t->getString() == getLangTxt("上阵推荐英雄将获得额外加成")) header = t;
  ASSERT_TRUE(header);
  // Header and plate must really overlap; otherwise their drawing order would not matter and the
  // check on it would prove nothing.
  ASSERT_TRUE(orv::test::boxesOverlap(orv::test::worldBox(*header), orv::test::worldBox(*plate)));
  // Both stand on the screen's root: the later drawn is the higher order.
  ASSERT_EQ(plate->getParent(), layer->getParent());
  EXPECT_GT(layer->getLocalZOrder(), plate->getLocalZOrder()) << "the title plate draws over the header";
  EXPECT_TRUE(layer->isTouchEnabled());
  // The 1136 by 640 design area has to lie inside the layer, not the other way round, so a veil
  // larger than the screen passes too.
  EXPECT_TRUE(orv::test::boxWithin(engine::Rect(0, 0, 1136, 640), orv::test::worldBox(*layer)));
  EXPECT_EQ(layer->getBackGroundColorType(), engine::ui::Layout::BackGroundColorType::Solid);
  EXPECT_LT(layer->getBackGroundColorOpacity(), 255) << "the page shows through the veil";
  ScenesM->destroyCCSUI(ui->getRealName());
  frame();
}

// Calls the static choice directly with slots, chosen slot and player id; no screen, model or
// server is needed.
TEST(UIAssistMineControllerNotice, WhichChangeOfTheShownMineOpensWhichNotice) {
  auto slot = [](int pos, int64_t player, const char* nick) {
    return Json{{"Pos", pos}, {"Idx", 1}, {"PlayerIf", {{"PlayerID", player}, {"Nickname", nick}}}};
  };
  using Notice = UIAssistMineController::Notice;
  struct Case {
    const char* what;
    Json slots;
    // Empty means that no slot is being chosen; an empty `notice` means that none may open.
    std::optional<int64_t> chosen;
    std::optional<Notice> notice;
  };
  const int64_t me = 9001;
  // A full mine gives kind 3 with every name, whether or not a slot was chosen. While a place is
  // still free, losing the chosen slot gives kind 5 with the taker's name alone, as with "Elm" in
  // slot 1. The player's own id in the chosen slot silences both.
  const Case cases[] = {
      {"the last free slot taken", Json::array({slot(0, 1, "Ash"), slot(1, 2, "Elm"), slot(2, 3, "Yew")}), 2,
       Notice{3, {"Ash", "Elm", "Yew"}}},
      {"full while choosing none", Json::array({slot(0, 1, "Ash"), slot(1, 2, "Elm"), slot(2, 3, "Yew")}), std::nullopt,
       Notice{3, {"Ash", "Elm", "Yew"}}},
      {"the chosen slot taken", Json::array({slot(0, 1, "Ash"), slot(1, 2, "Elm"), slot(2, 0, "")}), 1,
       Notice{5, {"Elm"}}},
      {"another slot taken", Json::array({slot(0, 1, "Ash"), slot(1, 0, ""), slot(2, 3, "Yew")}), 1, std::nullopt},
      {"the player's own team in the chosen slot", Json::array({slot(0, 1, "Ash"), slot(1, me, "Me"), slot(2, 0, "")}),
       1, std::nullopt},
      {"the player's own team fills the mine", Json::array({slot(0, 1, "Ash"), slot(1, me, "Me"), slot(2, 3, "Yew")}),
       1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(UIAssistMineController::noticeFor(Json{{"MinePLst", c.slots}}, c.chosen, me), c.notice);
  }
}

}  // namespace
}  // namespace orv::app::mine_assist_test
