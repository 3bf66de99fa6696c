// The lotto panel: its digit reels (the roll, the approach, the rest on 9),
// the split of a win into the reels, the order in which the reels stop, the
// lines and the win list, the draw button's guards, a whole draw against a
// loopback game server, leaving in the middle of a spin, the held result of
// one draw never applied twice, bad records, and a picture mid-spin.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/activity/ActivityPanelFixture.h"
#include "app/common/ClientConstants.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityClassProp.h"
#include "app/models/activity/ActivityLottoQuiz.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/activity/ActivityPanels.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/lotto/ContentLotto.h"
#include "app/uitab/activity/content/lotto/LottoWins.h"
#include "app/uitab/activity/content/lotto/labelItem.h"
#include "app/uitab/activity/content/lotto/scrollNumberItem.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::activity_lotto_test {
namespace {

using Json = nlohmann::json;
using activityUi::ContentLotto;
using activityUi::scrollNumberItem;
constexpr int64_t kLottoDay = 86400;
constexpr int64_t kSelf = 9001;
constexpr int kLottoActId = 126;
constexpr double kLottoFrame = 0.025;  // half a reel step: the timers fire on exact frames

class LottoOwner : public MsgOwner {
 public:
  void registerMsg(int) override {}
};

class LottoPanel : public activity_test::ActivityPanelFixture {
 protected:
  explicit LottoPanel(engine::HeadlessOptions options = {}) : ActivityPanelFixture(options) {
    Player->init({{"ID", kSelf}, {"Nickname", "Aster"}, {"Lvl", 20}, {"Gold", 500}});
    activityUi::lottoReelRandom().seed(7);
    sounds();
  }

  // The table rows of a lotto of n draws (server indices 1 to n, costs 10 i,
  // guarantees 30 i).
  static Json tableRows(int n, int64_t startIn, int64_t endIn) {
    Json rows = Json::array();
    for (int i = 1; i <= n; ++i)
      rows.push_back({{"ActID", kLottoActId},
                      {"Idx", i},
                      {"ShowOrder", 53},
                      {"ActKind", 0},
                      {"ActDays", 12},
                      {"ActType", 53},
                      {"DailyFlag", 0},
                      {"StartTime", stamp(startIn)},
                      {"EndTime", stamp(endIn)},
                      {"ActTitle", "钻石夺宝"},
                      {"Target_P1", 10 * i},
                      {"Target_P2", 30 * i},
                      {"EncIf", {{"EncInfo", Json::array()}}}});
    return rows;
  }
  // A lotto object of its own (not the manager's), with `drawn` draws made;
  // the manager's draw position and draws left follow from it.
  static std::unique_ptr<ActivityObjLotto> lotto(int n, int drawn = 0, int64_t startIn = -kLottoDay,
                                                 int64_t endIn = kLottoDay) {
    std::vector<ActivityDataRow> rows;
    for (const Json& t : tableRows(n, startIn, endIn)) {
      ServerFieldReader r("lotto test row");
      auto row = readActivityRow(r, t);
      EXPECT_TRUE(row) << r.faults();
      row->PropIdx = row->Idx + 10;  // the server's indices run from 11
      row->IdxDis = 10;
      rows.push_back(*row);
    }
    auto obj = std::make_unique<ActivityObjLotto>(std::move(rows));
    if (drawn > 0) {
      Json made = Json::array();
      for (int i = 1; i <= drawn; ++i) made.push_back({{"Idx", 10 + i}, {"Num", 1}});
      obj->setReceivedData({{"ActType", 53}, {"IdxLst", made}});
    }
    obj->checkCanReceived();
    return obj;
  }
  static Json win(int64_t player, const std::string& name, int64_t gold, int64_t time) {
    return {{"PlayerIf", {{"PlayerID", player}, {"Nickname", name}}}, {"GetGold", gold}, {"GetTime", time}};
  }
  static void post(Json record) { ObjNotificationM->postEvent(EVT_LOTTOT_RESULT, std::move(record)); }
  static std::vector<std::string> lines(const ContentLotto& p) {
    std::vector<std::string> out;
    for (auto* line : p.winLines()) out.push_back(line->text());
    return out;
  }
  static std::vector<int> shown(const ContentLotto& p) {
    std::vector<int> out;
    for (const auto& reel : p.reels()) out.push_back(reel->shownDigit());
    return out;
  }
  // Frames until the spin is over (or `limit` seconds); the seconds it took.
  double spinToEnd(const ContentLotto& p, double limit = 20) {
    double t = 0;
    while (p.isSpinning() && t < limit) {
      frame(kLottoFrame);
      t += kLottoFrame;
    }
    return t;
  }
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& c : static_cast<engine::RecordingAudio&>(audio.engine()).takeCalls())
      if (c.rfind("playSound ", 0) == 0) out.push_back(c.substr(10, c.find(' ', 10) - 10));
    return out;
  }
  // The panel's exit as the screen runs it: onExit, then the removal.
  static void leave(ContentLotto& p) {
    p.onExit();
    p.removeFromParent();
  }
};

