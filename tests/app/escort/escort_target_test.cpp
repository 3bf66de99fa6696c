// The target panel of a caravan: who may rob it and why not, the robbery
// reward shown at the robbery rate (rounded up), the time left with its
// countdown, replies that fill nothing, the robbed side handed to the
// line-up, and the robbery loading's own side from the robbing line-up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/escort/EscortRoadsHost.h"
#include "support/ModelsFixture.h"
#include "app/models/cost/CostM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/escort/EscortNetWork.h"
#include "app/network/MsgID.h"
#include "app/uitab/escort/UIEscortController.h"
#include "app/uitab/escort/escortLoading.h"
#include "app/uitab/escort/playerInfo/EscortPlayerInfo.h"
#include "app/uitab/escort/playerInfo/escortRobLimit.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::escort_target_test {
namespace {

using escortUi::EscortPlayerInfo;
using Block = EscortPlayerInfo::Block;
using Json = nlohmann::json;

// Fixture for the panel alone: the test builds a caravan record, opens the panel on the scene and
// hands it a reply directly through onPlayerInfo, so no request has to travel. Tests that need a
// real exchange use the derived fixture further down.
class EscortPlayerInfoTarget : public escort_roads_host::EscortRoadsHost {
 protected:
  static BuildConfig chinese() {
    BuildConfig c = config();
    c.ORVANE_LANGUAGE = "cn";
    return c;
  }
  // Adds the panel to the scene only when create gave one, since a record that cannot be read
  // yields null. Callers therefore assert on the result before using it.
  std::shared_ptr<EscortPlayerInfo> open(const Json& caravanRecord) {
    auto p = EscortPlayerInfo::create({}, caravanRecord);
    if (p) scene->addChild(p);
    return p;
  }
  // The info reply of caravan owner `owner` (level 30, VIP 0) with three
  // defenders of which Num counts two.
  static Json reply(int64_t owner, Json extra = Json::object()) {
    // The owner's own fields sit two levels deep, under BaseIf inside BaseIf, while the defenders
    // sit beside the inner one. Num is 2 although three heroes are listed, so a reader that
    // ignores Num would return one hero too many.
    Json r{{"ErrCode", 0},
           {"BaseIf",
            {{"BaseIf",
              {{"PlayerID", owner},
               {"MID", 3},
               {"Nickname", "Rowan"},
               {"Lvl", 30},
               {"VipLvl", 0},
               {"UnionNi", ""},
               {"SelTltSkls", Json::array({{{"ID", 2}, {"Lvl", 1}}})}}},
             {"HeroFmt",
              {{"Num", 2},
               {"HeroLst",
                {{{"HeroID", 6}, {"Star", 3}, {"Color", 5}, {"Lvl", 40}},
                 {{"HeroID", 7}, {"Star", 2}, {"Color", 4}, {"Lvl", 38}},
                 {{"HeroID", 8}, {"Star", 1}, {"Color", 3}, {"Lvl", 30}}}}}},
             {"DefPower", 4321}}},
           {"BeRobNum", 0},
           {"BeRobFlag", 0},
           {"RobPLst", Json::array()}};
    // Each extra key replaces the whole top-level value and nothing is merged. An extra BaseIf
    // would therefore drop the owner and the defenders, which is why tests that damage the nested
    // part erase keys from the finished reply.
    for (auto& [k, v] : extra.items()) r[k] = v;
    return r;
  }

