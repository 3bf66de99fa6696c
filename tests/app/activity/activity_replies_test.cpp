// The activity manager's requests and replies against a scripted game
// server: rewards to the player, the bag and the roster, the held-back lotto
// draw, the lotto and money-tree records, the VIP answers; then the red dots,
// the day change, the counts and the queries other features ask.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "app/NetworkM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/ActivityEvents.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/common/events/MoneyTreeEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/common/LuaDefine.h"
#include "support/ModelsFixture.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/vip/VipM.h"
#include "app/battle/net/BRequests.h"
#include "app/models/activity/ActivityFundKinds.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/models/activity/ActivityViews.h"
#include "app/network/MsgID.h"
#include "app/props/heroprop.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"
#include "support/TestData.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
// Offsets in seconds that row() adds to `now` to place an activity's start and end.
constexpr int64_t kHourA = 3600, kDayA = 86400;

// An owner with no handlers of its own. The tests need only its address: as the manager's
// listener, as the open activity screen, or as a rival for a message.
class ActReplyOwner : public MsgOwner {
 public:
  void registerMsg(int) override {}
};

// One recorded display call. The defaulted equality lets a test compare a whole vector of them at
// once.
struct HeroShown {
  int heroId;
  bool isChip;
  ActivityShowOver over;
  bool operator==(const HeroShown&) const = default;
};

class RecordingActivityViews : public ActivityViews {
 public:
  void showHeroSummon(int heroId, bool isChip, ActivityShowOver over) override { shown.push_back({heroId, isChip, over}); }
  std::vector<HeroShown> shown;
};

// A data class whose rows are claimable when its progress row says so, and
// that counts its day changes.
class ProbeActivity : public ActivityObjBase {
 public:
  using ActivityObjBase::ActivityObjBase;
  // A row set without received data, or without the Claimable key, counts as not claimable. The
  // answer is also stored in needMarker_, so the object's cached state agrees with what is
  // returned.
  bool checkCanReceived() override {
    needMarker_ = receivedData_ && receivedData_->value("Claimable", false);
    return *needMarker_;
  }
  // Counts first, then runs the base day change, so a test sees how often it was applied without
  // losing its normal effect.
  void passToday() override {
    ++dayChanges;
    ActivityObjBase::passToday();
  }
  int dayChanges = 0;
};

class ActivityReplies : public ModelsFixture {
 protected:
  // The seeded values are the baseline the tests compare with: 50 diamonds, VIP level 2 with 30
  // points, player level 20. A change here shifts the expected results of tests that check an
  // untouched player.
  ActivityReplies() {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"Gold", 50}, {"Vit", 40}, {"VipLvl", 2},
                  {"VipExp", 30}, {"CTime", 1767225600 - kDayA}});
    // Rows carry server times, so the zone difference is taken off the clock's value. This is a
    // snapshot: a test that moves the clock has to compute it again before it builds rows.
    now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    auto& h = NetworkM->hooks();
    // Prompts are collected instead of shown; one that comes without an error code is kept as -1.
    h.openErrorPrompt = [this](std::optional<int> code, std::function<void()>) { prompts.push_back(code.value_or(-1)); };
    EXPECT_TRUE(connectTo(peer, [&] { pump(); }));
    // These four class names now build the probe, so a test can switch their red dots with
    // Claimable alone. Types that map to other names keep their real classes, which the level fund
    // and discount tests rely on. The registration has to come before the first table, since the
    // objects are built from it.
    for (const char* name : {"ActivityObjFirstRecharge", "ActivityObjReward", "ActivityObjRcGold", "ActivityObjPlayerLvl"})
      ActivityM->classes().registerDataClass(
          name, [](std::vector<ActivityDataRow> rows) { return std::make_unique<ProbeActivity>(std::move(rows)); });
    ActivityViewsM.install(&views);
    ActivityM->init(Json::object());
    ActivityM->addNetWorkListener(&owner);
    // Tests index and count `posted`, so adding an event name here can change their expected sizes
    // and positions.
    record({ACTIVITY_MARKER_UPDATE, ACTIVITY_EXCHANGE_COUNT, ACTIVITY_VIP_REQBACK, ACTIVITY_VIPONEKEY_BACK,
            HERO_CARD_OPEN, EXTRACT_HEROCARD, EVT_BUY_OPEN_HC_NUM, EVT_LOTTOT_RESULT, MTREE_SHARK_NOTICE});
    // Empties the audio log of whatever setup played, so the first sounds() in a test lists only
    // that test's sounds.
    sounds();
  }
  // The views object is a member of this fixture. It has to be uninstalled in the destructor body,
  // before members are destroyed, or the global would keep a dangling pointer.
  ~ActivityReplies() override { ActivityViewsM.uninstall(&views); }

  void pump() { models_test::pumpWith(peer); }
  // Pumps the connection between checks, so the condition can depend on messages that have not
  // been read yet.
  bool until(const std::function<bool()>& done) { return orv::test::pollUntil(done, [&] { pump(); }, 5.0); }
  // Pushes a message and waits until the client has read it.
  void push(const std::string& name, const Json& body) {
    // Both counters are taken before sending. A reply counts as read once it has caused a recount
    // or a recorded event, whichever is seen first. A message that causes neither would fail here,
    // so such tests call peer.push and wait for their own sign.
    const int before = ActivityM->markerUpdates();
    const size_t posts = posted.size();
    peer.push(name, body.dump());
    EXPECT_TRUE(until([&] { return ActivityM->markerUpdates() > before || posted.size() > posts; })) << name;
  }
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    // The prefix "playSound " is 10 characters long, so the name runs from position 10 to the next
    // space: "playSound a.mp3 0" gives "a.mp3". The cast holds only while the fixture's audio runs
    // on the recording engine.
    for (auto& c : static_cast<engine::RecordingAudio&>(audio.engine()).takeCalls())
      if (c.rfind("playSound ", 0) == 0) out.push_back(c.substr(10, c.find(' ', 10) - 10));
    return out;
  }
  // start and end are offsets from `now`, not absolute times: -kHourA with kDayA is an activity
  // that began an hour ago and ends in a day. A positive start makes one that is still to come.
  Json row(int64_t id, int64_t type, int64_t idx, int64_t start, int64_t end) const {
    return {{"ActID", id},          {"Idx", idx},          {"ShowOrder", 1},        {"ActKind", 0},
            {"ActDays", 7},         {"ActType", type},     {"DailyFlag", 1},        {"StartTime", now + start},
            {"EndTime", now + end}, {"ActTitle", "A"},     {"EncIf", {{"EncInfo", Json::array()}}}};
  }
  // Gives the manager a table of these rows.
  void table(const Json& rows) {
    // The answer is scripted before the request goes out. Each table gets a higher version number;
    // the day change test sends the current number again, without rows, to answer that nothing is
    // new.
    peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
                Json{{"ErrCode", 0}, {"SerVerNum", ++version}, {"ActLst", rows}}.dump());
    ASSERT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    // The counter is read before the loop that pumps, so the recount waited for is the one the
    // table brings. A failed ASSERT leaves only this helper, and the calling test goes on.
    const int before = ActivityM->markerUpdates();
    ASSERT_TRUE(until([&] { return ActivityM->markerUpdates() > before; }));
  }
  // GoodType appears twice with different meanings: the outer one marks the entry as a hero entry,
  // the inner one is 0 for the hero itself and 1 for shards in these tests. The inner GoodsIf
  // lists the shards and is empty for a whole hero.
  static Json heroEntry(int heroId, int goodType, Json shards = Json::array()) {
    return {{"GoodType", luaDefine::HERO_INFO_ID},
            {"GoodsIf", {{"HeroIf", {{"HeroID", heroId}, {"GoodType", goodType}, {"GoodsIf", std::move(shards)}}}}}};
  }
  // The record lies two GoodsIf levels deep, the shape updateResBag reads. updataResBatByOne takes
  // the bare record instead.
  static Json goodsEntry(Json record) { return {{"GoodType", 1}, {"GoodsIf", {{"GoodsIf", std::move(record)}}}}; }
  // Gives -1 when no countdown is set.
  int64_t vitCountdown() const { return Player->getData()->vitRefrCD.value_or(-1); }
  // A payload without the name the bus adds.
  static Json bare(Json payload) {
    // The payload is taken by value, so erasing the name leaves the recorded event as it was.
    if (payload.is_object()) payload.erase("name");
    return payload;
  }
  // Keeps the order of posting, so back() is the latest recount.
  std::vector<Json> markerPayloads() const {
    std::vector<Json> out;
    for (const auto& p : posted)
        if (p.name == ACTIVITY_MARKER_UPDATE) out.push_back(bare(p.payload));
    return out;
  }

  orv::test::ScriptedTcpPeer peer;
  // Two owners, so that setting or clearing the open screen does not touch the owner of the
  // network listeners.
  ActReplyOwner owner, screen;
  RecordingActivityViews views;
  std::vector<int> prompts;
  int64_t now = 0;
  int version = 0;
};