// ---- the reel ----

TEST_F(LottoPanel, AReelRestsOnEachDigitAtItsOffset) {
  auto reel = scrollNumberItem::create(activityUi::lottoReelRandom());
  EXPECT_EQ(reel->shownDigit(), 8);  // a new reel
  EXPECT_EQ(reel->offset(), -45);
  EXPECT_EQ(reel->restOffset(0), -685);
  EXPECT_EQ(reel->restOffset(9), 35);
  EXPECT_EQ(scrollNumberItem::kWrapOffset, -765);
  for (int d = 0; d <= 9; ++d) EXPECT_EQ(reel->restOffset(d), -685 + 80 * d) << d;

  // The roll: half a digit a step, 8, 9 (the second one), 0, 1 ... one digit
  // every two steps, a full turn in 20.
  reel->scrollNumber();
  std::vector<int> seen;
  for (int step = 0; step < 24; ++step) {
    reel->spinStep();
    if (step % 2 == 1) seen.push_back(reel->shownDigit());
    EXPECT_GE(reel->offset(), scrollNumberItem::kWrapOffset);
    EXPECT_LT(reel->offset(), reel->restOffset(9));
  }
  EXPECT_EQ(seen, (std::vector<int>{9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
  EXPECT_FALSE(reel->getEndFlag());
}

TEST_F(LottoPanel, TheApproachRollsThreeToFiveDigitsAndRestsExactly) {
  // Every end digit, on several draws of the sequence: the approach starts
  // 5, 4 or 3 digits before the end digit, an eighth of a digit a step, and
  // the end flag goes up at the last step, not one before.
  std::vector<int> rolls;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    activityUi::lottoReelRandom().seed(seed);
    for (int d = 0; d <= 9; ++d) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " digit " << d);
      auto reel = scrollNumberItem::create(activityUi::lottoReelRandom());
      reel->scrollNumber();
      reel->spinStep();
      reel->stopScrollNumber(d);
      EXPECT_TRUE(reel->isSpinning());  // noticed at the next step
      reel->spinStep();
      ASSERT_TRUE(reel->isApproaching());
      const int start = reel->shownDigit();
      const int digits = ((d - start) % 10 + 10) % 10;
      ASSERT_TRUE(digits >= 3 && digits <= 5) << digits;
      rolls.push_back(digits);
      for (int step = 1; step < digits * 8; ++step) {
        reel->approachStep();
        ASSERT_FALSE(reel->getEndFlag()) << step;
      }
      reel->approachStep();
      EXPECT_TRUE(reel->getEndFlag());
      EXPECT_FALSE(reel->isApproaching());
      EXPECT_EQ(reel->shownDigit(), d);
      // A reel ending on 9 rests on the second 9 above the 0.
      EXPECT_EQ(reel->offset(), d == 9 ? scrollNumberItem::kWrapOffset : reel->restOffset(d));
      // At rest it moves no more.
      const int at = reel->offset();
      reel->approachStep();
      reel->spinStep();
      EXPECT_EQ(reel->offset(), at);
    }
  }
  for (int n : {3, 4, 5}) EXPECT_NE(std::find(rolls.begin(), rolls.end(), n), rolls.end()) << n;
}

TEST_F(LottoPanel, TheApproachFollowsTheReelsOwnSequence) {
  auto startsOf = [](uint32_t seed) {
    activityUi::lottoReelRandom().seed(seed);
    std::vector<int> starts;
    for (int i = 0; i < 8; ++i) {
      auto reel = scrollNumberItem::create(activityUi::lottoReelRandom());
      reel->scrollNumber();
      reel->stopScrollNumber(0);
      reel->spinStep();
      starts.push_back(reel->shownDigit());
    }
    return starts;
  };
  EXPECT_EQ(startsOf(11), startsOf(11));
}

