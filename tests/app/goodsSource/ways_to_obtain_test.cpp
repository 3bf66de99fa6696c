// The ways-to-obtain popup: the rows an item's drops, source kinds and
// users give, the VIP filter, instance rows that open, rise to three stars
// and sweep while shown, the elite fights left, the shards still needed,
// the closed and open source rows, a back button that works once, and a
// scroll's popup drawn on a software-drawn screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ScenesM.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/devworld/ShotFixture.h"
#include "app/goodsSource/GoodsPopupFixture.h"
#include "app/models/Player.h"
#include "app/models/RelaM.h"
#include "app/models/instance/InsObj.h"
#include "app/models/privateShop/priShopM.h"
#include "app/props/chipcompprop.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/goodsprop.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "app/uitab/common/prompt/PromptDB.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "app/uitab/maincity/MainCitySweep.h"
#include "app/uitab/sweep/SweepHandle.h"
#include "app/uitab/sweep/UISweepController.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/render/Image.h"
#include "platform/FileSystem.h"
#include "support/InEachLanguage.h"
#include "support/TempDir.h"
#include "support/WorldBox.h"

namespace orv::app::goods_popup_test {
namespace {

using SourceRow = goodsSource::LstViewItem;

// The shipped goods table with some items' Provenance replaced.
std::optional<props::GoodsProp> goodsWithProvenance(const std::map<int, std::string>& edits) {
  // Edits the table as JSON and loads it through the ordinary loader, so replaced values pass the
  // same parsing as shipped ones. The column is found by its name, while the first cell of a row
  // is taken as the item's ID.
  Json doc = Json::parse(*orv::fs::readResource(props::tableFileName("goodsprop")));
  size_t col = 0;
  for (size_t i = 0; i < doc["columns"].size(); ++i)
    if (doc["columns"][i]["name"] == "Provenance") col = i;
  // Only rows named in edits change; an ID that the table does not have is passed over without a
  // message.
  for (auto& row : doc["rows"])
    if (auto it = edits.find(row[0].get<int>()); it != edits.end()) row[col] = it->second;
  auto loaded = props::GoodsProp::load(doc.dump(), "test goodsprop");
  // Each load error is reported as a test failure, but the function still returns whatever table
  // came back.
  for (const auto& e : loaded.errors) ADD_FAILURE() << e.describe();
  return std::move(loaded.table);
}

class WaysToObtain : public GoodsPopupFixture {
 protected:
  WaysToObtain() {
    // These are the events the tests count through postsOf or search in posted, so they have to be
    // recorded before a popup opens.
    record({GOODS_SOURCE_CLOSE, INSTANCE_REMOVE_SWEEP_HANDLE, GOODS_SOURCE_INS_CHANGE, SOUND_EFF, SWEEP_SUCCESS});
  }
  std::shared_ptr<UIGoodsSource> open(int64_t id, std::function<void()> close = nullptr,
                                      std::optional<int> hero = std::nullopt) {
    // The close callback and the hero are optional. The hero's ID matters for shards, where it
    // changes the needed count from recruiting to the next star.
    return show(UIGoodsSource::create(id, owner.get(), std::move(close), hero));
  }
  // Keeps the order of the list and leaves out source and hero rows, so a test can compare the
  // stage order alone.
  static std::vector<int> instanceOrder(UIGoodsSource& p) {
    std::vector<int> out;
    for (SourceRow* r : p.source().rows())
      if (r->kind() == SourceRow::Kind::Instance) out.push_back(r->insId);
    return out;
  }
  static std::vector<int> otherKinds(UIGoodsSource& p) {
    std::vector<int> out;
    for (SourceRow* r : p.source().rows())
      if (r->kind() == SourceRow::Kind::Other) out.push_back(r->provenanceType);
    return out;
  }
  // Gives null when the item has no row for that stage. The pointer belongs to the popup and is of
  // use only while the popup keeps that row.
  static SourceRow* rowOf(UIGoodsSource& p, int insId) {
    for (SourceRow* r : p.source().rows())
      if (r->kind() == SourceRow::Kind::Instance && r->insId == insId) return r;
    return nullptr;
  }
  // Headings are found by their child's name inside each list item; items without such a text are
  // skipped.
  static std::vector<std::string> sections(UIGoodsSource& p) {
    std::vector<std::string> out;
    for (const auto& e : p.source().list().getItems())
      if (auto* t = dynamic_cast<engine::ui::Text*>(e->seekByName("section"))) out.push_back(t->getString());
    return out;
  }
};

TEST_F(WaysToObtain, TheHeadersNameStaysBesideItsIconInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  // An emblem, a stone with the longest names and a scroll shard with its kind picture.
  orv::test::inEachLanguage([&](const std::string& language) {
    // The three items differ in kind, and the popup is opened anew for each one in each language,
    // so every header is laid out from scratch.
    for (int64_t id : {24004, 26207, 34163}) {
      SCOPED_TRACE(std::to_string(id) + " " + language);
      auto popup = open(id);
      goodsSource::explainIcon& header = popup->explain().header();
      auto* name = header.getChildByName("name");
      ASSERT_NE(name, nullptr);
      ASSERT_FALSE(name->getChildren().empty());
      // The node called "name" is a holder; its first child is what has the visible extent, so
      // that child is measured against the header.
      const engine::Rect box = orv::test::worldBox(header), line = orv::test::worldBox(*name->getChildren()[0]);
      EXPECT_GE(line.minX(), box.minX());
      EXPECT_LE(line.maxX(), box.maxX());
      popup->removeFromParent();
    }
  });
}

TEST_F(WaysToObtain, CodesOneAndFiveGiveNoRowsAndEquipmentKeepsItsHeroSection) {
  auto table = goodsWithProvenance({{1, "1,5"}, {12001, "1,5"}, {24001, ""}});
  props::ScopedTableStandIn<props::GoodsProp> use(*table);
  auto sword = open(1);
  EXPECT_TRUE(otherKinds(*sword).empty());
  // "1,5" leaves the equipment without source rows, but the section of heroes wearing it does not
  // depend on the source list and stays.
  EXPECT_EQ(sections(*sword), (std::vector<std::string>{getLangTxt("已穿戴相同装备的英雄")}));
  auto book = open(12001);
  EXPECT_EQ(book->source().list().getItemCount(), 0u);
  auto emblem = open(24001);
  EXPECT_EQ(emblem->source().list().getItemCount(), 0u);
  // A list with nothing in it says so; one with rows does not.
  for (auto* p : {book.get(), emblem.get()}) {
    auto* none = dynamic_cast<engine::ui::Text*>(p->source().getChildByName("noSources"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getString(), getLangTxt(goodsSource::UISource::kNoSourcesText));
    EXPECT_TRUE(none->isVisible());
  }
  // The note is not merely hidden here: a list that has content gets no such child.
  EXPECT_EQ(sword->source().getChildByName("noSources"), nullptr);
}

TEST_F(WaysToObtain, TheVipKindReplacesTheAltarAndSoulShopForAHeroNotOwned) {
  auto table = goodsWithProvenance({{30001, "2,7,10,11,13"}});
  props::ScopedTableStandIn<props::GoodsProp> use(*table);
  auto notOwned = open(30001);
  // From "2,7,10,11,13" a hero not owned keeps 11 and loses 7 and 10. Once the hero is owned, the
  // last check expects the opposite, while 2 and 13 show either way.
  EXPECT_EQ(otherKinds(*notOwned), (std::vector<int>{2, 11, 13}));
  EXPECT_EQ(sections(*notOwned), (std::vector<std::string>{getLangTxt("其他出处")}));
  // Entries that are no source kind are skipped with one line for the item.
  EXPECT_EQ(provenanceRowCodes(30001, "3,x,25,8"), (std::vector<int>{3, 8}));
  EXPECT_TRUE(logs.contains("goods 30001: Provenance entries \"x\", \"25\" are no source kind"));
  // 30001 is the shard of hero 1. Ownership is applied when a popup is built, so the second half
  // opens a new one.
  HeroM->addHero(Json{{"ID", 1}, {"Color", 10}, {"Star", 1}, {"Lvl", 5}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
  auto owned = open(30001);
  EXPECT_EQ(otherKinds(*owned), (std::vector<int>{2, 7, 10, 13}));
}

TEST_F(WaysToObtain, AnInstanceThatOpensWhileShownMovesAfterTheOpenOnesWithSmallerIds) {
  // Given out of order on purpose of the check below: the popup has to sort the stages itself,
  // open ones first and then by ID.
  drops[24001] = {9, 5, 3, 12};
  // Stage 4 held up to its sub-stage 1: its sub-stage 2 comes before 5.
  InsM->init(orv::test::campaignInstIf(4, 1, 0, {{3, 1}}));
  auto p = open(24001);
  ASSERT_EQ(instanceOrder(*p), (std::vector<int>{3, 5, 9, 12}));
  SourceRow* five = rowOf(*p, 5);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->insState(), SourceRow::InsState::NotOpen);
  ASSERT_NE(five->notOpenName(), nullptr);
  EXPECT_NE(five->notOpenName()->getString().find(": "), std::string::npos);
  five->onTap();
  runFor(0.3, 0.01);
  EXPECT_TRUE(toasted(getLangTxt("关卡未开放")));
  // Nothing may be requested by the tap on a closed row; the request read after goToInstance is
  // then known to come from the open row.
  EXPECT_FALSE(lastBattleReadyRequest());

  // Clearing stage 4's last sub-stage opens 5, without stars yet.
  orv::test::winStage(4, 2, 3);
  // A stage that opens changes the list, so the event is posted once. The order stays 3, 5, 9, 12,
  // since 5 now ends the open group 3, 5 and used to begin the closed group 5, 9, 12.
  EXPECT_EQ(postsOf(GOODS_SOURCE_INS_CHANGE), 1u);
  EXPECT_EQ(instanceOrder(*p), (std::vector<int>{3, 5, 9, 12}));
  EXPECT_EQ(p->source().insIds(), (std::vector<int>{3, 5, 9, 12}));
  // The pointer taken before the win is still used: the row changes its state in place, swapping
  // the locked name for a go button.
  EXPECT_EQ(five->insState(), SourceRow::InsState::Go);
  EXPECT_EQ(five->notOpenName(), nullptr);
  ASSERT_NE(five->goBtn(), nullptr);
  // The go button records the instance and asks for its battle preparation.
  five->goToInstance();
  ASSERT_TRUE(lastBattleReadyRequest());
  EXPECT_EQ(lastBattleReadyRequest()->insId, 5);
  EXPECT_EQ(lastBattleReadyRequest()->needGoodsID, 24001);
  EXPECT_FALSE(ScenesM->realNamesOf(kBattleReadyName).empty());
}

TEST_F(WaysToObtain, StarsRisingToThreeTurnTheGoButtonIntoTwoSweepButtonsAndOnlyThen) {
  drops[24001] = {3};
  // The stage starts open with one star, so the win with two stars below raises the count without
  // reaching the sweep.
  campaign({{3, 1}});
  auto p = open(24001);
  SourceRow* row = rowOf(*p, 3);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->insState(), SourceRow::InsState::Go);
  orv::test::winStage(3, 0, 2);
  EXPECT_EQ(row->insState(), SourceRow::InsState::Go);
  EXPECT_NE(row->goBtn(), nullptr);
  // Three stars are the threshold. The go button is gone, not hidden, and code that held its
  // pointer across this change must fetch the buttons again.
  orv::test::winStage(3, 0, 3);
  EXPECT_EQ(row->insState(), SourceRow::InsState::Sweep);
  EXPECT_EQ(row->goBtn(), nullptr);
  ASSERT_NE(row->sweepBtn(1), nullptr);
  ASSERT_NE(row->sweepBtn(2), nullptr);
  EXPECT_EQ(row->sweepBtn(1)->place(), 1);
  EXPECT_EQ(row->sweepBtn(2)->place(), 2);
  EXPECT_EQ(row->sweepBtn(1)->getOutlineTitle().getString(), getLangTxt("扫荡"));
  EXPECT_EQ(row->sweepBtn(2)->getOutlineTitle().getString(), getLangTxt("扫荡") + "10" + getLangTxt("次"));
  // Rising stars alter a row that was already open, so neither the list's order nor its contents
  // change and no list event is posted.
  EXPECT_EQ(postsOf(GOODS_SOURCE_INS_CHANGE), 0u);
}

TEST_F(WaysToObtain, AnEliteInstanceShowsItsFightsLeftAndFollowsTheSweep) {
  connect();
  drops[24001] = {10003};
  // Three stars make the elite stage one to sweep, and three fights already made out of three
  // leave none: 3 - 3 gives "0/3".
  campaign({}, {Json{{"ID", 10003}, {"Score", 3}, {"LPNum", 3}}});
  auto p = open(24001);
  SourceRow* row = rowOf(*p, 10003);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->countLab(), nullptr);
  EXPECT_EQ(row->countLab()->getString(), "0/3");
  // No fight left: the sweep offers the day's reset (below its VIP level,
  // the notice naming that level) before anything is sent.
  row->sweepHandle()->sweep(false);
  std::vector<costVipDB*> notices;
  for (const auto& c : owner->getLayer()->getChildren())
    if (auto* d = dynamic_cast<costVipDB*>(c.get())) notices.push_back(d);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0]->shownText().find("VIP2"), std::string::npos) << notices[0]->shownText();
  // The notice is removed before the count changes, so the later part runs without a dialog over
  // the popup.
  notices[0]->removeFromParent();
  // One fight made today leaves 3 - 1 = 2. The row's label follows at once, without reopening the
  // popup.
  InsM->setEliteData(Json{{"ID", 10003}, {"LPNum", 1}, {"LPTime", orv::test::campaignNow()}}, 1);
  EXPECT_EQ(row->countLab()->getString(), "2/3");
  // A sweep of many is cut to the fights left: two here, not ten.
  EXPECT_EQ(row->sweepHandle()->sweepsOf(true), 2);
  // Network traffic moves only when pumped, so the check for no request comes after a pump;
  // otherwise a queued frame could go unseen.
  pump();
  EXPECT_TRUE(peer.framesNamed("msgid_P_ONHOOK_REQ").empty());
}