TEST_F(ActivityReplies, AClaimedHeroJoinsTheRosterOrItsShardsTheBag) {
  const auto& heroes = props::heroprop();
  ASSERT_FALSE(heroes.rows().empty());
  const props::HeroRow& fresh = heroes.rows().front();
  // The first claim has to meet a hero the player does not own; otherwise it would take the shard
  // path tested further down.
  ASSERT_FALSE(HeroM->isOwnHeroByID(fresh.ID));
  // With a screen set, the display is expected over the activity screen. Clearing it later leaves
  // the summon with nowhere to appear.
  ActivityM->setActivityViewUic(&screen);
  push("msgid_P_RCV_ACTIVITY_ENC_ACK",
       {{"ErrCode", 0},
        {"ActLst", Json::array({{{"ActType", 2}, {"IdxLst", Json::array({{{"Idx", 1}, {"Num", 1}}})}}})},
        {"EncLst", {{"EncNum", 1}, {"EncInfo", Json::array({heroEntry(fresh.ID, 0)})}}}});
  EXPECT_TRUE(HeroM->isOwnHeroByID(fresh.ID));
  ASSERT_NE(HeroM->getHeroById(fresh.ID), nullptr);
  EXPECT_EQ(views.shown, (std::vector<HeroShown>{{fresh.ID, false, ActivityShowOver::ActivityScreen}}));
  // The order matters: the gather sound comes before the summon sound.
  EXPECT_EQ(sounds(), (std::vector<std::string>{ActivityModel::kGatherSound, ActivityModel::kSummonSound}));

  // Owned now: the shards' new count goes to the bag, the display shows shards.
  ActivityM->setActivityViewUic(nullptr);
  const int chip = fresh.ClipItemID;
  // Without a real shard item the bag check below would prove nothing.
  ASSERT_GT(chip, 0);
  views.shown.clear();
  push("msgid_P_RCV_ACTIVITY_ENC_ACK",
       {{"ErrCode", 0},
        {"ActLst", Json::array({{{"ActType", 2}}})},
        {"EncLst", {{"EncNum", 1}, {"EncInfo", Json::array({heroEntry(fresh.ID, 1, Json::array({{{"ID", chip}, {"Num", 25}}}))})}}}});
  EXPECT_EQ(BagM->getNumById(chip), 25);
  // Neither the activity screen nor the main city is there: nothing is shown.
  EXPECT_TRUE(views.shown.empty());
}