TEST(LottoDigits, TheLowestSixDigitsMostSignificantFirst) {
  struct Case {
    int64_t win;
    std::array<int, 6> digits;
  };
  for (const Case& c : {Case{1234, {0, 0, 1, 2, 3, 4}}, Case{0, {0, 0, 0, 0, 0, 0}}, Case{9, {0, 0, 0, 0, 0, 9}},
                        Case{999999, {9, 9, 9, 9, 9, 9}}, Case{1000000, {0, 0, 0, 0, 0, 0}},
                        Case{1234567, {2, 3, 4, 5, 6, 7}}, Case{-5, {0, 0, 0, 0, 0, 0}}})
    EXPECT_EQ(activityUi::lottoDigits(c.win), c.digits) << c.win;
}

// ---- the panel ----

TEST_F(LottoPanel, TheLinesShowTheCurrentDraw) {
  struct Case {
    int drawn;
    const char* guarantee;
    const char* cost;
    const char* left;
    bool enabled;
  };
  for (const Case& c : {Case{0, "本次至少可以获得钻石30", "10", "剩余次数：3", true},
                        Case{2, "本次至少可以获得钻石90", "30", "剩余次数：1", true},
                        Case{3, "本次至少可以获得钻石90", "30", "剩余次数：0", false}}) {
    SCOPED_TRACE(c.drawn);
    auto obj = lotto(3, c.drawn);
    auto panel = panelOn<ContentLotto>(obj.get());
    EXPECT_EQ(panel->guaranteeText(), c.guarantee);
    EXPECT_EQ(panel->costText(), c.cost);
    EXPECT_EQ(panel->leftText(), c.left);
    EXPECT_EQ(panel->isLottoBtnEnabled(), c.enabled);
    EXPECT_EQ(panel->lottoBtn()->isTouchEnabled(), c.enabled);
    EXPECT_EQ(panel->lottoBtn()->getNormalTexture().name,
              c.enabled ? ContentLotto::kBtnOnPath : ContentLotto::kBtnOffPath);
    EXPECT_EQ(panel->lottoBtn()->getContentSize(), (engine::Size{145, 50}));
    EXPECT_EQ(panel->rechargeBtn()->getContentSize(), (engine::Size{145, 38}));
    EXPECT_EQ(shown(*panel), (std::vector<int>{8, 8, 8, 8, 8, 8}));  // a new panel
    EXPECT_EQ(panel->resultDigits(), (std::array<int, 6>{}));
    EXPECT_EQ(panel->labBottomTitle()->getString(), "剩余时间: ");
    EXPECT_EQ(panel->labBottom()->getString(), "1天0小时0分0秒");
    leave(*panel);
  }
  // An ended lotto stops counting at "0秒".
  auto ended = lotto(3, 0, -kLottoDay, 0);
  EXPECT_EQ(panelOn<ContentLotto>(ended.get())->labBottom()->getString(), "0秒");
}

TEST_F(LottoPanel, TheWinListIsNewestFirstAndLeavesOutOldAndBadRecords) {
  auto obj = lotto(3);
  const int64_t start = *obj->getStartTimeSeconds();
  ActivityM->initActReceivedIf({{"LottoLst", Json::array({
                                                 win(2, "Birch", 40, start + 5),
                                                 win(3, "Cedar", 70, start),  // drawn at the start: before this run
                                                 win(4, "Dune", 1234567, start + 9),
                                                 {{"GetGold", 10}, {"GetTime", start + 7}},  // no winner
                                                 win(5, "Elm", -3, start + 8),               // no readable win
                                                 win(6, "Fern", 55, start + 1),
                                             })}});
  auto panel = panelOn<ContentLotto>(obj.get());
  EXPECT_EQ(lines(*panel),
            (std::vector<std::string>{"恭喜Dune人品爆表，抽奖获得 1234567 钻石", "恭喜Birch人品爆表，抽奖获得 40 钻石",
                                      "恭喜Fern人品爆表，抽奖获得 55 钻石"}));
  EXPECT_EQ(panel->winList()->getContentSize(), (engine::Size{480, 80}));
  for (auto* line : panel->winLines()) EXPECT_EQ(line->getContentSize(), (engine::Size{480, 28}));

  // Another player's win re-sorts the kept records at once, without the
  // start filter, and leaves the reels alone.
  ActivityM->initActReceivedIf(
      {{"LottoLst", Json::array({win(3, "Cedar", 70, start), win(7, "Gale", 12, start + 20)})}});
  post(win(7, "Gale", 12, start + 20));
  EXPECT_EQ(lines(*panel),
            (std::vector<std::string>{"恭喜Gale人品爆表，抽奖获得 12 钻石", "恭喜Cedar人品爆表，抽奖获得 70 钻石"}));
  EXPECT_FALSE(panel->isSpinning());
  EXPECT_EQ(shown(*panel), (std::vector<int>{8, 8, 8, 8, 8, 8}));
  // A record without its winner changes nothing.
  post({{"GetGold", 10}, {"GetTime", start + 30}});
  EXPECT_EQ(lines(*panel).size(), 2u);
}

