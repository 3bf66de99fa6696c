// The status-effect tables of the battle screen against the content and the
// engine they serve: the shipped texts and art, and the engine's own
// behaviour, measured kind by kind on a unit in a small battle (the engine
// keeps no list of the kinds that forbid casting or break off a cast).
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/battle/BDefine.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/BattleStatusCheck.h"
#include "app/uitab/uiBattle/BattleStatusDefines.h"
#include "battle/SkillBattle.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::bdef {
namespace {

bool shippedStatusResource(const std::string& rel) { return fs::isFile(fs::joinPath(orv::test::sourceRoot(), rel)); }

LangTable shippedStatusTexts() {
  LangTable t;
  for (const std::string& path : fs::listFiles(fs::joinPath(orv::test::sourceRoot(), "res/lang"), ".json"))
    t.addFile(*fs::readFile(path), path);
  return t;
}

std::string statusLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

std::string idList(const std::set<int>& ids) {
  std::ostringstream out;
  for (int id : ids) out << id << " ";
  return out.str();
}

TEST(BattleStatusDefines, TheShippedTablesHoldAgainstTextsArtAndTheEngine) {
  EXPECT_EQ(statusLines(checkStatusDefinitions(shippedStatusTexts(), battle::BBuffRegistry(), shippedStatusResource)),
            "");

  // Each fault is named: no texts, no art, an engine without the kinds.
  battle::BBuffRegistry bare;
  for (int id = 1; id <= battle::BBuffRegistry::kMaxId; ++id) bare.remove(id);
  bare.add(10, [] { return battle::BBuffRegistry().make(10); });
  const std::string faults =
      statusLines(checkStatusDefinitions(LangTable{}, bare, [](const std::string&) { return false; }));
  EXPECT_NE(faults.find("SpeBuffPrompt of status 1: \"眩晕\" has no text-table entry"), std::string::npos);
  EXPECT_NE(faults.find("BossBuffPrompt of status 5: \"光环加持\" has no text-table entry"), std::string::npos);
  EXPECT_NE(faults.find("DNSkillBuff: status 1 is no kind of the engine"), std::string::npos);
  EXPECT_NE(faults.find("BUFF_INT: status 26 is no kind of the engine"), std::string::npos);
  EXPECT_NE(faults.find("status 10 has no armature res/uitab/uiBattle/animations/buff/buff_10"), std::string::npos);
  EXPECT_NE(faults.find("the sheep has no armature res/common/animations/hero/act_1001"), std::string::npos);
  EXPECT_EQ(faults.find("status 11 has no armature"), std::string::npos);  // not a kind of this engine
}

TEST(BattleStatusDefines, LookupsGiveTheirEntriesAndNothingForOthers) {
  EXPECT_EQ(BUFF_POS(5), BUFF_POS_foot_pos);
  EXPECT_EQ(BUFF_POS(6), BUFF_POS_body_pos);
  EXPECT_EQ(BUFF_POS(1), BUFF_POS_head_pos);
  EXPECT_FALSE(BUFF_POS(27));
  EXPECT_EQ(SpeBuffPrompt(26), "变羊");
  EXPECT_FALSE(SpeBuffPrompt(27));
  EXPECT_FALSE(BossBuffPrompt(1));
  EXPECT_FALSE(FACE_ADDBUFF(27));
  EXPECT_TRUE(inDNSkillBuff(76));
  EXPECT_FALSE(inDNSkillBuff(26));  // the sheep is refused on its own
  EXPECT_TRUE(inBUFF_INT(26));
  EXPECT_FALSE(inBUFF_INT(3));
  for (int id : pauseBuffLst()) EXPECT_TRUE(inDNSkillBuff(id)) << id;
}

// One registered kind on a unit that holds its energy skill (a wind-up of
// two seconds) and a melee normal attack, next to an enemy.
struct StatusKindProbe : battle::test::SkillBattle {
  static constexpr int kWindUpFrames = 24;