TEST_F(WaysToObtain, ASweepSendsItsCountAndTheReplyRefreshesCardsAndCountsOnce) {
  connect();
  drops[24001] = {3};
  campaign({{3, 3}});
  // Twelve cards are enough for ten sweeps and leave two, the same number the scripted reply gives
  // as CurOhINum.
  BagM->setGoodsNumByID(SWEEP_CARD_ID, 12, false);
  MainCitySweep city(owner);
  // The city's sweep handler is what takes the replies, so it has to be started before the first
  // request goes out.
  city.start();
  auto p = open(24001);
  const std::string cards = p->title().cardsLab().getString();
  EXPECT_NE(cards.find(": 12"), std::string::npos);
  SourceRow* row = rowOf(*p, 3);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->sweepHandle(), nullptr);
  peer.answer("msgid_P_ONHOOK_REQ", "msgid_P_ONHOOK_ACK",
              Json{{"ErrCode", 0}, {"InsID", 3}, {"Num", 10}, {"CurOhINum", 2}, {"CurGold", 40},
                   {"InsIf", {{"ID", 3}, {"Star", 3}, {"LpNum", 10}}}}.dump());
  // The stamina of ten sweeps at the VIP level of several sweeps: the sweep is sent.
  Player->setVit(int64_t{InsObj(3, 0).getProp()->CostVit} * SweepHandle::kManyNormal);
  Player->setVipLvl(4);
  // A tap is a press followed by a release on the same button; the second button stands for ten
  // sweeps.
  row->sweepBtn(2)->simulateTouch(engine::ui::TouchEventType::Began);
  row->sweepBtn(2)->simulateTouch(engine::ui::TouchEventType::Ended);
  // Waits for the handled reply, not just for the request, since cards, gold and the result screen
  // are checked right after.
  ASSERT_TRUE(until([&] { return city.repliesTaken() == 1; }));
  EXPECT_EQ(bodies("msgid_P_ONHOOK_REQ"), (std::vector<Json>{{{"InsID", 3}, {"Num", 10}}}));
  EXPECT_EQ(BagM->getNumById(SWEEP_CARD_ID), 2);
  EXPECT_EQ(Player->getGold(), 40);
  EXPECT_EQ(postsOf(SWEEP_SUCCESS), 1u);
  // The leading colon matters: a search for "2" alone would also match the old "12", while ": 2"
  // matches only the refreshed count.
  EXPECT_NE(p->title().cardsLab().getString().find(": 2"), std::string::npos);
  EXPECT_EQ(p->explain().header().numLab().getString(), getLangTxt("数量") + ": 0");
  // The result screen over the popup's screen: ten rounds and the cards left.
  auto result = UISweepController::current().lock();
  // current() does not keep the screen alive. The shared pointer locked from it does, which is why
  // it has to be released before the screen can be seen to expire.
  ASSERT_TRUE(result);
  EXPECT_EQ(result->uiCPtr()->getLayer(), owner->getLayer());
  EXPECT_EQ(result->uiCPtr()->getLocalZOrder(), UISweepController::kZ);
  EXPECT_EQ(result->rounds(), 10);
  // Checked before front() is called on the lines, which would be undefined on an empty vector.
  ASSERT_EQ(result->lines().size(), 10u);
  EXPECT_NE(result->lines().front().find(getLangTxt("扫荡") + " 1"), std::string::npos);
  EXPECT_NE(result->leftLabel()->getString().find(": 2"), std::string::npos);
  // An error reply changes nothing.
  peer.answer("msgid_P_ONHOOK_REQ", "msgid_P_ONHOOK_ACK", Json{{"ErrCode", 41}}.dump());
  row->sweepHandle()->sweep(false);
  // An error reply is not counted by repliesTaken, so the wait is for the second request to reach
  // the peer instead.
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_ONHOOK_REQ").size() == 2; }));
  // The further pumps give the error reply time to arrive and be handled; checking at once could
  // pass before it was read.
  for (int i = 0; i < 20; ++i) pump();
  EXPECT_EQ(bodies("msgid_P_ONHOOK_REQ").back(), (Json{{"InsID", 3}, {"Num", 1}}));
  EXPECT_EQ(postsOf(SWEEP_SUCCESS), 1u);
  EXPECT_EQ(BagM->getNumById(SWEEP_CARD_ID), 2);
  EXPECT_EQ(result->rounds(), 10);
  // A further sweep adds its round to the open screen; its button closes it.
  peer.answer("msgid_P_ONHOOK_REQ", "msgid_P_ONHOOK_ACK",
              Json{{"ErrCode", 0}, {"InsID", 3}, {"Num", 1}, {"CurOhINum", 1}, {"CurGold", 40},
                   {"InsIf", {{"ID", 3}, {"Star", 3}, {"LpNum", 11}}}}.dump());
  row->sweepHandle()->sweep(false);
  // Three requests have been sent by now but only two count as taken, because the refused one in
  // between was not added.
  ASSERT_TRUE(until([&] { return city.repliesTaken() == 2; }));
  EXPECT_EQ(UISweepController::current().lock(), result);
  // The new round joins the ten already shown, 10 + 1 = 11, and the cards go from 2 to 1.
  EXPECT_EQ(result->rounds(), 11);
  EXPECT_NE(result->leftLabel()->getString().find(": 1"), std::string::npos);
  result->close();
  // The test's own pointer would keep the screen alive and the weak one valid, so it is dropped
  // before the check.
  result.reset();
  EXPECT_TRUE(UISweepController::current().expired());
  // It closes alone: the screen it stood over and the popup stay.
  EXPECT_TRUE(owner->getLayer());
  EXPECT_TRUE(owner->getParent());
  EXPECT_TRUE(p->getParent());
}

