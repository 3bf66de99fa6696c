/*
 * Checks the app's shared constant tables: display names of resource kinds, the step from cost
 * kinds to VIP functions, id ranges, and the event names with the key the bus derives from each.
 * The tests call free lookup functions directly and need little setup. The display-name test puts
 * an English build config in force, and the lookup test captures the log to count failed lookups.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/common/ClientConstants.h"
#include "app/common/EventNames.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

TEST(ClientConstants, EveryResourceKindButTheHeroHasADisplayNameWithAnEnglishText) {
  // The English config has to be in force while getLangTxt runs. A text without an English entry
  // comes back unchanged, and that is what the EXPECT_NE below detects.
  BuildConfig en;
  en.ORVANE_LANGUAGE = "en";
  ScopedBuildConfig lang(en);
  for (int kind = ERK_Coin; kind <= ERK_SkyCoin; ++kind) {
    auto name = ERK_CN_NAME(kind);
    // The hero kind lies inside the loop's range but has no name, so it is checked and skipped
    // before the ASSERT, which would end the test.
    if (kind == ERK_Hero) {
      EXPECT_FALSE(name.has_value());
      continue;
    }
    ASSERT_TRUE(name.has_value()) << kind;
    EXPECT_NE(getLangTxt(*name), *name) << *name;
  }
  EXPECT_EQ(ERK_CN_NAME(ERK_Coin), "金币");
  EXPECT_EQ(ERK_CN_NAME(0), std::nullopt);
  EXPECT_EQ(ERK_CN_NAME(19), std::nullopt);
}

TEST(ClientConstants, CostKindsMapToTheirVipFunctions) {
  EXPECT_EQ(costType2VipFunc(luaDefine::COST_BUY_VIT), EVF_BuyVit);
  EXPECT_EQ(costType2VipFunc(luaDefine::COST_BUY_COIN), EVF_Gold2Coin);
  EXPECT_EQ(costType2VipFunc(luaDefine::COST_BUY_SKILLP), EVF_BuySkillP);
  EXPECT_EQ(costType2VipFunc(0), std::nullopt);
}

TEST(ClientConstants, RangesOverlapAndTheMineLineUpIsItsFormationType) {
  // The ranges are not disjoint: 10000 counts as an equipment id and as a monster id, and 12001
  // falls in both the cost and the exp book range. An id alone therefore does not tell its kind.
  EXPECT_TRUE(idInRange(10000, EQUIP_MIN_ID, EQUIP_MAX_ID));
  EXPECT_TRUE(idInRange(10000, MONSTER_MIN_ID, MONSTER_MAX_ID));
  EXPECT_TRUE(idInRange(12001, COST_MIN_ID, COST_MAX_ID));
  EXPECT_TRUE(idInRange(12001, EXPBOOK_MIN_ID, EXPBOOK_MAX_ID));
  EXPECT_FALSE(idInRange(12000, COST_MIN_ID, COST_MAX_ID));
  EXPECT_FALSE(idInRange(1000, HERO_MIN_ID, HERO_MAX_ID));
  // Each pair is defined in two places; the build stops if one of them changes without the other.
  static_assert(LINEUP_TYPE_MINE == luaDefine::FMT_MINE_INS && LINEUP_TYPE_MINE > LINEUP_TYPE_FRIENDPK);
  static_assert(INS_TYPE_NOR == luaDefine::NORMAL_INS_ID && MAX_MP == luaDefine::MAX_MONSTER_MP);
  for (int key : {INST_OPEN, HEROINST_OPEN, COMMON_OPEN, SECRECT_OPEN, OSTREL_OPEN, CHATWORLD_OPEN, TOUCHGOLD_OPEN,
                  MID_SPEINS_OPEN, SPEINS_OPEN, SHOP_UNION_OPEN, WORLD_BOSS_OPEN})
    EXPECT_TRUE(idInRange(key, EBK_Item, EBK_SkyArena)) << key;
}

TEST(EventNames, CaseDoesNotMatterToTheBusKey) {
  EXPECT_EQ(eventKey("p0"), eventKey(PLAYER_DATA_UPDATE));
  EXPECT_EQ(eventKey("P0"), eventKey(PLAYER_DATA_UPDATE));
  EXPECT_EQ(eventKey(LINEUP_LOADCOMPLETEEVENT), "LINEUP_LOADCOMPLETEEVENT");
  EXPECT_EQ(eventKey("天气_x"), "天气_X");  // bytes beyond ASCII stay as they are
}

TEST(EventNames, EveryNameIsDistinctFromEveryOtherEventTheBusCarries) {
  // Events that features post under the literal text, and the connection events.
  const std::vector<std::string_view> others = {
      "menu",
      "PRIVATE_CHAT_REFRESH_MSG",
      "sunshine_event",
      "remove_plunder_mine",
      "quick_to_hero",
      "del_assisItem",
      "PRIVATE_SHOP_GET_NUM_ACK",
      "ON_FMT_ARENA_ATTACK_FIGHT",
      "ON_BAG_BOX_STATE_CHANGE",
      "EquipSelectorUpdate",
      "resonate_artifatct_refine",
      "lottot_result",
      "gem_update",
      "buy_open_hc_num",
      "BATTLE_PAUSE_EVENT",
      "world_boss_fmt",
      "update_pageview",
      "iconStateController_numchange",
      "hero_reborn",
      "SWEEP_BUTTON_UPDATE",
      "SWEEP_BUTTON_CLICK",
      "SIGN_IN_ON_PASSTODAY",
      DISCONNECT, SNDTIMEOUT, ESTABLISH, ERROR, CONNTIMEOUT, LUAEXEERR};
  // Maps each bus key back to its constant. When a key is taken, emplace keeps the earlier entry
  // and returns it, so the message can name both constants that clash.
  std::map<std::string, std::string_view> byKey;
  for (const auto& [constant, value] : allEventNames()) {
    EXPECT_FALSE(value.empty()) << constant;
    EXPECT_LE(value.size(), 40u) << constant;
    auto [at, fresh] = byKey.emplace(eventKey(value), constant);
    EXPECT_TRUE(fresh) << constant << " and " << at->second << " share " << value;
  }
  // Pins the size of the list, so adding or removing an event name also means changing this
  // number.
  EXPECT_EQ(allEventNames().size(), 258u);
  for (std::string_view literal : others) {
    if (literal == BATTLE_PAUSE_EVENT) continue;  // the one literal posted for a constant
    EXPECT_EQ(byKey.count(eventKey(literal)), 0u) << literal;
  }
  EXPECT_EQ(BATTLE_PAUSE_EVENT, "BATTLE_PAUSE_EVENT");
}

TEST(EventNames, LookupByConstantNameLogsUnknownNames) {
  EXPECT_EQ(eventNameOf("PLAYER_DATA_UPDATE"), "p0");
  EXPECT_EQ(eventNameOf("SKY_LOG_PUSH"), "sky_log_push");
  EXPECT_EQ(eventNameOf("Battle_Pause_Event"), Battle_Pause_Event);
  // The capture starts after the successful lookups, so the two errors counted below belong to the
  // two failed ones.
  test::LogCapture log;
  EXPECT_EQ(eventNameOf("NO_SUCH_EVENT"), std::nullopt);
  EXPECT_EQ(eventNameOf("player_data_update"), std::nullopt);  // constant names keep their case
  EXPECT_TRUE(log.contains("unknown event name NO_SUCH_EVENT"));
  EXPECT_EQ(log.errors().size(), 2u);
}

}  // namespace
}  // namespace orv::app