TEST_F(ActivityReplies, ALottoDrawIsHeldBackForItsPanel) {
  push("msgid_P_RCV_ACTIVITY_ENC_ACK", {{"ErrCode", 0},
                                         {"ActLst", Json::array({{{"ActType", ActivityModel::kLottoType}}})},
                                         {"CurGold", 1200},
                                         {"EncLst", {{"EncNum", 1}, {"EncInfo", Json::array()}}}});
  // Still the starting balance. The 1200 waits in the manager together with the reward list, and
  // no sound is played either, so the result is not given away before the panel shows it.
  EXPECT_EQ(Player->getGold(), 50);
  EXPECT_EQ(ActivityM->getCurGold(), 1200);
  ASSERT_TRUE(ActivityM->getEncLst());
  EXPECT_EQ((*ActivityM->getEncLst())["EncNum"], 1);
  EXPECT_TRUE(sounds().empty());
  // The next claim clears what was held; its diamonds go to the player at once.
  push("msgid_P_RCV_ACTIVITY_ENC_ACK",
       {{"ErrCode", 0}, {"ActLst", Json::array({{{"ActType", 2}}})}, {"CurGold", 900}});
  EXPECT_FALSE(ActivityM->getEncLst());
  EXPECT_EQ(Player->getGold(), 900);
}

TEST_F(ActivityReplies, ANewEntryForgetsWhatTheLastOneHeld) {
  // Everything init is expected to clear is first given a value other than its default: the red
  // dot, the lotto index, the held diamonds and the held rewards. Otherwise the checks after init
  // would pass without it doing anything.
  table(Json::array({row(1, 4, 1, -kHourA, kDayA)}));
  ActivityM->updateOneActTypeData({{"ActType", 4}, {"Claimable", true}});
  // The getters return flags stored by the last recount, so new received data is followed by a
  // recount before they are read.
  ActivityM->doUpdateHasMarker();
  ASSERT_TRUE(ActivityM->getNeedMarker());
  ActivityM->setCurLottoIdx(4);
  push("msgid_P_RCV_ACTIVITY_ENC_ACK", {{"ErrCode", 0},
                                         {"ActLst", Json::array({{{"ActType", ActivityModel::kLottoType}}})},
                                         {"CurGold", 1200},
                                         {"EncLst", {{"EncNum", 0}, {"EncInfo", Json::array()}}}});
  ASSERT_TRUE(ActivityM->getEncLst());
  ActivityM->init(Json::object());
  EXPECT_FALSE(ActivityM->getNeedMarker());
  EXPECT_FALSE(ActivityM->getEncLst());
  EXPECT_EQ(ActivityM->getCurGold(), 0);
  // The lotto index goes back to 1, not to 0.
  EXPECT_EQ(ActivityM->getCurLottoIdx(), 1);
}

TEST_F(ActivityReplies, AnExchangeClaimPostsItsCountAfterTheRecount) {
  // This reply carries goods in two places: a single record in the top-level GoodsIf and a list in
  // EncLst. Both have to reach the bag, hence the two different items.
  push("msgid_P_RCV_ACTIVITY_ENC_ACK",
       {{"ErrCode", 0},
        {"ActLst", Json::array({{{"ActType", ActivityModel::kExchangeType}}})},
        {"GoodsIf", {{"ID", ERK_Item}, {"Param2", 16001}, {"CurValue", 3}}},
        {"EncLst", {{"EncNum", 1}, {"EncInfo", Json::array({goodsEntry({{"ID", ERK_Item}, {"Param2", 38001}, {"CurValue", 7}})})}}}});
  EXPECT_EQ(BagM->getNumById(16001), 3);
  EXPECT_EQ(BagM->getNumById(38001), 7);
  // The exchange event comes second, so its listeners already find the new flags.
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(ACTIVITY_MARKER_UPDATE), std::string(ACTIVITY_EXCHANGE_COUNT)}));
  posted.clear();
  // A later message for another type must not post the exchange count again; the earlier claim
  // leaves nothing behind.
  push("msgid_P_ACTIVITY_NTF", {{"ErrCode", 0}, {"ActLst", Json::array({{{"ActType", 2}}})}});
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(ACTIVITY_MARKER_UPDATE)}));
}

TEST_F(ActivityReplies, OneRewardRecordNeedsItsKindAndTotal) {
  struct Case {
    const char* what;
    Json record;
    bool applied;
  };
  const Case cases[] = {
      {"diamonds with Param2 0", {{"ID", ERK_Gold}, {"CurValue", 500}, {"Param2", 0}}, true},
      {"diamonds without Param2", {{"ID", ERK_Gold}, {"CurValue", 501}}, true},
      {"without a total", {{"ID", ERK_Gold}, {"Param2", 0}}, false},
      {"without a kind", {{"CurValue", 502}, {"Param2", 0}}, false},
      {"an item without its goods id", {{"ID", ERK_Item}, {"CurValue", 4}}, false},
      {"an item", {{"ID", ERK_Item}, {"CurValue", 4}, {"Param2", 38002}}, true},
      {"a total that is text", {{"ID", ERK_Gold}, {"CurValue", "503"}}, false},
  };
  for (const Case& c : cases) {
    // Names the failing row, since all the cases share the same assertion.
    SCOPED_TRACE(c.what);
    orv::test::LogCapture log;
    EXPECT_EQ(ActivityM->updataResBatByOne(c.record), c.applied);
  }
  // The last accepted diamonds record was 501. Seeing 502 or 503 here would mean that a refused
  // record was written all the same.
  EXPECT_EQ(Player->getGold(), 501);
  EXPECT_EQ(BagM->getNumById(38002), 4);

  // Stamina takes its countdown before its total.
  int64_t seen = -2;
  ObjNotificationM->addEventListener(PLAYER_UPDATA_VIT, [&](EventData*) { seen = vitCountdown(); }, "vit_probe");
  // Param2 depends on the kind: for stamina it is the countdown, for an item it is the goods id.
  EXPECT_TRUE(ActivityM->updataResBatByOne({{"ID", ERK_Vit}, {"CurValue", 80}, {"Param2", 300}}));
  EXPECT_EQ(Player->getData()->vit, 80);
  EXPECT_EQ(vitCountdown(), 300);
  // vitCountdown() gives -1 for a missing countdown, so -2 can only mean the listener never ran.
  // If it did run, the countdown had to be in place already.
  if (seen != -2) {
    EXPECT_EQ(seen, 300);
  }
}

