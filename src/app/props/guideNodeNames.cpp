/*
 * Decides whether a name is one that a guide may point at or a screen it may run in. Names are
 * compared exactly and with case against fixed lists, and numbered names are split into a prefix
 * and a strictly read number. The lists are constants searched from front to back, so the
 * functions keep no state and can be called in any order.
 */
#include "app/props/guideNodeNames.h"

#include <algorithm>

namespace orv::app::props {
namespace {

// Each entry must match the whole name. Names such as "instance_next" share a prefix with a
// numbered family, but their tails are not numbers, so they are accepted only through this list.
constexpr std::string_view kFixedNames[] = {
    // Main-city buildings.
    "ladder",
    "instance",
    "mailbox",
    "shop",
    "callingboard",
    "arena",
    "tower",
    "quartermaster",
    "privateShop",
    "lifestream",
    "achievement",
    "speinsmid",
    "union",
    "top",
    "dixiakuangxue",
    // Menu bars.
    "Fendo",
    "task",
    "FendoAwaken",
    "FendohandBook",
    "Fendobag",
    "Fendohero",
    "Fendofriend",
    "FendreBorn",
    "FendobackToCity",
    // Chapter map, battle preparation, campaign result, battle screen.
    "instance_next",
    "instance_back_btn",
    "instance_heroBtn_click",
    "instance_lineup_btn",
    "instance_fight_btn",
    "BSettlement",
    "BAuto",
    "BSpeedUp",
    "BJihuo",
    // Line-up screen.
    "fmt_backButton_click",
    "dixiakuangxue_fh",
    "lineupFightBtn",
    // Hero roster, summoning, hero detail, quality-up.
    "HeroPanelExit",
    "HeroBase_canCall_hero",
    "HeroBase_canArtifact",
    "HeroBase_new_hero",
    "HeroBase_canInlay",
    "heroSummonDB_Confirm_Call",
    "callingboard_suregethero",
    "HeroAttrCloseBtn",
    "heroPanelSkillUp",
    "heroPanelAf",
    "upgrade_panel_confirm",
    "colorUpBtn",
    "attrPanel_add_lvl",
    "HeroColorUpSureButton",
    // Artifacts, equipment and gems.
    "artifactPanel_btn",
    "artifactPanel_gm",
    "EquipSlot_canInlay",
    "GemSlot_canInlay",
    "Gem_Inlay",
    "GemItem_select",
    "equip_panel_exit",
    "equip_panel_stren",
    "heroCurEquip_gotoInlayBtn",
    "DressButton",
    "AllEquip",
    "equip_stren_stren_btn",
    // Bag, altar, PvP, chat, profile, tower, demon invasion, tasks.
    "quartermaster_jx",
    "AltarExitBtn",
    "callingboard_buyOnce",
    "callingboard_surecall",
    "arena_jjc",
    "arena_wszc",
    "arena_fmt_btn_click",
    "area_player_item_click",
    "chatIcon",
    "panel_player_info_close",
    "tower_xz",
    "mainEvilEntry",
    "Evil_Item_click",
    "task_receive",
    // Escort and mines.
    "Escort_Button_sel_return",
    "Escort_PlayerItem_click",
    "Mine_Button_sel_return",
    "AssistMine_Button_sel_return",
    "dixiakuangxue_kk",
    "dixiakuangxue_kf",
    "dixiakuangxue_xlx",
    "dixiakuangxue_qx2",
    "dixiakuangxue_xsj",
    "dixiakuangxue_qx1",
    "dixiakuangxue_xdw",
};

// Stored without the "Escort_" prefix, which isGuideNodeName cuts off before it searches here.
constexpr std::string_view kEscortButtons[] = {
    "Button_rule",     "Button_battle_report", "Button_escort",    "Button_lineup",      "Button_reflesh",
    "Button_sel_call", "Button_sel_lineup",    "Button_sel_start", "Button_sel_reflesh",
};

constexpr std::string_view kScreenClasses[] = {
    "UIHeroPanelController",      "UIHeroAttrController", "UIChptSelectController",
    "UIBattleReadyControllerNew", "lineupController",     "UIBag",
    "UIMineController",           "UIClimbTowerController", "uiTaskController",
    "UIArena",                    "UIEscortController",   "uiFriendController",
    "uiEvilController",           "UIAwakenController",
};

// A plain decimal of 1 to 5 digits without a leading 0; 0 when it is none.
int plainNumber(std::string_view s) {
  // Five digits cap the result at 99999, so the sum below cannot overflow an int. Refusing a
  // leading 0 gives each number a single spelling, and makes "0" itself come back as 0, the same
  // as no number.
  if (s.empty() || s.size() > 5 || s[0] == '0') return 0;
  int n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The number after `prefix`, within [lo, hi]; false for any other text.
bool numbered(std::string_view name, std::string_view prefix, int lo, int hi) {
  // "EquipSlot_6" with bounds 1 and 6 passes, while "EquipSlot_7", "EquipSlot_06" and a bare
  // "EquipSlot_" fail.
  if (!name.starts_with(prefix)) return false;
  const int n = plainNumber(name.substr(prefix.size()));
  return n >= lo && n <= hi && n > 0;
}

// "instance_<id>_<sid>": a normal stage, id 1 to 9999, sid 0 and up.
bool stageNode(std::string_view name) {
  constexpr std::string_view kPrefix = "instance_";
  if (!name.starts_with(kPrefix)) return false;
  const std::string_view rest = name.substr(kPrefix.size());
  // The first underscore splits the id from the sid: "instance_12_3" gives 12 and "3". With
  // "instance_12_3_4" the sid is "3_4", which is no number, so the name is refused.
  const auto cut = rest.find('_');
  if (cut == std::string_view::npos) return false;
  const int id = plainNumber(rest.substr(0, cut));
  const std::string_view sid = rest.substr(cut + 1);
  // The sid "0" needs its own test because plainNumber returns 0 both for it and for bad text. The
  // length limit holds the sid to 99 at most.
  return id >= 1 && id <= 9999 && (sid == "0" || plainNumber(sid) > 0) && sid.size() <= 2;
}

}  // namespace

bool isGuideNodeName(std::string_view name) {
  // The fixed names must be searched first. "Escort_Button_sel_return" and
  // "Escort_PlayerItem_click" stand only in that list, and the Escort_ branch below would return
  // false for them.
  if (std::find(std::begin(kFixedNames), std::end(kFixedNames), name) != std::end(kFixedNames)) return true;
  if (name.starts_with("Escort_"))
    return std::find(std::begin(kEscortButtons), std::end(kEscortButtons), name.substr(7)) != std::end(kEscortButtons);
  // The largest value plainNumber can return, so families with this bound are limited by the digit
  // count alone.
  constexpr int kUnbounded = 99999;
  return stageNode(name) || numbered(name, "HeroBase_", 1, kUnbounded) ||
         numbered(name, "BattleHeroHead_", 1, kUnbounded) || numbered(name, "BattleMyArm_", 1, kUnbounded) ||
         numbered(name, "BattleEnemyArm_", 1, kUnbounded) || numbered(name, "EquipSlot_", 1, 6) ||
         numbered(name, "skillUpBtn_", 1, 4) || numbered(name, "lineupSelHeroPos_", 1, 2);
}

// The span views a constant array that lives as long as the program, so callers may keep it.
std::span<const std::string_view> guideScreenClasses() { return kScreenClasses; }

bool isGuideScreenClass(std::string_view name) {
  return std::find(std::begin(kScreenClasses), std::end(kScreenClasses), name) != std::end(kScreenClasses);
}

}  // namespace orv::app::props
