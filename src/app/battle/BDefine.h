#pragma once
// The battle engine's vocabulary: timing, unit states, events and animation
// names, the battle-band message ids, results, refusal codes, status and
// one-shot ids, causes, prompts, field kinds and the scalars every part of the
// engine reads. Plain constants; the battle screen reads the same ones.
//
// Values marked "server" travel to the game server (results) or must equal
// what its real-time duel engine sends (message ids); the server must confirm
// them before a release.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "app/common/ClientConstants.h"
#include "app/common/GlobalDefine.h"

namespace orv::app::battle {

// ---- Timing (seconds) ------------------------------------------------------

// One logic frame; also the cap of one frame's wall-clock step.
inline constexpr double BattleLogicFrameInteval = 1.0 / 12.0;
// The interval at which the frame is scheduled, and the step from which a
// frame gets its extra 0.01 s. Neither is rounded to milliseconds.
inline constexpr double BattleLogicFrameIntevalRunCli = BattleLogicFrameInteval - 0.002;
// The same value for a server host of the engine; this client does not read it.
inline constexpr double BattleLogicFrameIntevalServ = BattleLogicFrameInteval - 0.002;

// ---- Unit states, events and animations ------------------------------------

inline constexpr std::string_view STATE_birth = "birth";
inline constexpr std::string_view STATE_trace = "trace";
inline constexpr std::string_view STATE_forcea = "forcea";
inline constexpr std::string_view STATE_move = "move";
inline constexpr std::string_view STATE_attack = "attack";
inline constexpr std::string_view STATE_escape = "escape";
inline constexpr std::string_view STATE_die = "die";
inline constexpr std::string_view STATE_alive = "alive";
inline constexpr std::string_view STATE_win = "win";

inline constexpr std::string_view EVENT_btimeout = "btimeout";
inline constexpr std::string_view EVENT_btimeout2 = "btimeout2";
inline constexpr std::string_view EVENT_targetIntoARange = "targetIntoARange";
inline constexpr std::string_view EVENT_die = "die";
inline constexpr std::string_view EVENT_targetDie = "targetDie";
inline constexpr std::string_view EVENT_enemyDie = "enemyDie";
inline constexpr std::string_view EVENT_reachPoint = "reachPoint";
inline constexpr std::string_view EVENT_hpAlarm = "hpAlarm";
inline constexpr std::string_view EVENT_beAttack = "beAttack";
inline constexpr std::string_view EVENT_targetOutARange = "targetOutARange";
inline constexpr std::string_view EVENT_forcea = "forcea";
inline constexpr std::string_view EVENT_move = "move";
// Named use_skill like its message ids, but the state machine knows it as "useSkill".
inline constexpr std::string_view EVENT_use_skill = "useSkill";
inline constexpr std::string_view EVENT_skill_attack = "skill_attack";
inline constexpr std::string_view EVENT_alive = "alive";
inline constexpr std::string_view EVENT_aliveTimeOut = "aliveTimeOut";
inline constexpr std::string_view EVENT_targetInvincible = "targetInvincible";
inline constexpr std::string_view EVENT_refindTarget = "refindTarget";

inline constexpr std::string_view ANI_into = "into";
inline constexpr std::string_view ANI_stand = "stand";
inline constexpr std::string_view ANI_run = "run";
inline constexpr std::string_view ANI_die = "die";
inline constexpr std::string_view ANI_win_1 = "win_1";
inline constexpr std::string_view ANI_win_2 = "win_2";
inline constexpr std::string_view ANI_hurt1_2 = "hurt1_2";
inline constexpr std::string_view ANI_hurt1_3 = "hurt1_3";
inline constexpr std::string_view ANI_hurt2_2 = "hurt2_2";
inline constexpr std::string_view ANI_hurt2_3 = "hurt2_3";
inline constexpr std::string_view ANI_hurt2_2_2 = "hurt2_2_2";
inline constexpr std::string_view ANI_hurt2_3_2 = "hurt2_3_2";
// The phase animation of skill index k (0 to 4) and phase p (1 to 3):
// "skill" k "_" p. An index or phase outside those ranges has none (empty).
std::string_view ANI_skill(int skillIndex, int phase);

// ---- Small enumerations and tuning numbers ---------------------------------

inline constexpr int ADisType_Close = 1;
inline constexpr int ADisType_Far = 2;
inline constexpr int AStatus_Invalid = 0;
inline constexpr int AStatus_Pre = 1;
inline constexpr int AStatus_Mid = 2;
inline constexpr int AStatus_Last = 3;
// Extra damage taken, beside the shared attribute ids.
inline constexpr int Attr_BeExtHurt = 101;
// Energy in attribute operations.
inline constexpr int Attr_MP = 102;

inline constexpr double MonsterPreASpeedRate = 0.7;
inline constexpr double AttackRateParamValue = 100;
inline constexpr double AttackBaseCD = 0.3;
inline constexpr double MoveRateParamValue = 150;

// ---- Battle-band message ids (server) --------------------------------------
// Requests are odd and their answer is the id one above, as for the
// game-server messages, so the busy spinner closes on the answer.

inline constexpr int MSGID_move_REQ = 501;
inline constexpr int MSGID_move_ACK = 502;
inline constexpr int MSGID_use_skill_REQ = 503;
inline constexpr int MSGID_use_skill_ACK = 504;
inline constexpr int MSGID_pause_REQ = 505;
inline constexpr int MSGID_pause_ACK = 506;
inline constexpr int MSGID_bullet_time_REQ = 507;
inline constexpr int MSGID_forcea_REQ = 509;
inline constexpr int MSGID_forcea_ACK = 510;
inline constexpr int MSGID_exit_battle_REQ = 511;
inline constexpr int MSGID_exit_battle_NTF = 512;
inline constexpr int MSGID_jihuo_REQ = 513;
inline constexpr int MSGID_jihuo_ACK = 514;
inline constexpr int MSGID_attack_bar_REQ = 515;
inline constexpr int MSGID_attack_bar_ACK = 516;
inline constexpr int MSGID_stoprun_REQ = 517;
inline constexpr int MSGID_stoprun_ACK = 518;
inline constexpr int MSGID_select_hero_req = 519;
inline constexpr int MSGID_unselect_hero_req = 521;
inline constexpr int MSGID_speedup_REQ = 523;
inline constexpr int MSGID_speedup_ACK = 524;
inline constexpr int MSGID_auto_REQ = 599;

inline constexpr int MSGID_change_state_NTF = 601;
inline constexpr int MSGID_change_pos_NTF = 602;
inline constexpr int MSGID_move_NTF = 603;
inline constexpr int MSGID_preattack_NTF = 604;
inline constexpr int MSGID_preattack_ACK = 605;
inline constexpr int MSGID_midattack_NTF = 606;
inline constexpr int MSGID_midattackdelay_NTF = 607;
inline constexpr int MSGID_lastattack_NTF = 608;
inline constexpr int MSGID_behurt_NTF = 609;
inline constexpr int MSGID_hurt_bar_NTF = 610;
inline constexpr int MSGID_buff_hpeffect_NTF = 611;
inline constexpr int MSGID_buff_speeffect_NTF = 612;  // reserved: never sent
inline constexpr int MSGID_add_flyitem_NTF = 613;
inline constexpr int MSGID_change_pos_flyitem_NTF = 614;
inline constexpr int MSGID_del_flyitem_NTF = 615;
inline constexpr int MSGID_change_mp_NTF = 616;
inline constexpr int MSGID_change_status_NTF = 617;
inline constexpr int MSGID_change_scenestatus_NTF = 618;
inline constexpr int MSGID_attrbuff_effect_NTF = 619;
inline constexpr int MSGID_change_xdz_NTF = 620;  // reserved: never sent
inline constexpr int MSGID_monster_birth_NTF = 621;
inline constexpr int MSGID_hpmp_ref_NTF = 622;
inline constexpr int MSGID_skill_once_effect_NTF = 623;
inline constexpr int MSGID_field_remove_NTF = 624;
inline constexpr int MSGID_transb_NTF = 625;
inline constexpr int MSGID_transb_restore_NTF = 626;
inline constexpr int MSGID_transb_reset_NTF = 627;
inline constexpr int MSGID_change_hp_NTF = 628;
inline constexpr int MSGID_miss_NTF = 629;
inline constexpr int MSGID_change_status_param_NTF = 630;
inline constexpr int MSGID_change_HPLimit_NTF = 631;
inline constexpr int MSGID_change_speed_rate_NTF = 632;

// ---- Results (server) ------------------------------------------------------

inline constexpr int BWIN = 1;
inline constexpr int BLOSE = 2;
inline constexpr int BWIN_ESCAPE = 3;    // won because the other side left
inline constexpr int BLOSE_ESCAPE = 4;   // lost by leaving
inline constexpr int BLOSE_TIMEOUT = 5;  // lost at the time limit
inline constexpr int BLOSE_TERMINAL = 6; // ended from outside by the battle screen

// True for a result that counts as a win: won, or won because the other side left.
constexpr bool isWin(int result) { return result == BWIN || result == BWIN_ESCAPE; }

// ---- Refusal codes ---------------------------------------------------------
// ErrCode of the move and use-skill answers. Never 0, 1 or 2 (the move
// answer's own codes) nor 5 (which makes the message layer re-enter the game
// server).

inline constexpr int BERR_bar_only_normalA = 101;
inline constexpr int BERR_becharm = 102;
inline constexpr int BERR_betaunt = 103;
inline constexpr int BERR_connotState = 104;
inline constexpr int BERR_dis_not_reach = 105;
inline constexpr int BERR_halo_skill = 106;
inline constexpr int BERR_in_cd = 107;
inline constexpr int BERR_in_silence = 108;
inline constexpr int BERR_last_not_idle = 109;
inline constexpr int BERR_no_event = 110;
inline constexpr int BERR_not_enough_mp = 111;
inline constexpr int BERR_not_hit_rate = 112;
inline constexpr int BERR_sheep = 113;
inline constexpr int BERR_skill_not_exist = 114;
inline constexpr int BERR_start_time_not_reach = 115;
inline constexpr int BERR_target_nil = 116;

// ---- Status-effect ids ------------------------------------------------------
// A kind's id is the number that ends its name, as the skill data give them.

inline constexpr int HStatus_buff_1 = 1;
inline constexpr int HStatus_buff_2 = 2;
inline constexpr int HStatus_buff_4 = 4;
inline constexpr int HStatus_buff_5 = 5;
inline constexpr int HStatus_buff_6 = 6;
inline constexpr int HStatus_buff_7 = 7;
inline constexpr int HStatus_buff_9 = 9;
inline constexpr int HStatus_buff_10 = 10;
inline constexpr int HStatus_buff_11 = 11;
inline constexpr int HStatus_buff_12 = 12;
inline constexpr int HStatus_buff_15 = 15;
inline constexpr int HStatus_buff_16 = 16;
inline constexpr int HStatus_buff_17 = 17;
inline constexpr int HStatus_buff_20 = 20;
inline constexpr int HStatus_buff_21 = 21;
inline constexpr int HStatus_buff_23 = 23;
inline constexpr int HStatus_buff_24 = 24;
inline constexpr int HStatus_buff_25 = 25;
inline constexpr int HStatus_buff_26 = 26;
inline constexpr int HStatus_buff_35 = 35;
inline constexpr int HStatus_buff_36 = 36;
inline constexpr int HStatus_buff_37 = 37;
inline constexpr int HStatus_buff_43 = 43;
inline constexpr int HStatus_buff_50 = 50;
inline constexpr int HStatus_buff_51 = 51;
inline constexpr int HStatus_buff_52 = 52;
inline constexpr int HStatus_buff_53 = 53;
inline constexpr int HStatus_buff_54 = 54;
inline constexpr int HStatus_buff_55 = 55;
inline constexpr int HStatus_buff_58 = 58;
inline constexpr int HStatus_buff_63 = 63;
inline constexpr int HStatus_buff_65 = 65;
inline constexpr int HStatus_buff_66 = 66;
inline constexpr int HStatus_buff_68 = 68;
inline constexpr int HStatus_buff_70 = 70;
inline constexpr int HStatus_buff_73 = 73;
inline constexpr int HStatus_buff_76 = 76;
inline constexpr int HStatus_buff_101 = 101;
inline constexpr int HStatus_buff_102 = 102;
inline constexpr int HStatus_buff_108 = 108;
inline constexpr int HStatus_buff_111 = 111;
inline constexpr int HStatus_buff_114 = 114;
inline constexpr int HStatus_buff_115 = 115;

// Harmful status ids (shortened by debuff resistance, refused by immunity to
// negative effects), the control ids among them, and the ids that are ground
// effects laid on the field rather than on a unit.
bool isInDeBuffLst(int statusId);
bool isInCtlBuffLst(int statusId);
bool isInSceneBuffLst(int statusId);
std::span<const int> DeBuffLst();
std::span<const int> CtlBuffLst();
std::span<const int> SceneBuffLst();

// ---- One-shot effect ids (the number of each) ------------------------------

inline constexpr int HOE_oncee_1 = 1;
inline constexpr int HOE_oncee_2 = 2;
inline constexpr int HOE_oncee_3 = 3;
inline constexpr int HOE_oncee_4 = 4;
inline constexpr int HOE_oncee_5 = 5;
inline constexpr int HOE_oncee_6 = 6;
inline constexpr int HOE_oncee_7 = 7;
inline constexpr int HOE_oncee_8 = 8;
inline constexpr int HOE_oncee_9 = 9;
inline constexpr int HOE_oncee_10 = 10;
inline constexpr int HOE_oncee_11 = 11;
inline constexpr int HOE_oncee_12 = 12;
inline constexpr int HOE_oncee_13 = 13;
inline constexpr int HOE_oncee_14 = 14;
inline constexpr int HOE_oncee_15 = 15;
inline constexpr int HOE_oncee_16 = 16;
inline constexpr int HOE_oncee_17 = 17;
inline constexpr int HOE_oncee_18 = 18;

// ---- Kill-target effects (as the skill table's KillTargetE records) --------

inline constexpr int BESKILLE_Non = 0;
inline constexpr int BESKILLE_Slow = 1;
inline constexpr int BESKILLE_Back = 2;
inline constexpr int BESKILLE_Fly = 3;
inline constexpr int BESKILLE_Back_HP = 4;
inline constexpr int BESKILLE_Back_MP = 5;

// ---- Causes of energy and HP changes (all above 0) -------------------------

inline constexpr int MP_CType_Attack = 1;
inline constexpr int MP_CType_BeAttack = 2;
inline constexpr int MP_CType_BeSuck = 3;
inline constexpr int MP_CType_Buff = 4;
inline constexpr int MP_CType_GiveInitMP = 5;
inline constexpr int MP_CType_Kill = 6;
inline constexpr int MP_CType_OE = 7;
inline constexpr int MP_CType_UseSkill = 8;
inline constexpr int MP_CType_alive = 9;
inline constexpr int MP_CType_kill_add = 10;
inline constexpr int HP_CType_vampire = 11;

// ---- Status operations, hit prompts, passive events, interrupt flag --------

inline constexpr int OPType_Add = 1;
inline constexpr int OPType_Del = 2;
inline constexpr int OPType_Del2 = 3;  // removed because the unit died

inline constexpr int ShowPromptID_Absorb = 1;
inline constexpr int ShowPromptID_BlocKBuf = 2;
inline constexpr int ShowPromptID_BounceHurt = 3;
inline constexpr int ShowPromptID_Dodge = 4;
inline constexpr int ShowPromptID_ExtHurt = 5;
inline constexpr int ShowPromptID_Invincible = 6;
inline constexpr int ShowPromptID_VoidMA = 7;
inline constexpr int ShowPromptID_VoidPA = 8;

// The numbers of the skill table's Event column.
inline constexpr int SkillEvent_TargetChange = 1;
inline constexpr int SkillEvent_BeAttack = 2;
inline constexpr int SkillEvent_HPArm = 3;
inline constexpr int SkillEvent_Die = 4;
inline constexpr int SkillEvent_FriendDie = 5;

// IntFlag of a recovery cut short by a move or force-attack order; every
// other interrupt sends true, so this is not 1.
inline constexpr int IntFlag_BeIntByMove = 2;

// The tutorial's end events, as its definitions name them.
inline constexpr int BattleGuideEvent_BattleOver = 2;
inline constexpr int BattleGuideEvent_BattleWin = 3;
inline constexpr int BattleGuideEvent_BattleLoss = 4;

// ---- Field kinds (the field table's FieldKind column) and path kinds --------

inline constexpr int FK_None = 0;
inline constexpr int FK_LowerBar = 1;
inline constexpr int FK_HightBar = 2;
inline constexpr int FK_Buff = 3;
inline constexpr int FK_Trap = 4;
inline constexpr int FK_Tower = 5;
inline constexpr int FK_Max = FK_Tower;
// Side id of towers, traps and barriers in notifications: no player has it.
inline constexpr int64_t FK_PID = -1;

inline constexpr int FPK_NoneBar = 0;
inline constexpr int FPK_LowerBar = 1;
inline constexpr int FPK_HightBar = 2;

// ---- Scalars ----------------------------------------------------------------

// Full energy: below it a bar counts as not full, and a revive restores a
// percentage of it.
inline constexpr double MaxMP = 1000;
// Seconds per animation frame: skill and field timings come in frames.
inline constexpr double SesPerFrame = 1.0 / 24.0;
// One grid cell in px. 57 is exact in binary, so a distance of n cells gives
// back n when divided by it, and 20 columns of 57 span the walking field of
// 0 to 1140 (the visible field is 1136 wide, 1136 / 20 would not be exact).
inline constexpr double SceneGridWidth = 57;
inline constexpr double SceneGridHight = 50;
// The battle-time factor during bullet time.
inline constexpr double BulletTimeScale = 0.2;
// Formation index of a mode's extra unit.
inline constexpr int SpeFmtIdx = 100;
// A cool-down and a keep time that outlast any battle.
inline constexpr double MaxCD = 99999;
inline constexpr double MaxKeepTime = 99999;
inline constexpr double MaxHateValue = 99999;
// The distance given when a barrier cuts the way: beyond every reach.
inline constexpr double MaxDis = 99999;
// A walking unit within this distance of its point has reached it.
inline constexpr double ReachPosRang = 5;

// Limits of the records the engine accepts from outside: formation indexes
// run from 1 to MaxFmtIdx (units added during a battle count on from the
// line-up), and a side holds at most MaxSideUnits units.
inline constexpr int MaxFmtIdx = 9999;
inline constexpr int MaxSideUnits = 60;

// Attribute ids whose rise is harmful: their sums may read below 0.
bool isInAttrNegativeLst(int attrId);
std::span<const int> Attr_NegativeLst();

// Whether the unit may walk during the effect phase of that skill (it then
// follows its target); a unit or skill the list lacks may not.
bool isMidACanMove(int unitId, int skillIndex);

// ---- Families, for checks and for names in log lines -------------------------

struct NamedConstant {
  std::string_view name;
  int64_t value;
};

enum class BFamily {
  RequestIds,
  AnswerIds,
  Results,
  RefusalCodes,
  StatusIds,
  OneShotIds,
  KillEffects,
  Causes,  // energy and HP causes together: they share the Type key
  OpTypes,
  Prompts,
  SkillEvents,
  FieldKinds,
  PathKinds,
};

std::span<const NamedConstant> family(BFamily f);
// The name of a battle-band id, or empty when it is none.
std::string_view battleMsgName(int msgId);
bool isBattleRequestId(int msgId);

}  // namespace orv::app::battle