TEST_F(ActivityReplies, AGrantedListLongerThanItsEntriesWalksTheShorter) {
  orv::test::LogCapture log;
  ActivityM->updateResBag({{"EncNum", 500},
                           {"EncInfo", Json::array({goodsEntry({{"ID", ERK_Gold}, {"CurValue", 70}}), nullptr,
                                                    goodsEntry({{"ID", ERK_Item}, {"Param2", 38003}, {"CurValue", 2}})})}});
  // The claimed 500 is far more than the three entries given. The walk ends with the list, skips
  // the null in the middle and still applies the third entry. The mismatch is logged.
  EXPECT_EQ(Player->getGold(), 70);
  EXPECT_EQ(BagM->getNumById(38003), 2);
  EXPECT_TRUE(log.contains("EncNum"));
  // EncNum below the list stops early.
  ActivityM->updateResBag({{"EncNum", 1},
                           {"EncInfo", Json::array({goodsEntry({{"ID", ERK_Gold}, {"CurValue", 71}}),
                                                    goodsEntry({{"ID", ERK_Gold}, {"CurValue", 72}})})}});
  // With EncNum 1 only the first entry counts. A balance of 72 would mean that the second was
  // applied too.
  EXPECT_EQ(Player->getGold(), 71);
}

TEST_F(ActivityReplies, VipAnswersReachTheirPanelRefusedOrNot) {
  push("msgid_P_VIP_ANSWER_ACK", {{"ErrCode", 0},
                                   {"ActLst", Json::array({{{"ActType", 18}, {"ActCond", {{"AnsNum", 3}}}}})},
                                   {"VipLvl", 3},
                                   {"VipExp", 60}});
  EXPECT_EQ(Player->getVipLvl(), 3);
  EXPECT_EQ(Player->getVipExp(), 60);
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted.back().name, ACTIVITY_VIP_REQBACK);
  // The panel gets just the error code, not the whole reply.
  EXPECT_EQ(bare(posted.back().payload), (Json{{"ErrCode", 0}}));
  // A refused answer changes nothing, gets no generic prompt, and still reaches the panel.
  posted.clear();
  peer.push("msgid_P_VIP_ANSWER_ACK",
            Json{{"ErrCode", 12}, {"ActLst", Json::array({{{"ActType", 18}}})}, {"VipLvl", 4}, {"VipExp", 90}}.dump());
  ASSERT_TRUE(until([&] { return !posted.empty(); }));
  // Exactly one event: a refused answer causes no recount.
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(bare(posted[0].payload), (Json{{"ErrCode", 12}}));
  EXPECT_EQ(Player->getVipLvl(), 3);
  EXPECT_EQ(Player->getVipExp(), 60);
  EXPECT_TRUE(prompts.empty());
  // A VIP level beyond the table is refused; the rest is taken.
  posted.clear();
  orv::test::LogCapture log;
  // One above the maximum is the first level out of range. The reply's other fields are still
  // applied, so one bad value does not discard the rest.
  push("msgid_P_ONEKEY_VIP_ANSWER_ACK", {{"ErrCode", 0}, {"VipLvl", luaDefine::MAX_VIP_LEVEL + 1}, {"VipExp", 99}, {"CurGold", 10}});
  EXPECT_EQ(Player->getVipLvl(), 3);
  EXPECT_EQ(Player->getVipExp(), 99);
  EXPECT_EQ(Player->getGold(), 10);
  // Here the panel's event comes before the recount, the reverse of the exchange claim.
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(ACTIVITY_VIPONEKEY_BACK), std::string(ACTIVITY_MARKER_UPDATE)}));
}

TEST_F(ActivityReplies, RefusedRepliesOtherThanTheAnswerRunNothing) {
  // Sent past the push helper because a refused claim causes neither a recount nor a recorded
  // event. The prompt is the only sign that it was read.
  peer.push("msgid_P_RCV_ACTIVITY_ENC_ACK", Json{{"ErrCode", 7}, {"CurGold", 999}}.dump());
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts, (std::vector<int>{7}));
  EXPECT_EQ(Player->getGold(), 50);
  EXPECT_TRUE(posted.empty());
}

TEST_F(ActivityReplies, LottoAndMoneyTreeRecordsAreBounded) {
  // (i * 7) % 10 runs through 0, 7, 4, 1, 8, 5, 2, 9, 6, 3. The ten times are therefore all
  // different and not in order of arrival, and exactly one record has the time 1000.
  for (int i = 0; i < 10; ++i)
    push("msgid_P_LOTTO_RECORD_NTF", {{"ErrCode", 0}, {"NewLotto", {{"GetGold", i}, {"GetTime", 1000 + (i * 7) % 10}}}});
  ASSERT_EQ(ActivityM->getLottoLst().size(), 10u);
  push("msgid_P_LOTTO_RECORD_NTF", {{"ErrCode", 0}, {"NewLotto", {{"GetGold", 99}, {"GetTime", 2000}}}});
  const Json& lotto = ActivityM->getLottoLst();
  ASSERT_EQ(lotto.size(), 10u);
  // The record with the smallest time (1000) went; the new one came last.
  for (const auto& rec : lotto) EXPECT_NE(rec["GetTime"], 1000);
  EXPECT_EQ(lotto.back()["GetGold"], 99);
  EXPECT_EQ(posted.back().name, EVT_LOTTOT_RESULT);
  // The event carries the record itself, without the reply's error code.
  EXPECT_EQ(bare(posted.back().payload), (Json{{"GetGold", 99}, {"GetTime", 2000}}));

  // All 205 go out without waiting in between; the loop below then counts one notice for each,
  // since dropping old records must not drop their notices.
  for (int i = 0; i < 205; ++i)
    peer.push("msgid_P_MTREE_ROCK_NTF", Json{{"ErrCode", 0}, {"MtreeRcd", {{"XNum", 2}, {"GetTime", 5000 + i}}}}.dump());
  ASSERT_TRUE(until([&] {
    size_t n = 0;
    for (const auto& p : posted) n += p.name == MTREE_SHARK_NOTICE;
    return n == 205;
  }));
  const Json& tree = ActivityM->getMTreeLst();
  // The times run from 5000 to 5204. The five oldest, 5000 to 5004, fall off the end and 200
  // remain. Unlike the lotto list, which adds at the back, this one has the newest in front.
  ASSERT_EQ(tree.size(), ActivityModel::kMaxMTreeRecords);
  EXPECT_EQ(tree.front()["GetTime"], 5204);  // newest first
  EXPECT_EQ(tree.back()["GetTime"], 5005);
}