  void enterProbe() {
    setup = {};
    setup.side1.PlayerID = 1001;
    setup.params.PvpType = EPVP_PVEIns;
    setup.params.insID = {101, 1};
    setup.seeds = {5, 6};
    battle::UnitBattleData me = standing(1, 1, {400, 150}, 1e6, {1, 0, 0, 0});
    me.MPSkill = {1};
    me.initMPValue = std::array<double, 2>{1000, 0};
    addMine(me);
    addTheirs(standing(10001, 1, {480, 150}, 1e7));
    skills = {};
    skills.add(1, 0, {{"PreTime", kWindUpFrames}, {"LastTime", 10}});
    skills.add(1, 1, {{"PreTime", kWindUpFrames}, {"LastTime", 10}});
    skills.add(10001, 0, {{"PreTime", 200}});
    ASSERT_TRUE(enter());
    frames(3);
  }
  void give(int id) {
    mine(1).buff().addStatus(battle::BuffSkill{theirs(1).handle(), 1, 0, 3}, id, 100, std::nullopt, std::nullopt,
                             {}, 1);
  }
  // The player's request of the energy skill starts its wind-up.
  bool castStarts() {
    battle::MsgData body = {{"PID", 1001}, {"ID", 1}, {"ManualFlag", true}};
    battle.dealReq(battle::MSGID_use_skill_REQ, body);
    return mine(1).curSkill() == mine(1).skill(1);
  }
};

// Casting: the engine refuses the player's cast under exactly the kinds of
// DNSkillBuff, leaving aside the sheep and the taunt, which refuse it for
// lost control (their own codes). Breaking off: every kind of BUFF_INT
// breaks off a running wind-up of a skill and of a normal attack alike; a
// kind that does so without being listed holds both the skill and the
// normal-attack lock (the break-off is the lock's, and the kind forbids
// casting) or staggers its bearer (the taunt, through the hit stagger 101).
TEST_F(StatusKindProbe, TheCastForbiddingAndInterruptingSetsAreTheEnginesKinds) {
  useShippedStatusKinds();
  const battle::BBuffRegistry& kinds = ctx().buffKinds;
  std::set<int> refused, brokeSkill, brokeNormal, lockedBoth, staggered;
  for (int id = 1; id <= kMaxViewStatusId; ++id) {
    if (!kinds.has(id)) continue;
    SCOPED_TRACE(id);
    // Casting under the effect.
    ASSERT_NO_FATAL_FAILURE(enterProbe());
    give(id);
    const std::size_t before = heard.got.size();
    const bool starts = castStarts();
    int code = 0;
    for (std::size_t k = before; k < heard.got.size(); ++k)
      if (const auto* ack = std::get_if<battle::NUseSkillAck>(&heard.got[k].notice)) code = ack->ErrCode;
    if (!starts && code != battle::BERR_sheep && code != battle::BERR_betaunt) refused.insert(id);
    if (!mine(1).buff().canSkillA() && !mine(1).buff().canNormalA()) lockedBoth.insert(id);
    if (mine(1).buff().haveStatus(battle::HStatus_buff_101)) staggered.insert(id);

    // The effect landing during the energy skill's wind-up.
    ASSERT_NO_FATAL_FAILURE(enterProbe());
    ASSERT_TRUE(castStarts());
    frames(2);
    give(id);
    frames(1);
    if (mine(1).curSkill() != mine(1).skill(1)) brokeSkill.insert(id);

    // The effect landing during the normal attack's wind-up.
    ASSERT_NO_FATAL_FAILURE(enterProbe());
    ASSERT_TRUE(runUntil([&] { return mine(1).curSkill() == mine(1).normalSkill(); }, 200));
    frames(2);
    give(id);
    frames(1);
    if (mine(1).curSkill() != mine(1).normalSkill()) brokeNormal.insert(id);
  }
  const std::set<int> dn(DNSkillBuff().begin(), DNSkillBuff().end());
  EXPECT_EQ(idList(refused), idList(dn));
  for (int id : BUFF_INT()) {
    EXPECT_TRUE(brokeSkill.count(id) && brokeNormal.count(id)) << id << " is listed as interrupting";
  }
  for (int id : brokeSkill) {
    if (!brokeNormal.count(id) || inBUFF_INT(id)) continue;
    EXPECT_TRUE((lockedBoth.count(id) && inDNSkillBuff(id)) || staggered.count(id))
        << id << " breaks off every wind-up but is not listed as interrupting";
  }
}

}  // namespace
}  // namespace orv::app::bdef
