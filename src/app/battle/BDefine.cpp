/*
 * Gives the battle constants names and groupings that can be asked for at run time. One macro
 * pairs each listed constant with its own spelling; the resulting tables are handed out by family
 * as read-only spans, and two of them are scanned by value to name a message id or recognise a
 * request. Separate sorted lists of bare numbers answer whether a status or attribute id belongs
 * to a group. The data is constexpr and nothing here changes state, so calls may come in any order
 * and the views stay valid for the whole run.
 */
#include "app/battle/BDefine.h"

#include <algorithm>
#include <utility>

namespace orv::app::battle {
namespace {

// The # operator turns the argument into its spelling, so NAMED(BWIN) becomes {"BWIN", 1} and a
// renamed constant cannot keep its old name in the table.
#define NAMED(c) NamedConstant{#c, c}

// Membership here is what makes an id a request for isBattleRequestId. A new request needs an
// entry, or it is treated as no request and battleMsgName has no name for it.
constexpr NamedConstant kRequestIds[] = {
    NAMED(MSGID_move_REQ),        NAMED(MSGID_use_skill_REQ),   NAMED(MSGID_pause_REQ),
    NAMED(MSGID_bullet_time_REQ), NAMED(MSGID_forcea_REQ),      NAMED(MSGID_exit_battle_REQ),
    NAMED(MSGID_jihuo_REQ),       NAMED(MSGID_attack_bar_REQ),  NAMED(MSGID_stoprun_REQ),
    NAMED(MSGID_select_hero_req), NAMED(MSGID_unselect_hero_req), NAMED(MSGID_speedup_REQ),
    NAMED(MSGID_auto_REQ),
};

// Answers and notifications share this table. Parity does not tell them from requests:
// MSGID_preattack_ACK is 605, odd like a request, but belongs here.
constexpr NamedConstant kAnswerIds[] = {
    NAMED(MSGID_move_ACK),
    NAMED(MSGID_use_skill_ACK),
    NAMED(MSGID_pause_ACK),
    NAMED(MSGID_forcea_ACK),
    NAMED(MSGID_exit_battle_NTF),
    NAMED(MSGID_jihuo_ACK),
    NAMED(MSGID_attack_bar_ACK),
    NAMED(MSGID_stoprun_ACK),
    NAMED(MSGID_speedup_ACK),
    NAMED(MSGID_change_state_NTF),
    NAMED(MSGID_change_pos_NTF),
    NAMED(MSGID_move_NTF),
    NAMED(MSGID_preattack_NTF),
    NAMED(MSGID_preattack_ACK),
    NAMED(MSGID_midattack_NTF),
    NAMED(MSGID_midattackdelay_NTF),
    NAMED(MSGID_lastattack_NTF),
    NAMED(MSGID_behurt_NTF),
    NAMED(MSGID_hurt_bar_NTF),
    NAMED(MSGID_buff_hpeffect_NTF),
    NAMED(MSGID_buff_speeffect_NTF),
    NAMED(MSGID_add_flyitem_NTF),
    NAMED(MSGID_change_pos_flyitem_NTF),
    NAMED(MSGID_del_flyitem_NTF),
    NAMED(MSGID_change_mp_NTF),
    NAMED(MSGID_change_status_NTF),
    NAMED(MSGID_change_scenestatus_NTF),
    NAMED(MSGID_attrbuff_effect_NTF),
    NAMED(MSGID_change_xdz_NTF),
    NAMED(MSGID_monster_birth_NTF),
    NAMED(MSGID_hpmp_ref_NTF),
    NAMED(MSGID_skill_once_effect_NTF),
    NAMED(MSGID_field_remove_NTF),
    NAMED(MSGID_transb_NTF),
    NAMED(MSGID_transb_restore_NTF),
    NAMED(MSGID_transb_reset_NTF),
    NAMED(MSGID_change_hp_NTF),
    NAMED(MSGID_miss_NTF),
    NAMED(MSGID_change_status_param_NTF),
    NAMED(MSGID_change_HPLimit_NTF),
    NAMED(MSGID_change_speed_rate_NTF),
};

constexpr NamedConstant kResults[] = {
    NAMED(BWIN), NAMED(BLOSE), NAMED(BWIN_ESCAPE), NAMED(BLOSE_ESCAPE), NAMED(BLOSE_TIMEOUT), NAMED(BLOSE_TERMINAL),
};

constexpr NamedConstant kRefusalCodes[] = {
    NAMED(BERR_bar_only_normalA), NAMED(BERR_becharm),         NAMED(BERR_betaunt),
    NAMED(BERR_connotState),      NAMED(BERR_dis_not_reach),   NAMED(BERR_halo_skill),
    NAMED(BERR_in_cd),            NAMED(BERR_in_silence),      NAMED(BERR_last_not_idle),
    NAMED(BERR_no_event),         NAMED(BERR_not_enough_mp),   NAMED(BERR_not_hit_rate),
    NAMED(BERR_sheep),            NAMED(BERR_skill_not_exist), NAMED(BERR_start_time_not_reach),
    NAMED(BERR_target_nil),
};

// The ids have gaps (2 is followed by 4), so a position in this table is not a status id; compare
// the value field instead.
constexpr NamedConstant kStatusIds[] = {
    NAMED(HStatus_buff_1),   NAMED(HStatus_buff_2),   NAMED(HStatus_buff_4),   NAMED(HStatus_buff_5),
    NAMED(HStatus_buff_6),   NAMED(HStatus_buff_7),   NAMED(HStatus_buff_9),   NAMED(HStatus_buff_10),
    NAMED(HStatus_buff_11),  NAMED(HStatus_buff_12),  NAMED(HStatus_buff_15),  NAMED(HStatus_buff_16),
    NAMED(HStatus_buff_17),  NAMED(HStatus_buff_20),  NAMED(HStatus_buff_21),  NAMED(HStatus_buff_23),
    NAMED(HStatus_buff_24),  NAMED(HStatus_buff_25),  NAMED(HStatus_buff_26),  NAMED(HStatus_buff_35),
    NAMED(HStatus_buff_36),  NAMED(HStatus_buff_37),  NAMED(HStatus_buff_43),  NAMED(HStatus_buff_50),
    NAMED(HStatus_buff_51),  NAMED(HStatus_buff_52),  NAMED(HStatus_buff_53),  NAMED(HStatus_buff_54),
    NAMED(HStatus_buff_55),  NAMED(HStatus_buff_58),  NAMED(HStatus_buff_63),  NAMED(HStatus_buff_65),
    NAMED(HStatus_buff_66),  NAMED(HStatus_buff_70),  NAMED(HStatus_buff_73),  NAMED(HStatus_buff_76),
    NAMED(HStatus_buff_101), NAMED(HStatus_buff_102), NAMED(HStatus_buff_108), NAMED(HStatus_buff_111),
    NAMED(HStatus_buff_114), NAMED(HStatus_buff_115),
};

constexpr NamedConstant kOneShotIds[] = {
    NAMED(HOE_oncee_1),  NAMED(HOE_oncee_2),  NAMED(HOE_oncee_3),  NAMED(HOE_oncee_4),  NAMED(HOE_oncee_5),
    NAMED(HOE_oncee_6),  NAMED(HOE_oncee_7),  NAMED(HOE_oncee_8),  NAMED(HOE_oncee_9),  NAMED(HOE_oncee_10),
    NAMED(HOE_oncee_11), NAMED(HOE_oncee_12), NAMED(HOE_oncee_13), NAMED(HOE_oncee_14), NAMED(HOE_oncee_15),
    NAMED(HOE_oncee_16), NAMED(HOE_oncee_17), NAMED(HOE_oncee_18),
};

constexpr NamedConstant kKillEffects[] = {
    NAMED(BESKILLE_Non), NAMED(BESKILLE_Slow),    NAMED(BESKILLE_Back),
    NAMED(BESKILLE_Fly), NAMED(BESKILLE_Back_HP), NAMED(BESKILLE_Back_MP),
};

// Energy causes take 1 to 10 and the HP cause 11, so one number still names one cause although
// both kinds sit in the same table.
constexpr NamedConstant kCauses[] = {
    NAMED(MP_CType_Attack), NAMED(MP_CType_BeAttack), NAMED(MP_CType_BeSuck),   NAMED(MP_CType_Buff),
    NAMED(MP_CType_GiveInitMP), NAMED(MP_CType_Kill), NAMED(MP_CType_OE),       NAMED(MP_CType_UseSkill),
    NAMED(MP_CType_alive),  NAMED(MP_CType_kill_add), NAMED(HP_CType_vampire),
};

constexpr NamedConstant kOpTypes[] = {NAMED(OPType_Add), NAMED(OPType_Del), NAMED(OPType_Del2)};

constexpr NamedConstant kPrompts[] = {
    NAMED(ShowPromptID_Absorb),    NAMED(ShowPromptID_BlocKBuf), NAMED(ShowPromptID_BounceHurt),
    NAMED(ShowPromptID_Dodge),     NAMED(ShowPromptID_ExtHurt),  NAMED(ShowPromptID_Invincible),
    NAMED(ShowPromptID_VoidMA),    NAMED(ShowPromptID_VoidPA),
};

constexpr NamedConstant kSkillEvents[] = {
    NAMED(SkillEvent_TargetChange), NAMED(SkillEvent_BeAttack), NAMED(SkillEvent_HPArm),
    NAMED(SkillEvent_Die),          NAMED(SkillEvent_FriendDie),
};

// FK_Max is left out because it equals FK_Tower: listing it would give the value 5 two names.
constexpr NamedConstant kFieldKinds[] = {
    NAMED(FK_None), NAMED(FK_LowerBar), NAMED(FK_HightBar), NAMED(FK_Buff), NAMED(FK_Trap), NAMED(FK_Tower),
};

constexpr NamedConstant kPathKinds[] = {NAMED(FPK_NoneBar), NAMED(FPK_LowerBar), NAMED(FPK_HightBar)};

#undef NAMED

// Sorted, so that membership is a binary search.
constexpr int kDeBuffLst[] = {1,  2,  3,  4,  8,  9,  11, 12, 13, 14, 16, 19, 20, 21, 23, 25, 26, 27,
                              33, 38, 43, 49, 57, 58, 59, 60, 63, 69, 70, 75, 76, 114, 117};
// Each id here is also in kDeBuffLst, since a control effect counts as a harmful one; an id added
// here belongs in both lists, at its sorted place.
constexpr int kCtlBuffLst[] = {1, 2, 3, 4, 12, 13, 16, 20, 21, 23, 25, 26, 38, 43, 63, 69, 70, 75, 76, 114};
constexpr int kSceneBuffLst[] = {50, 53, 55, 68, 73};
constexpr int kAttrNegativeLst[] = {Attr_BeExtHurt};

// Taking the array by reference lets N be deduced, so the search covers the whole list. The list
// must be ascending: an entry out of order may not be found, with no error to show it.
template <std::size_t N>
bool contains(const int (&sorted)[N], int v) {
  return std::binary_search(std::begin(sorted), std::end(sorted), v);
}

constexpr std::string_view kSkillAnimations[5][3] = {
    {"skill0_1", "skill0_2", "skill0_3"}, {"skill1_1", "skill1_2", "skill1_3"}, {"skill2_1", "skill2_2", "skill2_3"},
    {"skill3_1", "skill3_2", "skill3_3"}, {"skill4_1", "skill4_2", "skill4_3"},
};

}  // namespace

// The skill index counts from 0 but the phase from 1, hence the phase - 1: index 2 with phase 3
// reads row 2, column 2, "skill2_3".
std::string_view ANI_skill(int skillIndex, int phase) {
  // Must come before the lookup, as phase 0 would read column -1. The empty view returned has a
  // null data(), so test it with empty() before using it as a C string.
  if (skillIndex < 0 || skillIndex > 4 || phase < 1 || phase > 3) return {};
  return kSkillAnimations[skillIndex][phase - 1];
}

bool isInDeBuffLst(int statusId) { return contains(kDeBuffLst, statusId); }
bool isInCtlBuffLst(int statusId) { return contains(kCtlBuffLst, statusId); }
bool isInSceneBuffLst(int statusId) { return contains(kSceneBuffLst, statusId); }
std::span<const int> DeBuffLst() { return kDeBuffLst; }
std::span<const int> CtlBuffLst() { return kCtlBuffLst; }
std::span<const int> SceneBuffLst() { return kSceneBuffLst; }

// With the present list this is true for 101 (Attr_BeExtHurt) alone.
bool isInAttrNegativeLst(int attrId) { return contains(kAttrNegativeLst, attrId); }
std::span<const int> Attr_NegativeLst() { return kAttrNegativeLst; }

// The sustained skills whose caster follows its target while the effect
// phase runs: hero 19's spin, whose area moves with the hero, and hero 32's
// pulses, which reach around where it stands at each pulse and whose move
// speed bonus for the phase means nothing unless it moves.
constexpr std::pair<int, int> kMidACanMove[] = {{19, 1}, {32, 1}};

// Both numbers must match one pair: (19, 1) gives true, while (19, 2) and (20, 1) give false.
bool isMidACanMove(int unitId, int skillIndex) {
  for (const auto& [unit, skill] : kMidACanMove)
    if (unit == unitId && skill == skillIndex) return true;
  return false;
}

// Numbers repeat between families (101 is both BERR_bar_only_normalA and HStatus_buff_101), so a
// value has a name only within the family asked for.
std::span<const NamedConstant> family(BFamily f) {
  switch (f) {
    case BFamily::RequestIds: return kRequestIds;
    case BFamily::AnswerIds: return kAnswerIds;
    case BFamily::Results: return kResults;
    case BFamily::RefusalCodes: return kRefusalCodes;
    case BFamily::StatusIds: return kStatusIds;
    case BFamily::OneShotIds: return kOneShotIds;
    case BFamily::KillEffects: return kKillEffects;
    case BFamily::Causes: return kCauses;
    case BFamily::OpTypes: return kOpTypes;
    case BFamily::Prompts: return kPrompts;
    case BFamily::SkillEvents: return kSkillEvents;
    case BFamily::FieldKinds: return kFieldKinds;
    case BFamily::PathKinds: return kPathKinds;
  }
  // Reached when f holds a number that is no enumerator, or one without a case; the caller then
  // gets an empty span to loop over.
  return {};
}

std::string_view battleMsgName(int msgId) {
  // The two arrays differ in length and so in type; converting both to spans gives the braced list
  // the single element type it needs. No id is in both tables, so their order does not affect the
  // result: 504 misses among the requests and is found as MSGID_use_skill_ACK.
  for (std::span<const NamedConstant> table : {std::span<const NamedConstant>(kRequestIds), std::span<const NamedConstant>(kAnswerIds)})
    for (const auto& c : table)
      if (c.value == msgId) return c.name;
  return {};
}

// Scans the table rather than testing a range, so an unused number between two requests, such as
// 508, gives false.
bool isBattleRequestId(int msgId) {
  return std::any_of(std::begin(kRequestIds), std::end(kRequestIds),
                     [msgId](const NamedConstant& c) { return c.value == msgId; });
}

}  // namespace orv::app::battle