TEST_F(WaysToObtain, TheBackButtonWorksOnceAndTheSweepButtonsGoWithThePopup) {
  drops[24001] = {3};
  campaign({{3, 3}});
  auto other = ScenesM->addCCSUI(std::make_shared<OwnerScreen>(), kOwnerLayout, "other");
  // A second screen lies under the popup's owner on the stake, which shows that closing removes
  // only the top entry and uncovers the one below.
  SWEEP_UIC_STAKE().push(other);
  int closes = 0;
  auto p = open(24001, [&] { ++closes; });
  ASSERT_EQ(SWEEP_UIC_STAKE().size(), 2u);
  EXPECT_EQ(SWEEP_UIC_STAKE().getTopUIC(), owner);
  SweepHandle* sweep = rowOf(*p, 3)->sweepHandle();
  ASSERT_NE(sweep, nullptr);
  p->explain().onBack();
  // The second press must change nothing: one callback, one event and one entry taken off the
  // stake. A repeated removal would have taken the other screen as well.
  p->explain().onBack();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(postsOf(GOODS_SOURCE_CLOSE), 1u);
  EXPECT_EQ(SWEEP_UIC_STAKE().size(), 1u);
  EXPECT_EQ(SWEEP_UIC_STAKE().getTopUIC(), other);
  ASSERT_GE(posted.size(), 1u);
  bool sound = false;
  for (const auto& e : posted)
    sound = sound || (e.name == SOUND_EFF && e.payload.value("eff", 0) == 202 && e.payload.value("name", "") == "bag");
  EXPECT_TRUE(sound);
  // Read while p still holds the popup, since the handle is a plain pointer to something that goes
  // with it.
  EXPECT_TRUE(sweep->dropped());  // dropped for the owner screen
  std::weak_ptr<UIGoodsSource> weak = p;
  p.reset();
  runFor(0.3, 0.01);
  EXPECT_TRUE(weak.expired());
  size_t all = 0;
  std::string seen;
  for (const auto& e : posted) {
    if (e.name == INSTANCE_REMOVE_SWEEP_HANDLE) seen += e.payload.dump() + " ";
    // The name is compared first, so payloads of other events are not searched. The comparison
    // adds 1 or 0, and the total must be one even though the back button was pressed twice.
    all += e.name == INSTANCE_REMOVE_SWEEP_HANDLE && e.payload.value("uiC", "") == "all";
  }
  EXPECT_EQ(all, 1u) << seen;
  ScenesM->destroyCCSUI(other->getRealName());
}

