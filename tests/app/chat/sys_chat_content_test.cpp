// The system broadcasts' sentences: a record of every kind in both
// languages against the kind's template pieces, who a line concerns, the
// replay behind it, the values shown in words, and hostile records.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/config/BuildConfig.h"
#include "app/models/GameModels.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/chat/SysChatContent.h"
#include "app/models/sky/skyM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/props/syschatprop.h"
#include "app/session/SessionFixture.h"
#include "app/tools/DeviceBridge.h"
#include "platform/Device.h"
#include "platform/PhoneBridge.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

using nlohmann::json;
using Color = SysChatContent::Color;

// The player is the winner in the shared duel record, so duel lines built from it concern the
// player unless a test changes the ids.
constexpr int64_t kSysChatOwnId = 1001;
constexpr int64_t kSysChatNow = 1767225600;

// A record of every kind, with the values its sentence names.
json sysChatRecordOf(int type) {
  const json duel{{"WinNi", "Aster"}, {"WinID", kSysChatOwnId}, {"LoseNi", "Rook"}, {"LoseID", 9001}};
  // Takes the base by value, so the shared duel and who records stay as they are. A key present in
  // both takes the value from the second.
  auto with = [](json base, json more) {
    base.update(more);
    return base;
  };
  const json who{{"Nickname", "Vale"}, {"PID", 9002}};
  switch (type) {
    // Kinds with the same fields share a case. They still differ in their sentence and in their
    // replay data, as the replay test shows for 1 and 27.
    case 1: case 27: return with(duel, {{"WinRank", 3}});
    case 2: case 3: case 28: case 29: return with(duel, {{"WinNum", 12}});
    case 4: return with(who, {{"HeroID", 40}});
    case 5: return with(who, {{"Score", 1500}});
    case 6: return with(who, {{"EscortT", 1200}});
    case 7: case 8: return with(duel, {{"RobCoin", 5000}, {"RobGold", 20}});
    case 9: return with(who, {{"VipLvl", 12}});
    case 10: return with(who, {{"AchieveID", 10}});
    case 11: case 20: case 25: return who;
    case 12: return {{"WinNi", "Aster"}, {"WinID", kSysChatOwnId}};
    case 13: return {{"GdNi", "Vale"}, {"GdPID", 9002}, {"GdCoin", 800}, {"GbGold", 9}};
    case 14: return {{"Content", "Servers restart at 04:00"}, {"Type", 1}};
    case 15: return {{"EscortKind", 5}, {"RobNi", "Rook"}, {"RobID", 9001}, {"MagicStone", 30}};
    case 16: return {{"EscortKind", 2}, {"MagicStone", 30}};
    case 17: return with(who, {{"SealNum", 7}});
    case 18: return with(who, {{"GemID", 20001}});
    case 19: return with(who, {{"HeroID", 1}, {"ArtifactLvl", 60}});
    // The bar value is a fraction, not a percentage: 0.125 is expected in the sentence as
    // "12.50%".
    case 21: return with(who, {{"LJDmg", 123456}, {"LJBarValue", 0.125}});
    case 22: case 23: return {{"LeftBarV", 0.5}};
    case 24: return with(who, {{"LJDmg", 99}, {"Rank", 2}});
    case 26: return with(who, {{"HeroID", 40}, {"Star", 7}});
    case 30: return with(duel, {{"WinRank", 3}, {"WinZID", 2}, {"LoseZID", 5}});
    // A kind without a case gets an empty object, so a new kind needs its fields added here before
    // the loop over all kinds can check its sentence properly.
    default: return json::object();
  }
}

// Joins the runs without separators, so a search can span two runs. Colours and links are lost and
// have to be checked on the runs themselves.
std::string sysChatJoined(const SysChatResult& r) {
  std::string s;
  for (const auto& run : r.runs) s += run.str;
  return s;
}