TEST_F(ActivityReplies, HeroCardRepliesCallTheirCallbacksAndPostTheirEvents) {
  // Starts as null, so is_object() turns true only once the callback has run.
  Json prayed;
  ActivityM->doHeroCardPray(7, 1, [&](const Json& m) { prayed = m; });
  // The request has to reach the peer before its body can be compared.
  EXPECT_TRUE(until([&] { return !peer.framesNamed("msgid_P_HEROCARD_PRAY_REQ").empty(); }));
  EXPECT_EQ(Json::parse(peer.framesNamed("msgid_P_HEROCARD_PRAY_REQ").back().body), (Json{{"ActID", 7}, {"Idx", 1}}));
  peer.push("msgid_P_HEROCARD_PRAY_ACK", Json{{"ErrCode", 0}, {"CurGold", 40}, {"PrayNum", 2}}.dump());
  ASSERT_TRUE(until([&] { return prayed.is_object(); }));
  EXPECT_EQ(prayed["PrayNum"], 2);
  EXPECT_EQ(Player->getGold(), 40);

  bool collected = false;
  ActivityM->doHeroCardEncReq(7, 1, [&] { collected = true; });
  // The entries of EncInfo are bare records here, with no GoodsIf around them and no EncNum,
  // unlike the rewards of an ordinary claim.
  peer.push("msgid_P_RCV_HEROCARD_ENC_ACK",
            Json{{"ErrCode", 0},
                 {"ActInfo", {{"ActType", luaDefine::ACT_Extract_Hero}}},
                 {"EncLst", {{"EncInfo", Json::array({{{"ID", ERK_Item}, {"Param2", 38004}, {"CurValue", 6}}})}}}}
                .dump());
  ASSERT_TRUE(until([&] { return collected; }));
  EXPECT_EQ(BagM->getNumById(38004), 6);

  push("msgid_P_BUY_OPEN_HC_NUM_ACK", {{"ErrCode", 0}, {"CurGold", 30}, {"CurBuyOHCNum", 1}});
  // The push helper returns as soon as one event is in, and this reply posts two. `posted` was not
  // cleared in this test, so positions 0 and 1 count from its start.
  ASSERT_TRUE(until([&] { return posted.size() >= 2; }));
  EXPECT_EQ(Player->getGold(), 30);
  EXPECT_EQ(posted[0].name, ACTIVITY_MARKER_UPDATE);
  EXPECT_EQ(posted[1].name, EVT_BUY_OPEN_HC_NUM);
  EXPECT_EQ(posted[1].payload["data"]["CurBuyOHCNum"], 1);
}

TEST_F(ActivityReplies, TheVipBagReplyCanBeRegisteredAgain) {
  // Another owner takes the message over; the refresh gives it back.
  ActReplyOwner other;
  // The empty handler would swallow the reply. If the refresh did not take the message back, the
  // push below would run out of time and the checks would find nothing.
  NetworkM->registerMsg(MsgID::msgid_P_BUY_VIPBAG_ACK, [](int32_t, uint32_t, int32_t, MsgData&) {}, &other);
  ActivityM->refreshRegisterMsg();
  push("msgid_P_BUY_VIPBAG_ACK", {{"ErrCode", 0},
                                   {"VipBagLst", Json::array({{{"VipLvl", 1}}})},
                                   {"CurGold", 20},
                                   {"EncLst", {{"EncInfo", Json::array({{{"ID", ERK_Item}, {"Param2", 38005}, {"CurValue", 1}}})}}}});
  // The list goes to the VIP manager, while the diamonds and goods take the usual way to the
  // player and the bag.
  EXPECT_EQ(vipM->getVipBagLst(), (Json::array({{{"VipLvl", 1}}})));
  EXPECT_EQ(Player->getGold(), 20);
  EXPECT_EQ(BagM->getNumById(38005), 1);
}

// ---- red dots, day change, counts, queries ----

TEST_F(ActivityReplies, RedDotsCountByTypeSet) {
  table(Json::array({row(1, 24, 1, -kHourA, kDayA), row(2, 27, 1, -kHourA, kDayA), row(3, 4, 1, -kHourA, kDayA)}));
  struct Case {
    int type;
    bool ordinary, reward;
  };
  // Type 24 raises neither flag even when claimable, 27 only the reward flag and 4 only the
  // ordinary one.
  for (const Case c : {Case{24, false, false}, Case{27, false, true}, Case{4, true, false}}) {
    SCOPED_TRACE(c.type);
    // Sets all three types on each pass, so the type from the previous case is switched off again.
    for (int t : {24, 27, 4}) ActivityM->updateOneActTypeData({{"ActType", t}, {"Claimable", t == c.type}});
    posted.clear();
    ActivityM->doUpdateHasMarker();
    EXPECT_EQ(ActivityM->getNeedMarker(), c.ordinary);
    EXPECT_EQ(ActivityM->getNeedMarkerByReward(), c.reward);
    // One recount posts exactly one update, with both flags in it.
    EXPECT_EQ(markerPayloads(), (std::vector<Json>{{{"needMarker", c.ordinary}, {"needMarkerByReward", c.reward}}}));
  }
  // Without objects both flags are off.
  table(Json::array());
  EXPECT_FALSE(ActivityM->getNeedMarker());
  EXPECT_FALSE(ActivityM->getNeedMarkerByReward());
}