TEST(LottoWinRecords, AreReadCheckedAndBounded) {
  const Json good = {{"PlayerIf", {{"PlayerID", 5}, {"Nickname", "Elm"}}}, {"GetGold", 12}, {"GetTime", 1000}};
  auto with = [&](const char* key, Json value) {
    Json r = good;
    r[key] = std::move(value);
    return r;
  };
  EXPECT_TRUE(activityUi::readLottoWin(good));
  for (const Json& bad : {Json(nullptr), Json::array(), with("PlayerIf", nullptr), with("PlayerIf", Json::object()),
                          with("PlayerIf", {{"PlayerID", "5"}}), with("GetGold", -1), with("GetGold", 1.5),
                          with("GetGold", 1e300), with("GetTime", nullptr)})
    EXPECT_FALSE(activityUi::readLottoWin(bad)) << bad.dump();
  // A nickname that is no text is empty; a long one is cut by characters.
  EXPECT_EQ(activityUi::readLottoWin(with("PlayerIf", {{"PlayerID", 5}, {"Nickname", 7}}))->Nickname, "");
  std::string longName;
  for (int i = 0; i < 40; ++i) longName += "龙";
  const auto cut = activityUi::readLottoWin(with("PlayerIf", {{"PlayerID", 5}, {"Nickname", longName}}));
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->Nickname, longName.substr(0, 3 * activityUi::kLottoMaxNickChars));
}

TEST_F(LottoPanel, AWinLineInEitherLanguage) {
  EXPECT_EQ(activityUi::labelItem::create({"Aster", 500})->text(), "恭喜Aster人品爆表，抽奖获得 500 钻石");
  useLanguage("en");
  EXPECT_EQ(activityUi::labelItem::create({"Aster", 500})->text(),
            "Congratulations Aster hit the jackpot and won 500 diamonds in lottery");
}

TEST_F(LottoPanel, TheOwnWinSpinsTheReelsFromSixToOne) {
  struct Case {
    int64_t win;
    std::vector<int> digits;
  };
  for (const Case& c : {Case{1234, {0, 0, 1, 2, 3, 4}}, Case{0, {0, 0, 0, 0, 0, 0}}, Case{999999, {9, 9, 9, 9, 9, 9}},
                        Case{12345678, {3, 4, 5, 6, 7, 8}}}) {
    SCOPED_TRACE(c.win);
    Player->setGold(500);
    auto obj = lotto(3, 1);  // the second draw is next: it costs 20
    auto panel = panelOn<ContentLotto>(obj.get());
    post(win(kSelf, "Aster", c.win, stamp(0)));
    ASSERT_TRUE(panel->isSpinning());
    EXPECT_EQ(panel->amountWon(), c.win);
    EXPECT_FALSE(panel->isLottoBtnEnabled());
    // No draw of this panel: the shown diamonds drop by the current draw's cost.
    EXPECT_EQ(Player->getGold(), 480);

    // The time each reel comes to rest, from the record.
    std::array<double, 6> rested{};
    rested.fill(-1);
    double t = 0;
    while (panel->isSpinning() && t < 20) {
      frame(kLottoFrame);
      t += kLottoFrame;
      for (size_t i = 0; i < 6; ++i)
        if (rested[i] < 0 && panel->reels()[i]->getEndFlag()) rested[i] = t;
      if (panel->isSpinning()) {
        EXPECT_FALSE(panel->isLottoBtnEnabled()) << t;
      }
    }
    ASSERT_FALSE(panel->isSpinning());
    for (size_t i = 0; i + 1 < 6; ++i)
      EXPECT_LT(rested[i + 1], rested[i]) << "reel " << i + 2 << " before reel " << i + 1;
    // Reel 6 is asked at 2.5 s and rolls at least 1.2 s; reel 1 at 10 s and at most 2 s.
    EXPECT_GE(rested[5], 2.5 + 1.2);
    EXPECT_LE(rested[0], 10.0 + 0.05 + 2.0 + 0.05);
    // The button comes back within a check of reel 1's rest.
    EXPECT_LE(t - rested[0], 0.1 + 1e-9);
    EXPECT_TRUE(panel->isLottoBtnEnabled());
    EXPECT_EQ(shown(*panel), c.digits);
    // Nothing was drawn here: the held total (none) does not wipe the diamonds.
    EXPECT_EQ(Player->getGold(), 480);
    // The reels keep the result; nothing moves any more.
    runFor(1, kLottoFrame);
    EXPECT_EQ(shown(*panel), c.digits);
    leave(*panel);
  }
}