  // Being a member, this stays in force for the whole test and ends before the base fixture is
  // torn down. The expected warnings and times below are the Chinese texts and depend on it.
  ScopedBuildConfig language{chinese()};
};

// The table fixes the order of the checks as well as their limits. The own caravan row also has 9
// robberies made and a caravan robbed twice, yet must report Own. The robberies allowed are 8 plus
// those bought: 8 made with 1 bought is below 9 and free, while 9 made with 1 bought has reached
// it.
TEST_F(EscortPlayerInfoTarget, TheFirstCheckThatHoldsNamesWhyTheCaravanCannotBeRobbed) {
  // The busy flag is taken from the model, so the row for a caravan under robbery follows that
  // value if it changes.
  const int64_t busy = EscortM->getEscortPlayerBusy();
  struct Case {
    const char* label;
    int64_t owner;
    int64_t robNum, bought;
    Json extra;
    Block block;
    const char* text;
  } cases[] = {
      {"free to rob", 700, 0, 0, Json::object(), Block::None, ""},
      {"own caravan, whatever the counts", kMe, 9, 0, {{"BeRobNum", 2}}, Block::Own, "自己不能打劫自己"},
      {"8 made, 1 bought", 700, 8, 1, Json::object(), Block::None, ""},
      {"9 made, 1 bought", 700, 9, 1, Json::object(), Block::NoRobsLeft, "抢劫次数已经到上限"},
      {"8 made, none bought", 700, 8, 0, Json::object(), Block::NoRobsLeft, "抢劫次数已经到上限"},
      {"robbed by me before, once robbed in all",
       700,
       0,
       0,
       {{"RobPLst", {123, kMe}}, {"BeRobNum", 1}},
       Block::RobbedBefore,
       "已打劫该玩家一次"},
      {"being robbed", 700, 0, 0, {{"BeRobFlag", busy}}, Block::Busy, "对方正在被打劫中"},
      {"robbed once", 700, 0, 0, {{"BeRobNum", 1}}, Block::None, ""},
      {"robbed twice", 700, 0, 0, {{"BeRobNum", 2}}, Block::RobbedEnough, "已经很凄惨了，就放过他吧"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EscortM->setRobNum(c.robNum);
    // Starts each case with fresh counters. Without it the purchase of the 9 made, 1 bought row
    // would carry into the next one, where 8 made with none bought must already be refused.
    CostM->create();
    if (c.bought) CostM->setData(EVF_BuyRobNum, c.bought);
    auto p = open(caravan(c.owner, 3, 100, 1800));
    ASSERT_NE(p, nullptr);
    // Until the reply arrives the panel cannot know whether robbing is allowed, so the button must
    // stay hidden.
    EXPECT_FALSE(p->robShown());
    p->onPlayerInfo(reply(c.owner, c.extra));
    EXPECT_TRUE(p->filled());
    EXPECT_EQ(p->block(), c.block);
    // Button and warning exclude each other once the panel is filled: exactly one of them shows,
    // depending on whether a block was found.
    EXPECT_EQ(p->robShown(), c.block == Block::None);
    EXPECT_EQ(p->warningShown(), c.block != Block::None);
    EXPECT_EQ(p->warningText(), c.text);
    p->removeSelf();
  }
}

// The reward is stones times rate divided by 100, rounded up. With a rate of 20, 1001 stones give
// 200.2 and show 201. A missing or non-numeric EncMStone falls back to the caravan's standard 1000
// stones, giving 200.
TEST_F(EscortPlayerInfoTarget, TheRewardIsTheRobberyRateOfTheCaravansStonesRoundedUp) {
  // Stops the test at once if the rate changes, because every figure in the table is worked out
  // for 20.
  ASSERT_EQ(EscortM->getRobMagicStoneRate(), 20);
  struct Case {
    const char* label;
    Json extra;
    int64_t shown;
  } cases[] = {
      {"1000 stones", {{"EncMStone", 1000}}, 200},
      {"999 stones: 199.8 up", {{"EncMStone", 999}}, 200},
      {"1001 stones: 200.2 up", {{"EncMStone", 1001}}, 201},
      {"none sent: grade 3 at level 30 pays 1000", Json::object(), 200},
      {"unreadable: as none", {{"EncMStone", "lots"}}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto p = open(caravan(700, 3, 100, 1800));
    ASSERT_NE(p, nullptr);
    p->onPlayerInfo(reply(700, c.extra));
    EXPECT_EQ(p->rewardShown(), c.shown);
    EXPECT_EQ(p->rewardText(), std::to_string(c.shown));
    p->removeSelf();
  }
  EXPECT_EQ(EscortPlayerInfo::robReward(0, 20), 0);
  // One stone gives 0.2, which rounds up to 1, so any positive amount at this rate pays something,
  // while zero stones above pay nothing.
  EXPECT_EQ(EscortPlayerInfo::robReward(1, 20), 1);
}

// Minutes never roll over into hours: 5400 seconds read as 90 minutes. Two digits are a minimum
// width and not a limit, so 6000 seconds show three digits for the minutes.
TEST_F(EscortPlayerInfoTarget, TimeLeftShowsMinutesAndSecondsAndCountsDown) {
  struct Case {
    int64_t secs;
    const char* cn;
    const char* en;
  } cases[] = {{125, "02分05秒", "02:05"},
               {5400, "90分00秒", "90:00"},
               {0, "00分00秒", "00:00"},
               {59, "00分59秒", "00:59"},
               {6000, "100分00秒", "100:00"}};
  for (const Case& c : cases) {
    // The second argument picks the form: false gives the Chinese units, true the colon form.
    EXPECT_EQ(EscortPlayerInfo::formatLeft(c.secs, false), c.cn) << c.secs;
    EXPECT_EQ(EscortPlayerInfo::formatLeft(c.secs, true), c.en) << c.secs;
  }
  auto p = open(caravan(700, 3, 100, 1800));
  ASSERT_NE(p, nullptr);
  p->onPlayerInfo(reply(700, {{"LeftT", 125}}));
  EXPECT_EQ(p->timeText(), "02分05秒");
  p->updateTime();  // the same second: nothing moves
  EXPECT_EQ(p->timeText(), "02分05秒");
  // The countdown follows the server clock and not the number of updateTime calls. These steps add
  // up: 1 second leaves 124, and 124 more leave exactly 0.
  TimeEventM->syncSevTime(serverNow(1));
  p->updateTime();
  EXPECT_EQ(p->timeText(), "02分04秒");
  TimeEventM->syncSevTime(serverNow(124));
  p->updateTime();
  EXPECT_EQ(p->timeText(), "00分00秒");
  // Another 30 seconds past the end must hold at zero and not run into negative time.
  TimeEventM->syncSevTime(serverNow(30));
  p->updateTime();
  EXPECT_EQ(p->timeText(), "00分00秒");
  // Without LeftT the line stays blank and nothing counts.
  auto q = open(caravan(701, 3, 100, 1800));
  q->onPlayerInfo(reply(701));
  TimeEventM->syncSevTime(serverNow(5));
  q->updateTime();
  EXPECT_EQ(q->timeText(), "");
}

// Five unusable replies: the inner record missing, the whole side missing, the owner's id missing,
// an error code on an otherwise complete reply, and a value that is no object at all.
TEST_F(EscortPlayerInfoTarget, RepliesWithoutAnOwnerOrWithAnErrorFillNothing) {
  Json noInner = reply(700);
  noInner["BaseIf"].erase("BaseIf");
  Json noSide = reply(700);
  noSide.erase("BaseIf");
  Json noOwnerId = reply(700);
  noOwnerId["BaseIf"]["BaseIf"].erase("PlayerID");
  Json error = reply(700, {{"ErrCode", 12}});
  for (const Json& r : {noInner, noSide, noOwnerId, error, Json("not a record")}) {
    auto p = open(caravan(700, 3, 100, 1800));
    ASSERT_NE(p, nullptr);
    p->onPlayerInfo(r);
    EXPECT_FALSE(p->filled());
    EXPECT_FALSE(p->robShown());
    EXPECT_FALSE(p->warningShown());
    EXPECT_EQ(p->rewardShown(), std::nullopt);
    EXPECT_EQ(p->getRobedPlayerData(), LineupTarget{});
    // The model must stay empty too, because the robbed side is also kept there, outside the
    // panel.
    EXPECT_FALSE(EscortM->getRobPlayerDataByRob().has_value());
    p->removeSelf();
  }
  // A caravan record that does not read opens no panel.
  EXPECT_EQ(EscortPlayerInfo::create({}, Json{{"Nickname", "x"}}), nullptr);
}

TEST_F(EscortPlayerInfoTarget, TheRobbedSideTakesTheFirstNumDefendersAndTheLimitReadsBack) {
  auto p = open(caravan(700, 3, 100, 1800));
  ASSERT_NE(p, nullptr);
  p->onPlayerInfo(reply(700));
  // The model keeps the reply whole, including the third hero that the line-up target leaves out.
  EXPECT_EQ(EscortM->getRobPlayerDataByRob(), reply(700));
  const LineupTarget t = p->getRobedPlayerData();
  // Heroes are laid out as id, level, colour, star, which differs from the order in the reply. The
  // first one, with Star 3, Color 5 and Lvl 40, becomes 6, 40, 5, 3. Hero 8 is cut off by Num.
  EXPECT_EQ(t, (LineupTarget{700, 3, "Rowan", "", {{6, 40, 5, 3}, {7, 38, 4, 2}}}));
  // Writes the limit and reads it back, so the writer and the reader must agree on every field
  // checked below.
  const Json limit =
      escortUi::robLimitJson("UIEscortController_1", luaDefine::FMT_ESCORT_CHLG_INS, ESCORT_TYP_OTHER, t);
  const auto back = escortUi::readRobLimit(limit);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->fmtTyp, luaDefine::FMT_ESCORT_CHLG_INS);
  EXPECT_EQ(back->escortTyp, ESCORT_TYP_OTHER);
  EXPECT_EQ(back->enemyData, t);
  EXPECT_EQ(escortUi::readRobLimit(Json{{"sex", 2}}), std::nullopt);
  // A late reply after the panel went fills nothing.
  p->removeSelf();
  // The local shared pointer keeps the panel alive after it has left the scene, so its state can
  // still be read.
  EXPECT_TRUE(p->removed());
  EXPECT_EQ(p->getParent(), nullptr);
}

// Of the slots 1, 42, 0 and 3, hero 42 is not in the roster and 0 names no hero, so 1 and 3 remain
// in slot order. Hero 2 is owned but not lined up and must not appear.
TEST_F(EscortPlayerInfoTarget, TheLoadingsOwnHeroesSkipSlotsWhoseHeroIsNotOwned) {
  models_test::ready::readyRoster({1, 2, 3});
  models_test::ready::readyLineUp(luaDefine::FMT_ESCORT_CHLG_INS,
                                  {models_test::ready::readySlot(1), models_test::ready::readySlot(42),
                                   models_test::ready::readySlot(0), models_test::ready::readySlot(3)});
  PvpLoadingData d;
  d.tagerData = {"Rowan", 700, 3, "Elm"};
  d.tagerHeroLst = {{6, 40, 5, 3}};
  d.loadingID = 700;
  const PvpLoadingData full = escortUi::escortLoading::withOwnSide(d);
  std::vector<int> ids;
  for (const PvpLoadingHero& h : full.myHeroLst) ids.push_back(h.id);
  EXPECT_EQ(ids, (std::vector<int>{1, 3}));
  EXPECT_EQ(full.myData.id, kMe);
  EXPECT_EQ(full.myData.nickname, "Aster");
  EXPECT_EQ(full.myData.guildName, "");
  // The guild name Elm given above comes back blank, while the target's nickname and the loading
  // id pass through unchanged.
  EXPECT_EQ(full.tagerData.guildName, "");
  EXPECT_EQ(full.tagerData.nickname, "Rowan");
  EXPECT_EQ(full.loadingID, 700);
}

// The panel on the escort screen, asking a loopback game server.
class EscortPlayerInfoRequest : public EscortPlayerInfoTarget {
 protected:
  static constexpr const char* kInfoReq = "msgid_P_GETPLAYERIF_REQ";
  static constexpr const char* kInfoAck = "msgid_P_GETPLAYERIF_ACK";

  EscortPlayerInfoRequest() {
    // Collects error prompts in place of opening them, with -1 for a prompt without a code, so a
    // test can wait for one.
    NetworkM->hooks().openErrorPrompt = [this](std::optional<int> code, std::function<void()>) {
      prompts.push_back(code.value_or(-1));
    };
    EXPECT_TRUE(connectTo(peer, [&] { pump(); }));
    screen = ScenesM->addCCSUI(std::make_shared<escortUi::UIEscortController>(), escortUi::UIEscortController::kLayout,
                               "escortTargetHost");
  }
  ~EscortPlayerInfoRequest() override {
    if (screen && ScenesM) ScenesM->destroyCCSUI(screen->getRealName());
  }
  void pump() { models_test::pumpWith(peer); }
  // Keeps pumping both ends while it waits, since the peer and the client only advance when
  // driven. Returns false if the condition does not come true in time.
  bool until(const std::function<bool()>& done) {
    return orv::test::pollUntil(
        done, [&] { pump(); }, 5.0);
  }
  std::vector<Json> bodies(const std::string& name) const {
    std::vector<Json> out;
    for (const auto& f : peer.framesNamed(name)) out.push_back(Json::parse(f.body));
    return out;
  }
  std::shared_ptr<escortUi::UIEscortController> escort() const { return escortUi::escortScreenOf(screen); }

  orv::test::ScriptedTcpPeer peer;
  std::vector<int> prompts;
  UIControlPtr screen;
};

TEST_F(EscortPlayerInfoRequest, ATapAsksForTheOwnerAndAnErrorLeavesNoRobButton) {
  auto ctl = escort();
  ASSERT_NE(ctl, nullptr);
  ASSERT_NE(ctl->roads(), nullptr);
  // The answer is scripted before the tap, so it is ready when the request arrives.
  peer.answer(kInfoReq, kInfoAck, R"({"ErrCode": 17})");
  ctl->roads()->updatePlayer(list({caravan(700, 3, 100, 1800)}), 1);
  auto* caravanItem = ctl->roads()->getItemByPlayerID(700).item;
  ASSERT_NE(caravanItem, nullptr);
  caravanItem->tap();
  EscortPlayerInfo* p = ctl->playerInfo();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->caravan().PlayerID, 700);
  EXPECT_TRUE(p->requested());
  ASSERT_TRUE(until([&] { return !bodies(kInfoReq).empty(); }));
  EXPECT_EQ(bodies(kInfoReq)[0], (Json{{"PlayerID", 700}}));
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  // A few more rounds after the prompt give a wrongly accepted reply the chance to show itself
  // before the checks.
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_FALSE(p->filled());
  EXPECT_FALSE(p->robShown());
  EXPECT_FALSE(EscortM->getRobPlayerDataByRob().has_value());
}

TEST_F(EscortPlayerInfoRequest, ARemovedPanelEmptiesItsSlotAndALateReplyIsDropped) {
  auto ctl = escort();
  ASSERT_NE(ctl, nullptr);
  peer.answer(kInfoReq, kInfoAck, reply(700).dump());
  ctl->showPlayerInfo(caravan(700, 3, 100, 1800));
  EscortPlayerInfo* p = ctl->playerInfo();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(until([&] { return p->filled(); }));
  EXPECT_TRUE(p->robShown());
  EXPECT_EQ(EscortM->getRobPlayerDataByRob(), reply(700));
  p->removeSelf();
  EXPECT_EQ(ctl->playerInfo(), nullptr);
  // The callback must go with the panel, or a later reply would still be delivered to it.
  EXPECT_FALSE(ctl->network()->hasCallBack(MsgID::msgid_P_GETPLAYERIF_REQ));

  // Closed before its reply: the reply of another owner changes nothing.
  peer.answer(kInfoReq, kInfoAck, reply(701).dump(), 0.2);
  ctl->showPlayerInfo(caravan(701, 3, 100, 1800));
  // Holds ownership so the closed panel can still be examined after the controller has let it go.
  auto held = std::static_pointer_cast<EscortPlayerInfo>(ctl->playerInfo()->shared_from_this());
  // The first opening already sent one request, so two means this panel's request is out. Closing
  // only then makes the reply a late one.
  ASSERT_TRUE(until([&] { return bodies(kInfoReq).size() == 2; }));
  held->removeSelf();
  // Runs longer than the 0.2 delay scripted for the answer, so the reply has had time to arrive
  // before the checks.
  runFor(0.5);
  for (int i = 0; i < 10; ++i) pump();
  EXPECT_FALSE(held->filled());
  EXPECT_EQ(EscortM->getRobPlayerDataByRob(), reply(700));
}

}  // namespace
}  // namespace orv::app::escort_target_test