TEST_F(ActivityReplies, TheRecountListenersWatchTheirEventsAndOnlyAVipRise) {
  const int before = ActivityM->markerUpdates();
  // These events are handled inside postEvent, so the counter can be read straight away without
  // pumping.
  ObjNotificationM->postEvent(PLAYER_LEVEL_UP);
  ObjNotificationM->postEvent(TOWER_HBOXNUM_UPDATE);
  EXPECT_EQ(ActivityM->markerUpdates(), before + 2);
  // Neither of these two counts: the first names the VIP level but adds 0, the second adds 5 but
  // to the diamonds.
  ObjNotificationM->postEvent(PLAYER_DATA_UPDATE, EventData{{"vipLvl", 3}, {"addedNum", 0}});
  ObjNotificationM->postEvent(PLAYER_DATA_UPDATE, EventData{{"gold", 3}, {"addedNum", 5}});
  EXPECT_EQ(ActivityM->markerUpdates(), before + 2);
  ObjNotificationM->postEvent(PLAYER_DATA_UPDATE, EventData{{"vipLvl", 3}, {"addedNum", 1}});
  EXPECT_EQ(ActivityM->markerUpdates(), before + 3);
  // A second registration adds no second listener.
  ActivityM->addUpdateEvent();
  ObjNotificationM->postEvent(PLAYER_LEVEL_UP);
  // One more, not two: a doubled listener would show as before + 5.
  EXPECT_EQ(ActivityM->markerUpdates(), before + 4);
}

TEST_F(ActivityReplies, ADayChangeDuringAFetchIsAppliedOnce) {
  table(Json::array({row(1, 22, 1, -kHourA, kDayA), row(2, 2, 1, -kHourA, kDayA)}));
  // Three login days so far, with the last login and the last refresh both at `now`. The day
  // change has to turn the 3 into 4 and reset the refresh time.
  ActivityM->updateOneActTypeData({{"ActType", 22}, {"ActCond", {{"LastLT", now}, {"LJDays", 3}, {"LstrefrT", now}}}});
  auto* probe = dynamic_cast<ProbeActivity*>(ActivityM->getDataObjByActivityType(2));
  ASSERT_NE(probe, nullptr);
  posted.clear();
  // The same version and no rows: the reply confirms the table already held, so the probe object
  // stays valid for the checks below.
  peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
              Json{{"ErrCode", 0}, {"SerVerNum", version}}.dump());
  // With a table present the day change asks the server first and stays pending meanwhile. The
  // next recount, whatever its cause, applies it and clears the pending mark.
  ActivityM->passToday();
  EXPECT_TRUE(ActivityM->isPassTodayPending());
  // An event's recount before the reply applies the day change.
  ObjNotificationM->postEvent(PLAYER_LEVEL_UP);
  EXPECT_FALSE(ActivityM->isPassTodayPending());
  EXPECT_EQ(probe->dayChanges, 1);
  // Pumping on until further recounts are in gives the day change a chance to be applied twice.
  // The count has to stay at 1.
  ASSERT_TRUE(until([&] { return markerPayloads().size() >= 3; }));
  EXPECT_EQ(probe->dayChanges, 1);
  const Json& cond = (*ActivityM->getDataObjByActivityType(22)->receivedData())["ActCond"];
  EXPECT_EQ(cond["LJDays"], 4);
  EXPECT_EQ(cond["LstrefrT"], 0);
  // Four login days make rows claimable: the ordinary dot.
  EXPECT_EQ(markerPayloads().back(), (Json{{"needMarker", true}, {"needMarkerByReward", false}, {"updateType", "passToday"}}));
}

TEST_F(ActivityReplies, ADayChangeBeforeTheTableRecountsAtOnce) {
  ActivityM->passToday();
  EXPECT_FALSE(ActivityM->isPassTodayPending());
  // There is nothing to refresh without a table, so no request is sent and no day change is left
  // pending.
  EXPECT_TRUE(peer.framesNamed("msgid_P_GET_ACT_PROP_REQ").empty());
  EXPECT_EQ(markerPayloads().back()["updateType"], "passToday");
}

TEST_F(ActivityReplies, TheGroupBuyCountBelongsToItsRun) {
  table(Json::array({row(1, 47, 1, -kHourA, kDayA)}));
  // ActStartT equals the start of the row above, which ties the 120 players to this run.
  push("msgid_P_GROUPBUY_AP_NTF", {{"ErrCode", 0}, {"RecPNum", 120}, {"ActStartT", now - kHourA}});
  EXPECT_EQ(ActivityM->getRecPNum(), 120);
  // A new run starts: the count of the old one is dropped until a notification.
  table(Json::array({row(2, 47, 1, -60, kDayA)}));
  EXPECT_EQ(ActivityM->getRecPNum(), 0);
  // The record is kept but now belongs to the new run, whose start is 60 seconds ago, with its
  // count at 0.
  EXPECT_EQ(ActivityM->groupBuyRec()->ActStartT, now - 60);
  push("msgid_P_LVL_FUND_NUM_NTF", {{"ErrCode", 0}, {"BuyLFPNum", 33}});
  EXPECT_EQ(ActivityM->getCBuyLFPNum(), 33);
}