TEST_F(LottoPanel, TheDrawButtonsGuards) {
  orv::test::ScriptedTcpPeer peer;
  auto pump = [&] { models_test::pumpWith(peer); };
  ASSERT_TRUE(connectTo(peer, pump));
  struct Case {
    const char* what;
    int64_t startIn, endIn;
    int64_t gold;
    std::vector<std::string> warned;
    std::vector<int> notEnough;
    bool sends;
  };
  for (const Case& c : {
           Case{"before the start", 60, kLottoDay, 500, {"ready_active"}, {}, false},
           Case{"after the end", -kLottoDay, 0, 500, {"ready_active"}, {}, false},
           Case{"a diamond short", -kLottoDay, kLottoDay, 19, {}, {2}, false},
           Case{"just enough", -kLottoDay, kLottoDay, 20, {}, {}, true},
       }) {
    SCOPED_TRACE(c.what);
    peer.clearFrames();
    screen->warnings.clear();
    screen->notEnough.clear();
    Player->setGold(c.gold);
    ActivityM->setIsLottoing(false);
    auto obj = lotto(3, 1, c.startIn, c.endIn);
    auto panel = panelOn<ContentLotto>(obj.get());
    panel->onLottoBtn();
    EXPECT_EQ(screen->warnings, c.warned);
    EXPECT_EQ(screen->notEnough, c.notEnough);
    EXPECT_EQ(ActivityM->IsLottoing(), c.sends);
    if (c.sends) {
      ASSERT_TRUE(
          orv::test::pollUntil([&] { return !peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").empty(); }, pump));
      EXPECT_EQ(Json::parse(peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").front().body),
                (Json{{"ActID", kLottoActId}, {"Idx", 12}}));
      // The button stays on while the answer is awaited.
      EXPECT_TRUE(panel->isLottoBtnEnabled());
    }
    for (int i = 0; i < 5; ++i) pump();
    if (!c.sends) {
      EXPECT_TRUE(peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").empty());
    }
    leave(*panel);
  }
}

TEST_F(LottoPanel, TheDrawButtonTakesTapsOnlyWhileOn) {
  orv::test::ScriptedTcpPeer peer;
  auto pump = [&] { models_test::pumpWith(peer); };
  ASSERT_TRUE(connectTo(peer, pump));
  for (int drawn : {3, 2}) {
    SCOPED_TRACE(drawn);
    peer.clearFrames();
    auto obj = lotto(3, drawn);
    auto panel = panelOn<ContentLotto>(obj.get());
    frame();
    const engine::Vec2 at =
        panel->lottoBtn()->convertToWorldSpace({ContentLotto::kLottoBtnW / 2, ContentLotto::kLottoBtnH / 2});
    tap(at.x, at.y);
    const bool on = drawn < 3;
    if (on) {
      ASSERT_TRUE(
          orv::test::pollUntil([&] { return !peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").empty(); }, pump));
    } else {
      for (int i = 0; i < 5; ++i) pump();
      EXPECT_TRUE(peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").empty());
    }
    EXPECT_EQ(ActivityM->IsLottoing(), on);
    leave(*panel);
  }
}

// A panel over the manager's own lotto, fed by a loopback game server.
class LottoDraw : public LottoPanel {
 protected:
  LottoDraw() {
    NetworkM->hooks().openErrorPrompt = [this](std::optional<int> code, std::function<void()>) {
      prompts.push_back(code.value_or(-1));
    };
    EXPECT_TRUE(connectTo(peer, [&] { pump(); }));
    ActivityM->init(Json::object());
    ActivityM->addNetWorkListener(&owner);
    activityUi::registerActivityPanels(ActivityM->classes());
    peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
                Json{{"ErrCode", 0}, {"SerVerNum", 1}, {"ActLst", tableRows(3, -kLottoDay, kLottoDay)}}.dump());
    const int before = ActivityM->markerUpdates();
    EXPECT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    EXPECT_TRUE(until([&] { return ActivityM->markerUpdates() > before; }));
  }
  void pump() { models_test::pumpWith(peer); }
  bool until(const std::function<bool()>& done) {
    return orv::test::pollUntil(done, [&] { pump(); });
  }
  ActivityObjLotto* managed() const { return dynamic_cast<ActivityObjLotto*>(ActivityM->getDataObjByActivityType(53)); }
  // The panel the screen would make for the lotto.
  std::shared_ptr<ContentLotto> open() {
    activityUi::ActivityPanelArgs args{uiC, templateCopy(), managed(), 53};
    auto panel = std::dynamic_pointer_cast<ContentLotto>(activityUi::makeActivityPanel(ActivityM->classes(), args));
    EXPECT_TRUE(panel);
    if (!panel) return nullptr;
    root->addChild(panel);
    panel->doSetCurSeconds(pushed());
    return panel;
  }
  // The server's answer to draw `idx`: the draws made, the rewards (the
  // diamonds won as their new total and 7 of goods 38001) and the total.
  static Json drawReply(int made, int64_t total) {
    Json list = Json::array();
    for (int i = 1; i <= made; ++i) list.push_back({{"Idx", i}, {"Num", 1}});
    const Json granted = Json::array(
        {{{"GoodType", 1}, {"GoodsIf", {{"GoodsIf", {{"ID", ERK_Gold}, {"CurValue", total}, {"Param2", 0}}}}}},
         {{"GoodType", 1}, {"GoodsIf", {{"GoodsIf", {{"ID", ERK_Item}, {"CurValue", 7}, {"Param2", 38001}}}}}}});
    return {{"ErrCode", 0},
            {"ActLst", Json::array({{{"ActType", 53}, {"ActID", kLottoActId}, {"IdxLst", list}}})},
            {"EncLst", {{"EncNum", 2}, {"EncInfo", granted}}},
            {"CurGold", total}};
  }
  // Taps the draw, lets the server answer with `reply` and, when given,
  // announce `record`; waits for the reply (or its prompt) and the record.
  void draw(ContentLotto& panel, const Json& reply, std::optional<Json> record) {
    peer.answer("msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK", reply.dump());
    const int before = ActivityM->markerUpdates();
    const size_t prompted = prompts.size();
    panel.onLottoBtn();
    ASSERT_TRUE(until([&] { return ActivityM->markerUpdates() > before || prompts.size() > prompted; }));
    if (record) {
      peer.push("msgid_P_LOTTO_RECORD_NTF", Json{{"NewLotto", *record}}.dump());
      ASSERT_TRUE(until([&] { return panel.isSpinning(); }));
    }
  }

  orv::test::ScriptedTcpPeer peer;
  LottoOwner owner;
  std::vector<int> prompts;
};

TEST_F(LottoDraw, ADrawSpinsToTheWinAndListsIt) {
  auto panel = open();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->costText(), "10");
  const Json mine = win(kSelf, "Aster", 1234, stamp(0));
  draw(*panel, drawReply(1, 1224), mine);
  const Json body = Json::parse(peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").front().body);
  EXPECT_EQ(body, (Json{{"ActID", kLottoActId}, {"Idx", 1}}));
  // The reply is held; the draw position moved on to the second draw, but
  // the shown diamonds drop by what this draw cost.
  EXPECT_EQ(ActivityM->getCurLottoIdx(), 2);
  EXPECT_EQ(ActivityM->getCurGold(), 1224);
  EXPECT_EQ(Player->getGold(), 490);
  EXPECT_EQ(BagM->getNumById(38001), 0);
  EXPECT_TRUE(lines(*panel).empty());  // the list waits for the reels
  EXPECT_EQ(panel->resultDigits(), (std::array<int, 6>{0, 0, 1, 2, 3, 4}));

  spinToEnd(*panel);
  ASSERT_FALSE(panel->isSpinning());
  EXPECT_EQ(shown(*panel), (std::vector<int>{0, 0, 1, 2, 3, 4}));
  // The reels rest: the draw's result is applied, once, and the panel shows
  // the next draw and the win.
  EXPECT_EQ(Player->getGold(), 1224);
  EXPECT_EQ(BagM->getNumById(38001), 7);
  EXPECT_EQ(sounds(), (std::vector<std::string>{ContentLotto::kGatherSound}));
  EXPECT_FALSE(ActivityM->IsLottoing());
  EXPECT_FALSE(ActivityM->getEncLst());
  EXPECT_EQ(ActivityM->getCurGold(), 0);
  EXPECT_EQ(panel->costText(), "20");
  EXPECT_EQ(panel->leftText(), "剩余次数：2");
  EXPECT_EQ(lines(*panel), (std::vector<std::string>{"恭喜Aster人品爆表，抽奖获得 1234 钻石"}));
  EXPECT_TRUE(panel->isLottoBtnEnabled());
  leave(*panel);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(Player->getGold(), 1224);
}

TEST_F(LottoDraw, TheLastDrawLeavesTheButtonOff) {
  ActivityM->updateOneActTypeData({{"ActType", 53}, {"ActID", kLottoActId}, {"IdxLst", {{{"Idx", 1}}, {{"Idx", 2}}}}});
  ActivityM->doUpdateHasMarker();
  auto panel = open();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->costText(), "30");
  EXPECT_EQ(panel->leftText(), "剩余次数：1");
  draw(*panel, drawReply(3, 600), win(kSelf, "Aster", 90, stamp(0)));
  spinToEnd(*panel);
  EXPECT_EQ(panel->leftText(), "剩余次数：0");
  EXPECT_FALSE(panel->isLottoBtnEnabled());
  EXPECT_FALSE(panel->lottoBtn()->isTouchEnabled());
  EXPECT_EQ(Player->getGold(), 600);
}

TEST_F(LottoDraw, LeavingMidSpinAppliesTheDrawOnceAndStopsTheReels) {
  auto panel = open();
  ASSERT_TRUE(panel);
  draw(*panel, drawReply(1, 530), win(kSelf, "Aster", 40, stamp(0)));
  runFor(3, kLottoFrame);  // reel 6 has stopped or nearly so; the others roll
  ASSERT_TRUE(panel->isSpinning());
  std::weak_ptr<ContentLotto> gone = panel;
  std::weak_ptr<scrollNumberItem> reel = panel->reels()[0];
  sounds();
  leave(*panel);
  EXPECT_EQ(sounds(), (std::vector<std::string>{ContentLotto::kGatherSound}));
  EXPECT_EQ(Player->getGold(), 530);
  EXPECT_EQ(BagM->getNumById(38001), 7);
  EXPECT_FALSE(ActivityM->IsLottoing());
  EXPECT_FALSE(ActivityM->getEncLst());
  EXPECT_EQ(ActivityM->getCurGold(), 0);
  // Nothing of the panel runs on: the reels stand and the frames go on
  // without it; a later record reaches no panel.
  ASSERT_TRUE(reel.lock());
  const int at = reel.lock()->offset();
  EXPECT_FALSE(reel.lock()->isSpinning());
  panel.reset();
  runFor(1, kLottoFrame);
  if (auto r = reel.lock()) {
    EXPECT_EQ(r->offset(), at);
  }
  EXPECT_TRUE(gone.expired());
  post(win(kSelf, "Aster", 5, stamp(1)));
  runFor(1, kLottoFrame);
  EXPECT_EQ(Player->getGold(), 530);
}

TEST_F(LottoDraw, ARefusedDrawAppliesNothingAnEarlierDrawLeft) {
  // The first draw is left mid-spin: its result is applied then.
  auto first = open();
  ASSERT_TRUE(first);
  draw(*first, drawReply(1, 530), win(kSelf, "Aster", 40, stamp(0)));
  runFor(1, kLottoFrame);
  leave(*first);
  ASSERT_EQ(Player->getGold(), 530);
  ASSERT_EQ(BagM->getNumById(38001), 7);
  sounds();
  // The diamonds and the goods are spent elsewhere meanwhile.
  Player->setGold(100);
  BagM->setGoodsNumByID(38001, 2, false);

  // The second draw is refused; leaving the panel applies nothing of the first.
  auto second = open();
  ASSERT_TRUE(second);
  draw(*second, Json{{"ErrCode", 12}}, std::nullopt);
  ASSERT_EQ(prompts, (std::vector<int>{12}));
  EXPECT_TRUE(ActivityM->IsLottoing());
  EXPECT_FALSE(second->isSpinning());
  EXPECT_TRUE(second->isLottoBtnEnabled());  // idle again
  leave(*second);
  EXPECT_FALSE(ActivityM->IsLottoing());
  EXPECT_EQ(Player->getGold(), 100);
  EXPECT_EQ(BagM->getNumById(38001), 2);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(LottoDraw, ATapWhileTheLastWinIsToComeKeepsItsResult) {
  auto panel = open();
  ASSERT_TRUE(panel);
  draw(*panel, drawReply(1, 530), std::nullopt);
  ASSERT_EQ(ActivityM->getCurGold(), 530);
  peer.clearFrames();
  panel->onLottoBtn();  // the record is not there yet
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").empty());
  EXPECT_EQ(ActivityM->getCurGold(), 530);
  peer.push("msgid_P_LOTTO_RECORD_NTF", Json{{"NewLotto", win(kSelf, "Aster", 40, stamp(0))}}.dump());
  ASSERT_TRUE(until([&] { return panel->isSpinning(); }));
  spinToEnd(*panel);
  EXPECT_EQ(Player->getGold(), 530);
}

TEST_F(LottoDraw, AnOwnRecordWithoutAReadableWinEndsTheDrawAtOnce) {
  auto panel = open();
  ASSERT_TRUE(panel);
  draw(*panel, drawReply(1, 530), std::nullopt);
  const Json bad = {
      {"PlayerIf", {{"PlayerID", kSelf}, {"Nickname", "Aster"}}}, {"GetGold", "a lot"}, {"GetTime", stamp(0)}};
  peer.push("msgid_P_LOTTO_RECORD_NTF", Json{{"NewLotto", bad}}.dump());
  ASSERT_TRUE(until([&] { return !ActivityM->IsLottoing(); }));
  // No spin: the draw's result is applied at once and the panel is idle again.
  EXPECT_FALSE(panel->isSpinning());
  EXPECT_FALSE(ActivityM->IsLottoing());
  EXPECT_EQ(Player->getGold(), 530);
  EXPECT_EQ(BagM->getNumById(38001), 7);
  EXPECT_TRUE(panel->isLottoBtnEnabled());
  EXPECT_EQ(panel->costText(), "20");
}

TEST_F(LottoDraw, TheTypeTableMakesTheLottoPanel) {
  EXPECT_EQ(ActivityM->getActivityCClass(53), "ContentLotto");
  auto panel = open();
  ASSERT_TRUE(panel);
  EXPECT_STREQ(panel->typeName(), "ContentLotto");
  EXPECT_EQ(panel->labTitle()->getString(), " 钻石夺宝 ");
}

// ---- the picture ----

class LottoPanelShot : public LottoPanel {
 protected:
  LottoPanelShot() : LottoPanel(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
};

TEST_F(LottoPanelShot, MidSpin) {
  auto obj = lotto(5, 1);
  const int64_t start = *obj->getStartTimeSeconds();
  ActivityM->initActReceivedIf(
      {{"LottoLst", Json::array({win(2, "Birch", 640, start + 5), win(4, "Dune", 1880, start + 9),
                                 win(6, "Fern", 95, start + 1)})}});
  auto panel = panelOn<ContentLotto>(obj.get());
  panel->setPosition({200, 60});
  post(win(kSelf, "Aster", 523, stamp(0)));
  runFor(6.0, kLottoFrame);  // reels 6 and 5 rest, reel 4 slows down, the rest roll
  ASSERT_TRUE(panel->isSpinning());
  EXPECT_TRUE(panel->reels()[5]->getEndFlag());
  EXPECT_FALSE(panel->reels()[0]->getEndFlag());
  frame(kLottoFrame);
  ShotKeeper shots{*director, "lotto-shots"};
  const engine::Vec2 at = panel->reels()[0]->convertToWorldSpace({0, 0});
  EXPECT_GT(shots.keep("lotto_mid_spin.png", engine::Rect(at.x, at.y, 6 * 84, 155)), 20u);
}

}  // namespace
}  // namespace orv::app::activity_lotto_test