TEST_F(WaysToObtain, ShardsNeededFollowTheHeroAndChangeToTheTightFormAtTheFirstRefresh) {
  // Without a hero: the shards that recruit the hero (hero 2 starts at two stars).
  auto recruit = open(30002);
  ASSERT_NE(recruit->explain().chipsCounts(), nullptr);
  // The first drawing has spaces around the slash. After a refresh the form is "7/30", so code
  // that reads this label has to expect both.
  EXPECT_EQ(recruit->explain().chipsCounts()->getString(), "0 / 30");
  BagM->setGoodsNumByID(30002, 7, false);
  // Setting the bag's number does not stand in for the event: the label is checked after the post
  // that makes the popup refresh.
  if (ObjNotificationM) ObjNotificationM->postEvent(BAG_ADD_GOODS);
  EXPECT_EQ(recruit->explain().chipsCounts()->getString(), "7/30");
  // An owned hero shown without its id still shows the recruiting count;
  // with its id, the next star's.
  HeroM->addHero(Json{{"ID", 1}, {"Color", 10}, {"Star", 2}, {"Lvl", 5}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
  EXPECT_EQ(open(30001)->explain().neededChips(), 10);
  // The same hero and shard, now with the hero's ID: at two stars the next star asks for 50,
  // against 10 for recruiting.
  EXPECT_EQ(open(30001, nullptr, 1)->explain().neededChips(), 50);
  // At ten stars there is no next star, so the need has no value, the caption is hidden and the
  // label is one space. The refresh that follows must leave that space alone.
  HeroM->getHeroById(1)->getData().star = 10;
  auto top = open(30001, nullptr, 1);
  EXPECT_FALSE(top->explain().neededChips());
  EXPECT_FALSE(top->explain().chipsCaption()->isVisible());
  EXPECT_EQ(top->explain().chipsCounts()->getString(), " ");
  if (ObjNotificationM) ObjNotificationM->postEvent(SWEEP_SUCCESS, Json{{"insID", 1}});
  EXPECT_EQ(top->explain().chipsCounts()->getString(), " ");
  // Other shards: their compose row's need.
  EXPECT_EQ(open(32002)->explain().neededChips(), props::chipcompprop().rowOf(32002)->NeedChipNum);
}

TEST_F(WaysToObtain, SourceRowsToastWhenClosedAndGoThroughTheRouterWhenOpen) {
  auto table = goodsWithProvenance({{24001, "2,3,12,16"}});
  props::ScopedTableStandIn<props::GoodsProp> use(*table);
  // Level 5 is below the arena exchange's 8, and VIP 8 is one short of the altar's 9, so both
  // refusals are met.
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 5}, {"VipLvl", 8}});
  auto p = open(24001);
  auto rows = p->source().rows();
  // One row for each code in the order of the list: index 0 is kind 2, 1 is kind 3, 2 is kind 12
  // and 3 is kind 16.
  ASSERT_EQ(rows.size(), 4u);
  // The arena exchange opens at its unlock level.
  EXPECT_FALSE(rows[0]->isOpen);
  rows[0]->onTap();
  EXPECT_TRUE(toasted("战队8等级开放" + getLangTxt("竞技场兑换")));
  // The merchant is away.
  EXPECT_FALSE(rows[1]->isOpen);
  rows[1]->onTap();
  EXPECT_TRUE(toasted(getLangTxt("神秘商人未到访")));
  // Soul summoning is open at any level; below VIP 9 it asks for VIP.
  ASSERT_TRUE(rows[2]->isOpen);
  rows[2]->onTap();
  // The VIP check comes before the router, so a refused tap opens no screen.
  EXPECT_TRUE(opened.empty());
  std::vector<costVipDB*> dialogs;
  // This dialog is looked for on the scene, unlike the sweep's notice, which hangs on the owner's
  // layer.
  for (const auto& c : scene->getChildren())
    if (auto* d = dynamic_cast<costVipDB*>(c.get())) dialogs.push_back(d);
  ASSERT_EQ(dialogs.size(), 1u);
  // The VIP dialog names the altar's level.
  EXPECT_EQ(dialogs[0]->shownText().rfind(getLangTxt("开启灵魂祭坛需要") + " VIP 9" + getLangTxt("您当前VIP等级不足"), 0), 0u)
      << dialogs[0]->shownText();
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 8}, {"VipLvl", 9}});
  // The rows are those built at VIP 8. The altar row now goes through, so the VIP level is read at
  // the tap and not when the row is made.
  rows[2]->onTap();
  rows[3]->onTap();
  EXPECT_EQ(opened, (std::vector<std::string>{"altar []", "chapterMap [null]"}));
  // The merchant comes: its kinds open whatever the level.
  priShopM->shopIsOpen = true;
  auto again = open(24001);
  auto rows2 = again->source().rows();
  // The player is at level 8 by now, which is exactly the unlock level, so the limit itself counts
  // as open.
  EXPECT_TRUE(rows2[0]->isOpen);
  EXPECT_TRUE(rows2[1]->isOpen);
  // One row is entered through its button and the other by a tap on the row; both lead to the
  // router.
  rows2[1]->goBtn()->simulateTouch(engine::ui::TouchEventType::Began);
  rows2[1]->goBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  rows2[0]->onTap();
  // The list still holds the two earlier screens, so the new ones are entries 2 and 3.
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[2], "privateShop [null]");
  EXPECT_EQ(opened[3], "shop [3]");
}