TEST_F(ActivityReplies, TheEscortDoubleFollowsItsWindowsInTheServersZone) {
  // Builds the hour through the server clock's own conversion, so the windows do not depend on the
  // zone of the machine running the test.
  auto at = [](int h, int m) { return TimeEventM->time(2026, 1, 1, h, m, 0); };
  // Made once, before the clock is moved, and with a span of days around its start, so only the
  // daily windows decide the result.
  Json escort = row(1, luaDefine::ACT_Escort_Double, 1, -kDayA, 3 * kDayA);
  escort["ET2_Start"] = at(12, 0);
  escort["ET2_End"] = at(14, 0);
  escort["ET3_Start"] = at(20, 0);
  escort["ET3_End"] = at(22, 0);
  struct Case {
    int h;
    bool on;
    int64_t left;
  };
  // At 13:00 the window from 12:00 to 14:00 has 3600 seconds left; 15:00 lies between the windows;
  // 21:00 has 3600 left until 22:00. The end itself still counts: at 22:00 the double is on with 0
  // left.
  for (const Case c : {Case{13, true, 3600}, Case{15, false, 0}, Case{21, true, 3600}, Case{22, true, 0}}) {
    SCOPED_TRACE(c.h);
    TimeEventM->syncSevTime(at(c.h, 0));
    // The clock has just been moved, so `now` is taken again before any row is built from it.
    now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    table(Json::array({escort}));
    EXPECT_EQ(ActivityM->checkEscortDoubleIsActive(), (std::pair<bool, int64_t>{c.on, c.left}));
  }
  // Without windows: on while it runs, to the activity's end.
  TimeEventM->syncSevTime(at(13, 0));
  now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
  table(Json::array({row(2, luaDefine::ACT_Escort_Double, 1, -kHourA, 500)}));
  // Without windows the time left is measured to EndTime, which row() put 500 seconds ahead.
  EXPECT_EQ(ActivityM->checkEscortDoubleIsActive(), (std::pair<bool, int64_t>{true, 500}));
  table(Json::array());
  EXPECT_EQ(ActivityM->checkEscortDoubleIsActive(), (std::pair<bool, int64_t>{false, 0}));
}

TEST_F(ActivityReplies, QueriesReadTheRunningObjects) {
  Json leiji = row(3, 23, 1, -kHourA, kDayA);
  // The icon is a Lua table written as text. Type 23 counts as a hero offer only with it; the end
  // of this test removes it and expects the query to say no.
  leiji["IconShow"] = "{ID = 12, Param1 = 1, Param2 = 5}";
  table(Json::array({row(1, 10, 1, -kHourA, kDayA), row(2, 9, 1, kHourA, kDayA), leiji, row(4, 50, 1, -kHourA, kDayA),
                     row(5, 27, 1, kHourA, kDayA)}));
  EXPECT_TRUE(ActivityM->checkNormalInsDoubleIsActive());
  EXPECT_FALSE(ActivityM->checkHeroInsDoubleIsActive());  // about to start is not on
  EXPECT_TRUE(ActivityM->checkLeiJiRechargeIsActive().first);
  EXPECT_NE(ActivityM->checkLeiJiRechargeIsActive().second, nullptr);
  EXPECT_TRUE(ActivityM->checkHasRechargeActivity());
  EXPECT_TRUE(ActivityM->checkHasDiscountActivity());
  EXPECT_TRUE(ActivityM->checkHasRewardAct());  // about to start counts here
  EXPECT_FALSE(ActivityM->checkHeroCardIsActive().first);
  EXPECT_EQ(ActivityM->checkHeroCardIsActive().second, nullptr);
  // Types 33 and 34 are not in the table above, so this answer depends on the type number alone.
  EXPECT_EQ(ActivityM->checkActShowTypeByActivityType(33), "reward");
  EXPECT_EQ(ActivityM->checkActShowTypeByActivityType(34), "normal");
  EXPECT_FALSE(ActivityM->checkDmdTenDcntIsActive().first);
  // These two queries also go by the type number: most of the types listed here have no row in the
  // table.
  for (int t : {4, 23, 34, 47, 48, 49, 60}) EXPECT_TRUE(ActivityM->checkIsRechargeActivity(t)) << t;
  for (int t : {50, 51, 52, 59}) EXPECT_TRUE(ActivityM->checkIsDiscountActivity(t)) << t;
  EXPECT_FALSE(ActivityM->checkIsRechargeActivity(24));
  EXPECT_FALSE(ActivityM->checkIsDiscountActivity(53));
  // Without its icon the recharge total is no hero offer.
  leiji.erase("IconShow");
  table(Json::array({leiji}));
  EXPECT_FALSE(ActivityM->checkLeiJiRechargeIsActive().first);
}

TEST_F(ActivityReplies, TheDiscountQueriesGiveTheRunningFactorOrNone) {
  Json ten = row(1, luaDefine::ACT_DmdTenCNum_Dcnt, 1, -kHourA, kDayA);
  // The factor is read from Target_P5. The black shop row leaves it out on purpose, to tell
  // "running without a factor" from "not running".
  ten["Target_P5"] = 0.8;
  Json black = row(2, luaDefine::ACT_BlackShop_Dcnt, 1, -kHourA, kDayA);  // no factor on its row
  table(Json::array({ten, black, row(3, 21, 1, -kHourA, kDayA), row(4, 45, 1, -kHourA, kDayA),
                     row(5, 50, 1, -kHourA, kDayA), row(6, 8, 1, -kHourA, kDayA)}));
  EXPECT_EQ(ActivityM->checkDmdTenDcntIsActive(), (std::pair<bool, std::optional<double>>{true, 0.8}));
  // Running without a factor: the shop keeps its own price.
  EXPECT_EQ(ActivityM->checkBlackShopDcntIsActive(), (std::pair<bool, std::optional<double>>{true, std::nullopt}));
  // Each selling type gets its own kind from the type table.
  EXPECT_NE(dynamic_cast<const ActivityObjExchangeVit*>(ActivityM->getDataObjByActivityType(21)), nullptr);
  EXPECT_NE(dynamic_cast<const ActivityObjVipBag*>(ActivityM->getDataObjByActivityType(45)), nullptr);
  EXPECT_NE(dynamic_cast<const ActivityObjDiscountSale*>(ActivityM->getDataObjByActivityType(50)), nullptr);
  EXPECT_NE(dynamic_cast<const ActivityObjExchange*>(ActivityM->getDataObjByActivityType(8)), nullptr);
  // A factor that has not started yet is no discount.
  ten["StartTime"] = now + kHourA;
  table(Json::array({ten}));
  EXPECT_FALSE(ActivityM->checkDmdTenDcntIsActive().first);
}

