// The gates of the battle controls: how far each battle may be sped up,
// when automatic play is locked or forced, the rates, the saved settings
// read back, and the texts the controls show.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/uitab/uiBattle/BattleControlRules.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"
#include "support/CheckoutPaths.h"

namespace orv::app::bctl {
namespace {

// Counts the captured lines that hold the fragment. The capture keeps lines from earlier cases
// too, so callers take the count before and after a call and compare the difference.
std::size_t linesWith(const orv::test::LogCapture& logs, const std::string& fragment) {
  std::size_t n = 0;
  for (const auto& l : logs.lines())
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}

using battle::PlayLogFlag;

// The kind of battle is weighed before the player's standing: a world boss, an arena fight and
// live watching stay at 0 even for a player with all three VIP flags, while a stored replay gives
// 3 to a player with nothing cleared.
TEST(BattleControlRules, TheSpeedUpMaximumFollowsTheFirstRuleThatApplies) {
  struct Case {
    const char* what;
    BattleKind kind;
    Standing standing;
    int max;
  };
  const BattleKind campaign{PlayLogFlag::Live, 0, 8};
  Standing vip10;
  vip10.vipSpeedUp1 = vip10.vipSpeedUp2 = vip10.vipSpeedUp3 = true;
  // The rows sit on both sides of each threshold. Normal progress opens level 1 at 7, not 6, and
  // elite progress opens level 2 at 21, not 20. The elite rows leave normalInsNum at its default,
  // so a higher level does not depend on the condition of a lower one.
  const Case cases[] = {
      {"nothing cleared", campaign, {}, 0},
      {"normal cleared to 6", campaign, {.normalInsNum = 6}, 0},
      {"normal cleared to 7, sub-stage 0", campaign, {.normalInsNum = 7, .normalSid = 0}, 1},
      {"normal cleared to 8", campaign, {.normalInsNum = 8}, 1},
      {"VIP 3", campaign, {.vipSpeedUp1 = true}, 1},
      {"elite cleared to 20", campaign, {.eliteInsNum = 20}, 0},
      {"elite cleared to 21", campaign, {.eliteInsNum = 21}, 2},
      {"VIP 6", campaign, {.vipSpeedUp1 = true, .vipSpeedUp2 = true}, 2},
      {"elite cleared to 56", campaign, {.eliteInsNum = 56}, 3},
      {"VIP 10", campaign, vip10, 3},
      {"world boss", {PlayLogFlag::Live, EPVP_Boss, luaDefine::WORLDBOSS_INS_ID}, vip10, 0},
      {"world boss as PvE", {PlayLogFlag::Live, 0, luaDefine::WORLDBOSS_INS_ID}, vip10, 0},
      {"arena", {PlayLogFlag::Live, EPVP_Arean, 30002}, vip10, 0},
      {"live watching", {PlayLogFlag::LiveWatch, EPVP_Ladder, 0}, vip10, 0},
      {"stored replay", {PlayLogFlag::Replay, EPVP_Arean, 30002}, {}, 3},
      {"demon invasion", {PlayLogFlag::Live, EPVP_DevilInvade, 30003}, {.eliteInsNum = 21}, 2},
      {"union instance", {PlayLogFlag::Live, EPVP_UnionIns, 30004}, {.normalInsNum = 9}, 1},
      {"mine robbery", {PlayLogFlag::Live, EPVP_MineRob, 30006}, vip10, 3},
  };
  for (const Case& c : cases) {
    // A mismatch prints just two small numbers, so the trace adds the name of the row.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(speedUpMaxLvl(c.kind, c.standing), c.max);
  }
}

TEST(BattleControlRules, TheRatesAreExactlyOneThenOnePointThreeOnePointEightTwoPointThree) {
  // Compared exactly, because level 0 must leave the battle's speed untouched; the other rates
  // allow for floating-point rounding.
  EXPECT_EQ(speedUpRate(0), 1.0);
  EXPECT_DOUBLE_EQ(speedUpRate(1), 1.3);
  EXPECT_DOUBLE_EQ(speedUpRate(2), 1.8);
  EXPECT_DOUBLE_EQ(speedUpRate(3), 2.3);
  EXPECT_EQ(speedUpBackground(0), "res/common/texture/button/btn_fight_1.png");
  EXPECT_EQ(speedUpBackground(2), "res/common/texture/button/btn_fight_lock.png");
  EXPECT_EQ(speedUpImage(3), "res/uitab/uiBattle/textures/SpeedUp3.png");
}

// Any one of three things lifts the lock: a score of 3 in the instance, the VIP flag, or normal
// progress of 7. A score of 2 or progress of 6 is not enough.
TEST(BattleControlRules, AutomaticPlayIsLockedOnlyInAnUnstarredCampaignInstanceBeforeTheFirstChapterIsBehind) {
  const BattleKind campaign{PlayLogFlag::Live, 0, 2};
  EXPECT_TRUE(autoLocked(campaign, {.insScore = 2}));
  EXPECT_FALSE(autoLocked(campaign, {.insScore = 3}));
  EXPECT_FALSE(autoLocked(campaign, {.vipAuto = true}));
  EXPECT_FALSE(autoLocked(campaign, {.normalInsNum = 7}));
  EXPECT_TRUE(autoLocked(campaign, {.normalInsNum = 6}));
  // The lock covers instance ids up to 19999; from 20000 on it is off even for an empty standing.
  // A battle with a PvP type is not locked either, as the escort with the low id 2 shows.
  EXPECT_TRUE(autoLocked({PlayLogFlag::Live, 0, 19999}, {}));
  EXPECT_FALSE(autoLocked({PlayLogFlag::Live, 0, 20000}, {}));
  EXPECT_FALSE(autoLocked({PlayLogFlag::Live, EPVP_Escort, 2}, {}));

  // The forced range includes both ends: it runs from the start id to the start id plus
  // MAX_SPE_INS_DIFFICULTY, and the ids just outside it are not forced.
  const int bone = luaDefine::BONE_START_INS_ID;
  EXPECT_TRUE(autoForced({PlayLogFlag::Live, 0, bone}));
  EXPECT_TRUE(autoForced({PlayLogFlag::Live, 0, bone + luaDefine::MAX_SPE_INS_DIFFICULTY}));
  EXPECT_FALSE(autoForced({PlayLogFlag::Live, 0, bone + luaDefine::MAX_SPE_INS_DIFFICULTY + 1}));
  EXPECT_FALSE(autoForced({PlayLogFlag::Live, 0, bone - 1}));
  EXPECT_TRUE(autoForced({PlayLogFlag::Live, EPVP_Arean, 30002}));
  // The same ladder type is forced when watched and free when played live, so the play flag
  // decides here, not the PvP type.
  EXPECT_TRUE(autoForced({PlayLogFlag::LiveWatch, EPVP_Ladder, 0}));
  EXPECT_FALSE(autoForced({PlayLogFlag::Live, EPVP_Ladder, 0}));
}

TEST(BattleControlRules, SavedSettingsAreReadCheckedAndEachBadValueLogsOneLine) {
  orv::test::LogCapture logs;
  using J = nlohmann::json;
  struct Lvl {
    std::optional<J> saved;
    int level;
    bool logged;
  };
  // A number is judged by its value, so 2.0 is read as level 2 while 1.5 is refused. The string
  // "2" and true are refused for their type. A refused value gives 0 with one log line; an absent
  // one gives 0 silently, since a player without a saved setting is no fault.
  for (const Lvl& c : {Lvl{std::nullopt, 0, false}, Lvl{J(0), 0, false}, Lvl{J(3), 3, false}, Lvl{J(2.0), 2, false},
                       Lvl{J(4), 0, true}, Lvl{J(-1), 0, true}, Lvl{J(1.5), 0, true}, Lvl{J("2"), 0, true},
                       Lvl{J(true), 0, true}}) {
    SCOPED_TRACE(c.saved ? c.saved->dump() : "absent");
    const std::size_t before = linesWith(logs, "SpeedUpLvl");
    EXPECT_EQ(readSavedSpeedUpLvl(c.saved), c.level);
    EXPECT_EQ(linesWith(logs, "SpeedUpLvl") - before, c.logged ? 1u : 0u);
  }
  struct Flag {
    std::optional<J> saved;
    bool on;
    bool logged;
  };
  // The flag takes JSON booleans alone: neither 1 nor "true" switches automatic play on, and both
  // are logged.
  for (const Flag& c : {Flag{std::nullopt, false, false}, Flag{J(true), true, false}, Flag{J(false), false, false},
                        Flag{J(1), false, true}, Flag{J("true"), false, true}}) {
    SCOPED_TRACE(c.saved ? c.saved->dump() : "absent");
    const std::size_t before = linesWith(logs, "AutoFlag");
    EXPECT_EQ(readSavedAutoFlag(c.saved), c.on);
    EXPECT_EQ(linesWith(logs, "AutoFlag") - before, c.logged ? 1u : 0u);
  }
}

TEST(BattleControlRules, LockTextsNameTheVipLevelOfTheFunctionAndSixWithoutARow) {
  EXPECT_EQ(lockVipLvl(EVF_InstAutoBattle), 6);
  EXPECT_EQ(lockVipLvl(EVF_SpeedUp1), 3);
  EXPECT_EQ(lockVipLvl(EVF_SpeedUp2), 6);
  EXPECT_EQ(lockVipLvl(EVF_SpeedUp3), 10);
  // Function 0 has no row and falls back to 6. The 3 and the 10 above differ from that fallback,
  // which proves that the rows are read.
  EXPECT_EQ(lockVipLvl(0), 6);
}

TEST(BattleControlRules, EveryTextOfTheControlsHasItsEnglishEntry) {
  LangTable t;
  for (const std::string& path : fs::listFiles(fs::joinPath(orv::test::sourceRoot(), "res/lang"), ".json"))
    t.addFile(*fs::readFile(path), path);
  for (std::string_view text : controlTexts()) {
    SCOPED_TRACE(std::string(text));
    const LangEntry* e = t.find(text);
    // Must stop the test here, because the next check reads through the pointer.
    ASSERT_NE(e, nullptr);
    // An entry without English and an entry whose English is empty both count as missing.
    EXPECT_TRUE(e->en && !e->en->empty());
  }
}

}  // namespace
}  // namespace orv::app::bctl