TEST_F(WaysToObtain, EverySourcesTextStaysLeftOfWhatEndsItsRowOpenOrClosedInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  std::string codes;
  // Joins the codes with commas, with none before the first. Codes 1 and 5 are left out because
  // they give no row.
  for (const auto& row : props::goodsprovenanceprop().rows())
    if (row.Code != 1 && row.Code != 5) codes += (codes.empty() ? "" : ",") + std::to_string(row.Code);
  auto table = goodsWithProvenance({{24001, codes}});
  props::ScopedTableStandIn<props::GoodsProp> use(*table);
  orv::test::inEachLanguage([&](const std::string& language) {
    // Level 1 leaves most kinds closed, level 99 opens them.
    for (int level : {1, 99}) {
      Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", level}, {"VipLvl", 12}});
      auto popup = open(24001);
      for (SourceRow* row : popup->source().rows()) {
        SCOPED_TRACE(language + " level " + std::to_string(level) + " kind " + std::to_string(row->provenanceType));
        auto* text = row->getChildByName("text");
        ASSERT_NE(text, nullptr);
        // An open row ends in its go button and a closed one in its label, so the limit for the
        // text depends on the state. The cast gives both branches one pointer type.
        engine::Node* end = row->goBtn() ? static_cast<engine::Node*>(row->goBtn()) : row->notOpenLab();
        ASSERT_NE(end, nullptr);
        const engine::Rect textBox = orv::test::worldBox(*text), rowBox = orv::test::worldBox(*row);
        // Touching is not enough here: the text has to end strictly before the button or label
        // begins.
        EXPECT_LT(textBox.maxX(), orv::test::worldBox(*end).minX());
        EXPECT_GE(textBox.minY(), rowBox.minY());
        EXPECT_LE(textBox.maxY(), rowBox.maxY());
        expectKindIconLeftOfText(*row, rowBox, textBox);
      }
      popup->removeFromParent();
    }
  });
}