TEST_F(ActivityReplies, TheLevelFundAndItsShareCountAsOne) {
  Json fund1 = row(1, 25, 1, -kHourA, kDayA), fund2 = row(1, 25, 2, -kHourA, kDayA), share = row(2, 46, 1, -kHourA, kDayA);
  // The player is at level 20, so of the fund's two rows the one for level 10 is reached and the
  // one for level 30 is not. The share asks for 5 buyers.
  fund1["Target_P1"] = 10;
  fund2["Target_P1"] = 30;
  share["Target_P1"] = 5;
  table(Json::array({fund1, fund2, share}));
  // With 12 buyers the share's target of 5 is already met, so whatever still locks it comes from
  // the player not having bought the fund.
  ActivityM->setCBuyLFPNum(12);
  auto* fund = dynamic_cast<ActivityObjLevelFund*>(ActivityM->getDataObjByActivityType(25));
  auto* companion = dynamic_cast<ActivityObjLevelFundShare*>(ActivityM->getDataObjByActivityType(46));
  ASSERT_NE(fund, nullptr);
  ASSERT_NE(companion, nullptr);
  auto states = [](const ActivityObjBase* o) {
    std::vector<int> out;
    for (const auto& r : o->getData()) out.push_back(o->getCanReceiveTypeByIdx(r.Idx));
    return out;
  };
  // Not bought: VIP 2 cannot buy it, no dot; the share is locked for a non-buyer.
  EXPECT_FALSE(ActivityM->getNeedMarker());
  // The states read here: 4 for a row that cannot be claimed yet, 3 for one that can, 0 for the
  // share while the fund is not bought.
  EXPECT_EQ(states(fund), (std::vector<int>{4, 4}));
  EXPECT_EQ(states(companion), (std::vector<int>{0}));
  // Exactly the required VIP level and price, so the limits themselves count as enough.
  Player->setVipLvl(fund->needVipLvl());
  Player->setGold(fund->nedGoldNum());
  ActivityM->doUpdateHasMarker();
  EXPECT_TRUE(ActivityM->getNeedMarker());  // an affordable fund
  // One level below with the diamonds unchanged: the VIP level alone takes the dot away.
  Player->setVipLvl(fund->needVipLvl() - 1);
  ActivityM->doUpdateHasMarker();
  EXPECT_FALSE(ActivityM->getNeedMarker());

  // Bought: the level rows open and the share with them.
  push("msgid_P_BUY_LVL_FUND_ACK", {{"ErrCode", 0}, {"ActLst", Json::array({{{"ActType", 25}, {"ActCond", {{"FoundBuyT", now}}}}})}, {"CurGold", 0}});
  EXPECT_TRUE(companion->getActive());
  // Once bought, level 20 opens the row for 10 but not the one for 30. The reply also sets the
  // diamonds to 0, so the dot now comes from claimable rows and not from an affordable fund.
  EXPECT_EQ(states(fund), (std::vector<int>{3, 4}));
  EXPECT_EQ(states(companion), (std::vector<int>{3}));
  EXPECT_TRUE(ActivityM->getNeedMarker());
  // The fund's own rows all claimed: the share's claimable row keeps the dot and the fund listed.
  ActivityM->updateOneActTypeData({{"ActType", 25}, {"IdxLst", Json::array({{{"Idx", 1}}, {{"Idx", 2}}})}, {"ActCond", {{"FoundBuyT", now}}}});
  ActivityM->doUpdateHasMarker();
  EXPECT_TRUE(ActivityM->getNeedMarker());
  // Both of the fund's rows are claimed, yet it does not count as finished while the share has a
  // row to collect. Otherwise the fund would leave the list and that reward with it.
  EXPECT_FALSE(fund->checkActivityHasAllReceived());
}

TEST_F(ActivityReplies, GroupBuysCountPlayersAndUnionDiamonds) {
  Json all = row(1, 47, 1, -kHourA, kDayA), guild = row(2, 48, 1, -kHourA, kDayA);
  all["Target_P1"] = 120;
  guild["Target_P1"] = 0;
  table(Json::array({all, guild}));
  // The second argument is the start of the run and matches the row's. 119 of 120 is not enough,
  // and reaching 120 exactly is.
  ActivityM->setRecPNum(119, now - kHourA);
  EXPECT_FALSE(ActivityM->getDataObjByActivityType(47)->checkCanReceived());
  ActivityM->setRecPNum(120, now - kHourA);
  EXPECT_TRUE(ActivityM->getDataObjByActivityType(47)->checkCanReceived());
  // Without a union record the union's diamonds read 0; a target of 0 is reached.
  EXPECT_TRUE(ActivityM->getDataObjByActivityType(48)->checkCanReceived());
}

TEST_F(ActivityReplies, TheShuffleIsAPermutationSeededByTheClock) {
  std::vector<int> a(20);
  std::iota(a.begin(), a.end(), 1);
  std::vector<int> b = a, sorted = a;
  // Both copies start equal and are shuffled one right after the other. The order comes from the
  // clock in seconds, so they match as long as no second passes in between.
  ActivityM->disorderArr(a);
  ActivityM->disorderArr(b);
  EXPECT_EQ(a, b);  // the same second, the same order
  // Twenty elements make an unchanged order practically impossible, with a chance of one in 20!.
  EXPECT_NE(a, sorted);
  std::vector<int> c = a;
  std::sort(c.begin(), c.end());
  // Sorting gives back 1 to 20, so the shuffle neither lost nor doubled a value.
  EXPECT_EQ(c, sorted);
}

}  // namespace
}  // namespace orv::app::models_test