// Sets up what some sentences take from the client's own state and not from the record: the
// player's id, the clock, the owned heroes and the boss level.
class SysChatContentTest : public session_test::SessionFixture {
 protected:
  SysChatContentTest() : models(std::make_unique<GameModels>(addScreenModels)) {
    Player->init(json{{"ID", kSysChatOwnId}, {"Nickname", "Aster"}, {"Lvl", 30}});
    TimeEventM->syncSevTime(kSysChatNow);
    // Hero 1 is the only hero added. Kind 19 names the hero and its artifact only for an owned
    // hero, so tests use id 1 for the full sentence and id 2 for the shortened one.
    HeroM->addHero(json{{"ID", 1}, {"Color", 10}, {"Star", 1}, {"Lvl", 10}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
    WBPubData boss;
    // The kill line's rewards follow from this level, so changing it changes the coins and
    // diamonds expected below.
    boss.BossLvl = 10;
    WorldBossM->setBossData(boss);
  }
  ~SysChatContentTest() override { models.reset(); }
  // For records that must give a result. It uses EXPECT because ASSERT cannot return from a
  // function with a value; after a failure the caller gets an empty result and goes on.
  SysChatResult build(int type, const json& rec) {
    auto r = SysChatContent().getSysChatContent({type, rec});
    EXPECT_TRUE(r) << type;
    return r ? *r : SysChatResult{};
  }
  // Finds the first run that holds the whole text; a text split over two runs is not found. The
  // pointer leads into r, so with a temporary result it may be used only within the same
  // expression.
  static const ChatTextRun* runWith(const SysChatResult& r, std::string_view text) {
    for (const auto& run : r.runs)
      if (run.str.find(text) != std::string::npos) return &run;
    return nullptr;
  }
  std::unique_ptr<GameModels> models;
};

TEST_F(SysChatContentTest, EveryKindBuildsItsSentenceInBothLanguagesAlongTheTemplatePieces) {
  for (const char* lang : {"cn", "en"}) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = lang;
    // The scope lasts for one pass of the language loop, so the second language does not build on
    // the first.
    ScopedBuildConfig scoped(c);
    for (int type = 1; type <= 30; ++type) {
      SCOPED_TRACE(std::string(lang) + " kind " + std::to_string(type));
      const SysChatResult r = build(type, sysChatRecordOf(type));
      const std::string text = sysChatJoined(r);
      ASSERT_FALSE(r.runs.empty());
      // The fixed texts of the sentence are the row's pieces, in their order.
      const props::SysChatRow* row = props::syschatprop().getProp(type);
      ASSERT_TRUE(row);
      // Marks where the search for the next piece begins. Each piece must come after the end of
      // the one before, so swapped pieces fail, while names and numbers may stand between them.
      size_t at = 0;
      for (const auto& piece : (std::string(lang) == "cn" ? row->Content : row->Content_EN).pieces) {
        // An empty piece would be found at any place and prove nothing.
        if (piece.empty()) continue;
        const size_t found = text.find(piece, at);
        ASSERT_NE(found, std::string::npos) << "piece \"" << piece << "\" in \"" << text << "\"";
        at = found + piece.size();
      }
      // Names are green links to their ids; the rest is never underlined.
      for (const auto& run : r.runs) {
        // Checks both directions: a run with an id must be underlined, and a run without one must
        // not be.
        EXPECT_EQ(run.underline, run.playerID.has_value()) << run.str;
        if (run.underline) {
          EXPECT_EQ(run.color, SysChatContent::kGreen) << run.str;
        }
      }
    }
  }
}

TEST_F(SysChatContentTest, TheTableListsTheThirtyKindsInOrder) {
  const auto& t = props::syschatprop();
  EXPECT_EQ(t.getProp(0), nullptr);
  EXPECT_EQ(t.getProp(31), nullptr);
  // Both rows are dereferenced on the next line, so a missing one has to stop the test here.
  ASSERT_TRUE(t.getProp(22) && t.getProp(23));
  EXPECT_EQ(t.getProp(22)->Title, t.getProp(23)->Title);
  EXPECT_TRUE(props::checkSysChatRows(t, "syschatprop").empty());
}

TEST_F(SysChatContentTest, ALineConcernsTheWinnerAndTheLoserButNotAThirdPlayer) {
  // Here the player is the loser, the opposite of the shared duel record. Changing LoseID to 9003
  // then leaves neither side with the player's id.
  const json seenByLoser{{"WinNi", "Rook"}, {"WinID", 9001}, {"LoseNi", "Aster"}, {"LoseID", kSysChatOwnId}, {"WinRank", 1}};
  EXPECT_TRUE(build(1, seenByLoser).notify);
  json third = seenByLoser;
  third["LoseID"] = 9003;
  EXPECT_FALSE(build(1, third).notify);
  // An id sent as text names nobody: no link, and it concerns nobody.
  third["LoseID"] = std::to_string(kSysChatOwnId);
  const SysChatResult r = build(1, third);
  EXPECT_FALSE(r.notify);
  ASSERT_TRUE(runWith(r, "Aster"));
  EXPECT_FALSE(runWith(r, "Aster")->playerID);
  // Kind 15 concerns the player although its record holds no id of the player's, only the
  // robber's. Kind 11 names just another player and concerns nobody.
  EXPECT_TRUE(build(15, sysChatRecordOf(15)).notify);
  EXPECT_FALSE(build(11, sysChatRecordOf(11)).notify);
}

TEST_F(SysChatContentTest, ValuesShownInWords) {
  BuildConfig c;
  c.ORVANE_LANGUAGE = "cn";
  ScopedBuildConfig scoped(c);
  // Minutes are rounded down: 1799 seconds are 29 minutes and 59 seconds, and the sentence says
  // 29.
  EXPECT_NE(sysChatJoined(build(6, {{"Nickname", "V"}, {"PID", 2}, {"EscortT", 1799}})).find("只有29分钟"), std::string::npos);
  EXPECT_TRUE(runWith(build(21, sysChatRecordOf(21)), "12.50%"));
  // The value is sent as the integer 1 here, so whole numbers must be accepted as well as
  // fractions.
  EXPECT_TRUE(runWith(build(22, {{"LeftBarV", 1}}), "100.00%"));
  EXPECT_EQ(SysChatContent::percentText(0.4567), "45.67%");
  EXPECT_EQ(SysChatContent::percentText(0), "0.00%");
  struct Tier {
    int score;
    const char* name;
    Color color;
  } tiers[] = {{1449, "白银", {205, 205, 205}}, {1450, "黄金", {255, 240, 0}}, {5000, "钻石", {0, 235, 255}},
               {0, "青铜", {255, 138, 4}}};
  for (const auto& t : tiers) {
    SCOPED_TRACE(t.score);
    const SysChatResult r = build(5, {{"Nickname", "V"}, {"PID", 2}, {"Score", t.score}});
    ASSERT_TRUE(runWith(r, t.name));
    EXPECT_EQ(runWith(r, t.name)->color, t.color);
  }
  // The artifact's name by level: 60 and 90 have their own colours.
  const std::string artifact = "裂空战刃";
  for (auto [lvl, color] : {std::pair{30, SysChatContent::kCyan}, {45, SysChatContent::kCyan},
                            {60, Color{255, 0, 255}}, {90, Color{255, 150, 0}}}) {
    const SysChatResult r = build(19, {{"Nickname", "V"}, {"PID", 2}, {"HeroID", 1}, {"ArtifactLvl", lvl}});
    ASSERT_TRUE(runWith(r, artifact)) << sysChatJoined(r);
    EXPECT_EQ(runWith(r, artifact)->color, color) << lvl;
  }
  // A hero the player does not own leaves its hero and artifact runs out.
  const std::string unowned = sysChatJoined(build(19, {{"Nickname", "V"}, {"PID", 2}, {"HeroID", 2}, {"ArtifactLvl", 30}}));
  EXPECT_EQ(unowned.find("圣光使者"), std::string::npos);
  EXPECT_NE(unowned.find("的英雄，成功掌控了30级的，"), std::string::npos) << unowned;
  // The rare hero's colour by its rarity; the stage names of the awakening.
  EXPECT_EQ(runWith(build(4, {{"Nickname", "V"}, {"PID", 2}, {"HeroID", 40}}), "星 ")->color, SysChatContent::kRed);
  EXPECT_TRUE(runWith(build(26, sysChatRecordOf(26)), "觉醒二阶"));
  // The boss's rewards of its level: (55 + 9 x 5) x 10000 coins, 245 diamonds.
  const std::string kill = sysChatJoined(build(25, sysChatRecordOf(25)));
  EXPECT_NE(kill.find("  金币*1000000  钻石*245"), std::string::npos) << kill;
}

TEST_F(SysChatContentTest, TheReplayBehindALine) {
  json rec = sysChatRecordOf(1);
  // For kind 1 the index passes unchanged into logIdx, and the winner's id becomes chlPlayerID.
  rec["BLIdx"] = 1767200000;
  SysChatResult r = build(1, rec);
  ASSERT_TRUE(r.mvInfo);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(*r.mvInfo, (json{{"chlPlayerID", kSysChatOwnId}, {"logIdx", 1767200000}, {"pvpType", EPVP_Arean}}));
  rec = sysChatRecordOf(27);
  // Kind 27 uses the index differently: it becomes BSID inside extra, together with the winner's
  // id as EnemyID, while logIdx takes the current time.
  rec["BLIdx"] = 445;
  r = build(27, rec);
  ASSERT_TRUE(r.mvInfo);
  EXPECT_EQ((*r.mvInfo)["extra"], (json{{"BSID", 445}, {"EnemyID", kSysChatOwnId}, {"type", "wushuang"}}));
  EXPECT_EQ((*r.mvInfo)["logIdx"], TimeEventM->getTimes());
  EXPECT_EQ((*r.mvInfo)["pvpType"], EPVP_AreanOnly);
  EXPECT_TRUE(r.notify);
  // The player is still the winner in this record; the living flag alone is enough to silence the
  // line.
  wushuangM->setIsLiving(true);
  EXPECT_FALSE(build(27, rec).notify);
  // A replay index outside its bounds gives no link.
  orv::test::LogCapture logs;
  rec["BLIdx"] = -1;
  // Only the link is lost. The line itself is still built, or build() would report a failure.
  EXPECT_FALSE(build(27, rec).mvInfo);
  EXPECT_TRUE(logs.contains("BLIdx"));
}

TEST_F(SysChatContentTest, ASkyLineConcernsThePlayerWhenItsWinnerIsOfThePlayersZoneAndTheLoserNot) {
  BuildConfig c;
  c.ORVANE_LANGUAGE = "cn";
  ScopedBuildConfig scoped(c);
  // The shared record has the winner in zone 2 and the loser in zone 5, so with zone 2 the first
  // build meets both conditions. The changes below break them one at a time.
  skyM->setZoneID(2);
  json rec = sysChatRecordOf(30);
  SysChatResult r = build(30, rec);
  EXPECT_TRUE(r.sky);
  EXPECT_TRUE(r.notify);
  EXPECT_TRUE(runWith(r, "5区"));
  rec["WinZID"] = 4;
  EXPECT_FALSE(build(30, rec).notify);
  rec["WinZID"] = 2;
  rec["LoseZID"] = 2;
  EXPECT_FALSE(build(30, rec).notify);
  EXPECT_FALSE(build(1, sysChatRecordOf(1)).sky);
}

TEST_F(SysChatContentTest, ASkyLinesZonesComeFromTheLoginAndShowTheirNumbersAsTheBuildCountsThem) {
  BuildConfig c;
  c.ORVANE_LANGUAGE = "cn";
  ScopedBuildConfig scoped(c);
  // The session's globals are not part of the models and outlive them, so the old zone is kept to
  // be put back at the end.
  const int chosenBefore = sessionGlobals().ZoneID;
  json rec = sysChatRecordOf(30);  // WinZID 2, LoseZID 5
  // Without the enter-game record's zone the zone chosen at login counts;
  // with neither the line concerns no one.
  sessionGlobals().ZoneID = 0;
  EXPECT_EQ(skyM->getZoneID(), std::nullopt);
  EXPECT_FALSE(build(30, rec).notify);
  sessionGlobals().ZoneID = 2;
  EXPECT_EQ(skyM->getZoneID(), 2);
  EXPECT_TRUE(build(30, rec).notify);
  // The login zone is still 2 here, so the answer 5 shows which source comes first. The line then
  // concerns no one, as its winner is of zone 2.
  skyM->setZoneID(5);  // the record's zone wins
  EXPECT_EQ(skyM->getZoneID(), 5);
  EXPECT_FALSE(build(30, rec).notify);
  skyM->setZoneID(2);
  skyM->setIsLiving(true);  // watching a sky fight live: the line concerns no one
  EXPECT_FALSE(build(30, rec).notify);
  // The flag would silence every later sky line, so it is cleared before the zones are tried.
  skyM->setIsLiving(false);

  // The shown number: a build whose package holds "com.quarn" counts its
  // zones 18 lower; any other build shows the id.
  platform::Device quarn;  // the desktop edition's package, com.quarn2.winpc
  platform::Device other(platform::DeviceSettings{"com.velt.gf", "device_id.txt"});
  platform::PhoneBridge phone;
  DeviceBridge quarnBridge{quarn, phone}, otherBridge{other, phone};
  quarnBridge.setPlatform(platform::TargetPlatform::Windows);
  otherBridge.setPlatform(platform::TargetPlatform::Windows);
  // The lowering applies only above 18: 25 becomes 7 and 19 becomes 1, while 18 stays 18 instead
  // of turning into 0, and 5 stays 5. The row without a bridge shows the plain id when none is
  // installed.
  struct Zone {
    DeviceBridge* bridge;
    int64_t id, shown;
  } zones[] = {{&quarnBridge, 25, 7}, {&quarnBridge, 19, 1}, {&quarnBridge, 18, 18}, {&quarnBridge, 5, 5},
               {&otherBridge, 25, 25}, {&otherBridge, 5, 5},  {nullptr, 25, 25}};
  for (const auto& z : zones) {
    // Installed for one row only and taken out at the end of the pass, so the last row really runs
    // with no bridge.
    if (z.bridge) DeviceBridgeM.install(z.bridge);
    EXPECT_EQ(SkyArenaModel::getRealZoneID(z.id), z.shown) << z.id;
    rec["LoseZID"] = z.id;
    const std::string shown = std::to_string(z.shown);
    EXPECT_TRUE(runWith(build(30, rec), shown + "区")) << z.id;
    {
      BuildConfig en;
      // This inner scope switches to English for the second half of the check and ends with its
      // block, so the next row starts in Chinese again.
      en.ORVANE_LANGUAGE = "en";
      ScopedBuildConfig english(en);
      const SysChatResult r = build(30, rec);
      const auto* zone = runWith(r, "Zone " + shown);
      ASSERT_TRUE(zone) << z.id;
      EXPECT_EQ(zone->color, (Color{255, 0, 0}));
      EXPECT_EQ(sysChatJoined(r), "Aster's team has beaten Zone " + shown +
                                      "'s Rook in the cross-server Conquest and won points for our zone's honour!");
    }
    if (z.bridge) DeviceBridgeM.uninstall(z.bridge);
  }
  // The winner's rank is not shown.
  EXPECT_EQ(sysChatJoined(build(30, rec)).find('3'), std::string::npos);
  sessionGlobals().ZoneID = chosenBefore;
}

TEST_F(SysChatContentTest, ANoticeIsOneRedRunAndUnknownKindsGiveNoRuns) {
  const SysChatResult notice = build(14, sysChatRecordOf(14));
  ASSERT_EQ(notice.runs.size(), 1u);
  EXPECT_EQ(notice.runs[0].color, SysChatContent::kRed);
  EXPECT_EQ(notice.runs[0].str, "Servers restart at 04:00");
  EXPECT_FALSE(notice.notify);
  // The numbers lie just below, just above and far beyond the thirty kinds. An unknown kind still
  // gives a result, only an empty one; a missing kind or a missing record, checked next, gives no
  // result at all.
  for (int type : {0, 31, 999}) {
    const SysChatResult r = build(type, sysChatRecordOf(1));
    EXPECT_TRUE(r.runs.empty());
    EXPECT_FALSE(r.notify);
    EXPECT_FALSE(r.sky);
  }
  EXPECT_FALSE(SysChatContent().getSysChatContent({std::nullopt, sysChatRecordOf(1)}));
  EXPECT_FALSE(SysChatContent().getSysChatContent({1, std::nullopt}));
  // An achievement the table lacks makes no line.
  EXPECT_FALSE(SysChatContent().getSysChatContent({10, json{{"Nickname", "V"}, {"PID", 2}, {"AchieveID", 424242}}}));
}

TEST_F(SysChatContentTest, HostileValuesAreLeftOutOrShownLiterally) {
  // Captures from the start, because the log check at the end covers all the records of this test.
  orv::test::LogCapture logs;
  // An empty absent text means there is nothing to look for, as with markup, which has to appear
  // unchanged. The name of 65 bytes is one over the limit. The control character's literal is
  // split in two because a hex escape would otherwise take the following b as another digit.
  struct Case {
    const char* what;
    json rec;
    std::string absent;   // a text the sentence may not show
    std::string present;  // a text it shows as sent
  } cases[] = {
      {"a name over 64 bytes", {{"Nickname", std::string(65, 'n')}, {"PID", 2}}, std::string(65, 'n'), "上线了"},
      {"a name that is not UTF-8", {{"Nickname", "ab\xFF"}, {"PID", 2}}, "ab\xFF", "上线了"},
      {"control characters", {{"Nickname", "a\x01" "b"}, {"PID", 2}}, "\x01", "ab"},
      {"markup", {{"Nickname", "<color=red>x</color>}@"}, {"PID", 2}}, "", "<color=red>x</color>}@"},
      {"a name that is a number", {{"Nickname", 12}, {"PID", 2}}, "12", "上线了"},
  };
  BuildConfig c;
  c.ORVANE_LANGUAGE = "cn";
  ScopedBuildConfig scoped(c);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Kind 11 carries a name and otherwise fixed words, so "上线了" still appears when the name is
    // refused: a bad name costs its run, not the line.
    const std::string text = sysChatJoined(build(11, k.rec));
    if (!k.absent.empty()) {
      EXPECT_EQ(text.find(k.absent), std::string::npos) << text;
    }
    EXPECT_NE(text.find(k.present), std::string::npos) << text;
  }
  // Numbers out of range or of the wrong kind leave their run out.
  const std::string rank = sysChatJoined(build(1, {{"WinNi", "A"}, {"WinID", 1}, {"LoseNi", "B"}, {"LoseID", 2},
                                            {"WinRank", "3; DROP"}}));
  EXPECT_EQ(rank.find("DROP"), std::string::npos);
  // The damage is far beyond any 64-bit integer and the bar value is negative, yet more than two
  // runs must remain, so the sentence survives without them.
  EXPECT_TRUE(build(21, {{"Nickname", "V"}, {"PID", 2}, {"LJDmg", 1e300}, {"LJBarValue", -3}}).runs.size() > 2);
  EXPECT_TRUE(logs.contains("system broadcast"));
}

}  // namespace
}  // namespace orv::app