TEST_F(WaysToObtain, AGemInFivePiecesOfOneHeroGivesTwoRowsOfAtMostTwoPieces) {
  // Hero 7 carries the gem in five pieces and hero 8 in one. Two rows of two are the most a hero
  // gets, so hero 7 fills 2 and 2 with the fifth piece left out, and hero 8 adds a row of 1.
  for (int pos = 1; pos <= 5; ++pos) RelaM->addGems(10001, 7, pos, 100 + pos);
  RelaM->addGems(10001, 8, 2, 200);
  auto p = open(10001);
  std::vector<int> cells;
  for (SourceRow* r : p->source().rows())
    if (r->kind() == SourceRow::Kind::Hero)
      cells.push_back(static_cast<int>((r->getChildByName("cell1") != nullptr) + (r->getChildByName("cell2") != nullptr)));
  // Sorted so that the check covers how many cells the rows have and not which hero comes first.
  std::sort(cells.begin(), cells.end());
  EXPECT_EQ(cells, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(sections(*p).back(), getLangTxt("已镶嵌同类宝石的英雄装备"));
}

// A screen with no behaviour of its own; the shot needs it only for the layer the popup is placed
// on.
class OwnerForShot : public UIController {
 public:
  const char* className() const override { return "OwnerForShot"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

class WaysToObtainShot : public test::ShotFixture {
 protected:
  // The drop source and the sweep stake are reached through free functions and outlive the
  // fixture, so both are reset here, also when an assertion ends the test early.
  ~WaysToObtainShot() override {
    setDropInstancesSource(nullptr);
    SWEEP_UIC_STAKE().clear();
  }
};

TEST_F(WaysToObtainShot, AScrollsSourcesOverTheDarkenedScreen) {
  // The layout has to exist before the screen is added from it. Its even grey of 200 fills the
  // whole 1136 by 640 area and gives the brightness to compare with later.
  files.write("res/uitab/test/owner.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
      "anchor": [0, 0], "size": [1136, 640], "backgroundColor": [200, 200, 200], "children": []}})");
  auto owner = ScenesM->addCCSUI(std::make_shared<OwnerForShot>(), "res/uitab/test/owner.json", "owner");
  ASSERT_TRUE(owner);
  // The same three stages are returned for whatever item is asked.
  setDropInstancesSource([](int64_t) { return std::vector<int>{3, 5, 12}; });
  InsM->init(orv::test::campaignInstIf(5, 0, 0, {{5, 1}}));
  auto popup = UIGoodsSource::create(28001, owner.get());
  owner->getLayer()->addChild(popup, 20);
  // Lets the popup settle before a frame is drawn; the picture read back is the last one drawn, so
  // the order of these steps matters.
  runFor(0.5);
  frame();
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  // The picture is written only when the environment names a directory, so an ordinary run leaves
  // no file.
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(*shot, std::string(dir) + "/ways_to_obtain.png");
  // The grey screen behind is darkened by the backdrop at its margin.
  const auto margin = shot->pixel(10, 10).value_or(engine::Color4B{255, 255, 255, 255});
  // Undarkened grey would read 200 and fail. A pixel that cannot be read becomes white, 255, and
  // fails as well instead of passing as dark.
  EXPECT_LT(margin.r, 120);
  EXPECT_EQ(popup->source().rows().size(), 5u);  // three drops and the two kinds of "2,3"
  ScenesM->destroyCCSUI(owner->getRealName());
}

}  // namespace
}  // namespace orv::app::goods_popup_test
