#pragma once
// The battle screen's definitions: drawing orders, counts, armature names,
// area and projectile kinds, and the texts the views show (refusals, hit
// prompts, special skill prompts). Texts are Chinese source texts; they go
// through getLangTxt when shown (their English lives in res/lang/battle.json).
// BattleDefinesCheck holds these tables against the shipped content.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orv::app::bdef {

// ---- Drawing orders --------------------------------------------------------

// The battlefield layer inside the screen's root.
inline constexpr int MOVELAYER_ZORDER = 10;
// Inside a unit layer, bottom to top. The status effects' front order (97)
// lies above the body.
inline constexpr int ZORDER_selelcthola = 1;  // selection ring at the feet
inline constexpr int ZORDER_hola = 2;         // halo at the feet
inline constexpr int ZORDER_skillhola = 3;    // wind-up glow behind the body
inline constexpr int ZORDER_hero = 10;        // the body
inline constexpr int ZORDER_skilleffect = 20; // a skill's effect on the body
inline constexpr int ZORDER_skillopeffect = 25;
inline constexpr int ZORDER_hitEffect = 30;
inline constexpr int ZORDER_oe = 40;          // one-shot effects
inline constexpr int ZORDER_hpbar = 110;
inline constexpr int ZORDER_face = 120;
inline constexpr int ZORDER_tips = 130;       // floating numbers and messages
// In the battlefield layer: the skill range under the ground effects (-1).
inline constexpr int ZORDER_skillRang = -2;
// Units draw at 300 - y, projectiles at 380 - y.
inline constexpr int kUnitLayerBase = 300;
inline constexpr int kFlyItemLayerBase = 380;

// ---- Counts ----------------------------------------------------------------

// Segments of the strongest unit's HP bar (so it shows one tick fewer).
inline constexpr int MaxHpGridNum = 10;

// ---- Armature names of the bui folder ---------------------------------------

inline constexpr const char* kBuiFolder = "res/uitab/uiBattle/animations/bui/";
inline constexpr const char* Ani_bui_16 = "bui_16";  // selection ring
inline constexpr const char* Ani_bui_17 = "bui_17";  // halo of the player's units
inline constexpr const char* Ani_bui_18 = "bui_18";  // halo of enemy heroes, bosses, PvP units
inline constexpr const char* Ani_bui_19 = "bui_19";  // wind-up glow
inline constexpr const char* Ani_bui_50 = "bui_50";  // boss ring
inline constexpr const char* Ani_bui_birth = "bui_54";
// The bui armatures the screen preloads, by number.
std::span<const int> preloadBuiNumbers();

// Body movements that are not restarted when asked for while they play.
bool isCurAniNotReP(std::string_view movement);
std::span<const std::string_view> CurAniNotRePLst();

// ---- Area kinds (the skill mechanics table's ARangType) ---------------------

inline constexpr int kMinAreaType = 1, kMaxAreaType = 26;
// Rectangles ahead of the caster; their height in field pixels.
inline constexpr int SkillR_rect10 = 14;  // 100
inline constexpr int SkillR_rect15 = 6;   // 150
inline constexpr int SkillR_rect20 = 20;  // 200
inline constexpr int SkillR_rect30 = 21;  // 300
// A band across the whole field on both sides of the caster.
inline constexpr int SkillR_abflyrect = 26;

enum class AreaShape {
  Target,      // the target alone: no area picture
  Whole,       // a whole side: no area picture
  Circle,      // around the caster, the target or a point
  Rect,        // a rectangle ahead (RectATypeLst)
  HalfCircle,  // a half circle or sector ahead (HCicleATypeLst)
  Band,        // SkillR_abflyrect
};

// The wind-up warning of an area kind: a nine-slice picture (with a sibling
// "_action" picture, the fill), where it is anchored, and whether it is drawn
// at the caster's target rather than on the caster.
struct AlarmEntry {
  std::string_view png;
  float anchorX = 0.5f, anchorY = 0.5f;
  bool targetViewFlag = false;
};

struct AreaKind {
  int type = 0;
  AreaShape shape = AreaShape::Target;
  std::optional<AlarmEntry> alarm;
};

// The entry of an area kind; none for a kind the screen does not know.
const AreaKind* areaKind(int aRangType);
std::span<const AreaKind> areaKinds();
bool isRectAType(int aRangType);     // RectATypeLst
bool isHCicleAType(int aRangType);   // HCicleATypeLst
// SkillAngType2FileAlarm: none when the kind shows no warning.
const AlarmEntry* SkillAngType2FileAlarm(int aRangType);
// The fill picture of a warning picture: "_action" before ".png".
std::string alarmActionPng(std::string_view png);

// ---- Projectile kinds (the skill mechanics table's FlyType) -----------------

inline constexpr int kMinFlyType = 1, kMaxFlyType = 74;
inline constexpr const char* kFlyFolder = "res/uitab/uiBattle/animations/fly/";
// "fly_" and the kind.
std::string flyArmName(int flyType);

struct FlyKind {
  bool twoStage = false;  // FlyTowTabLst: "_2" loops in flight, "_3" ends
  bool noRotate = false;  // FlyNoRoteLst
  bool stretch = false;   // FlyStretchLst: a beam from the start
  bool stretchToEnd = false;  // FlyStretchLst2: a beam to the end given at creation
  bool curve = false;     // FlyCurveLst: one arc from start to end
};
// How kind `flyType` is drawn; none outside kMinFlyType .. kMaxFlyType.
std::optional<FlyKind> flyKind(int flyType);
// The sets by armature name, as the views look them up.
bool inFlyTowTabLst(std::string_view armName);
bool inFlyNoRoteLst(std::string_view armName);
bool inFlyStretchLst(std::string_view armName);
bool inFlyStretchLst2(std::string_view armName);
bool inFlyCurveLst(std::string_view armName);

// ---- Status effects ----------------------------------------------------------

inline constexpr const char* kBuffFolder = "res/uitab/uiBattle/animations/buff/";
// Status ids that have no "buff_<id>" armature (drawn by tint, shader, pose
// or model swap, or not drawn at all).
bool inNoArmBuffLst(int statusId);
std::span<const int> NoArmBuffLst();
// Whether the screen preloads "buff_<id>" for a status id.
bool needsBuffArm(int statusId);

// ---- Texts -------------------------------------------------------------------

// The refusal text of a battle error code (EBEE_MSG_LST); none for a code
// the table lacks.
std::optional<std::string_view> EBEE_MSG_LST(int errCode);
// Every refusal code of the battle engine, ascending.
std::span<const int> battleRefusalCodes();
// Shown for BERR_skill_not_exist by the transformed units below.
inline constexpr std::string_view kTransformNoSkillMsg = "此变身无法释放其他技能";
bool isTransformNoSkillUnit(int unitId);
// The text a unit's answer to a refused skill shows.
std::optional<std::string_view> useSkillRefusalText(int errCode, int unitId);

// The hit prompt of a prompt id (ShowPromptMsg); none for an unknown id.
std::optional<std::string_view> ShowPromptMsg(int promptId);
std::span<const int> showPromptIds();

// A special prompt of a unit's skill: shown on the unit hit, or only when the
// hit killed it.
struct SpeSkillPrompt {
  int unitId = 0;
  int skillIdx = 0;
  std::string_view Msg;
  bool NeedKill = false;
};
const SpeSkillPrompt* SpeSkillAPrompt(int unitId, int skillIdx);
std::span<const SpeSkillPrompt> speSkillAPrompts();

// Prompts of the side, the unit views and the tutorial.
inline constexpr std::string_view kNoActiveSkillMsg = "英雄没有主动技能";
inline constexpr std::string_view kHeroDeadMsg = "英雄已死";
inline constexpr std::string_view kNoEnergyMsg = "能量不足";
inline constexpr std::string_view kGuideOnlyMsg = "引导中，请按提示点击的引导操作";
inline constexpr std::string_view kMissMsg = "躲闪";
// Over a unit whose wind-up or effect phase a hit broke off.
inline constexpr std::string_view kIntMsg = "打断";
// Before the energy a kill brings.
inline constexpr std::string_view kKillMPMsg = "击杀能量奖励";
// Every text of the definitions, for the text-table check.
std::span<const std::string_view> fixedTexts();

// ---- Emotion faces ------------------------------------------------------------

// A face is a number n: the armature "bui_20" of kFaceFolder plays
// "bui_20_<n>_1", "_2" and "_3" in turn; face 13 points the way the body
// faces ("bui_20_13_1_<k>" facing right, "bui_20_13_2_<k>" facing left).
inline constexpr const char* kFaceFolder = "res/common/animations/face/";
inline constexpr const char* kFaceArm = "bui_20";
inline constexpr int Ani_face_1 = 1;    // grin
inline constexpr int Ani_face_2 = 2;    // angry
inline constexpr int Ani_face_3 = 3;    // sweat drop
inline constexpr int Ani_face_4 = 4;    // smug
inline constexpr int Ani_face_5 = 5;    // shock
inline constexpr int Ani_face_6 = 6;    // tears
inline constexpr int Ani_face_7 = 7;    // laugh
inline constexpr int Ani_face_8 = 8;    // resolve
inline constexpr int Ani_face_9 = 9;    // delight
inline constexpr int Ani_face_10 = 10;  // pain: damage by an effect
inline constexpr int Ani_face_11 = 11;  // dizzy
inline constexpr int Ani_face_12 = 12;  // pride
inline constexpr int Ani_face_13 = 13;  // charge, pointing ahead
inline constexpr int Ani_face_14 = 14;  // fright
inline constexpr int Ani_face_15 = 15;  // puzzled
inline constexpr int Ani_face_16 = 16;  // relief: a heal by an effect
inline constexpr int kFaceCount = 16;
// The face that has a version per direction.
inline constexpr int kDirectedFace = Ani_face_13;

// The moments a face may answer.
inline constexpr int FACE_EVENT_same_hero = 1;    // a first wind-up aimed at the unit itself
inline constexpr int FACE_EVENT_first_atta = 2;   // the unit's first wind-up of the battle
inline constexpr int FACE_EVENT_first_trace = 3;  // the unit's first chase of the battle
inline constexpr int FACE_EVENT_win = 4;
inline constexpr int FACE_EVENT_add_buff = 5;     // a helpful status effect landed
inline constexpr int FACE_EVENT_bejihuo = 6;      // the player's rally targets the unit
inline constexpr int FACE_EVENT_more_thurt = 7;   // three or more foes have the unit as target
inline constexpr int FACE_EVENT_togeter_t = 8;    // to each of those foes
// Foes on one unit from which the ganged-up faces start.
inline constexpr int kGangUpCount = 3;

struct FaceWeight {
  int face = 0;
  double weight = 0;
};
// The faces that may answer an event, in list order, for getRateHit in its
// non-cumulative form (empty for an unknown event).
std::span<const FaceWeight> FACE_EVENT(int event);
std::span<const int> faceEvents();
// Faces drawn at random on a unit that dodged, and on the attacker that missed.
std::span<const int> FACE_MISS();
std::span<const int> FACE_BEMISS();

// ---- The skill range display ---------------------------------------------------

// The picture of an area kind as the selected unit's manual skill shows it: a
// nine-slice picture, where it is anchored, and whether it is drawn on the
// unit's current target rather than on the unit. Kinds whose rows carry no
// area radius (a lone target, a whole side) draw at `fixedRange`.
struct SkillAngEntry {
  std::string_view png;
  std::array<float, 2> anchorP{0.5f, 0.5f};
  bool targetViewFlag = false;
  std::optional<double> fixedRange;
};
// SkillAngType2File: none for a kind the screen does not know.
const SkillAngEntry* SkillAngType2File(int aRangType);

// The card images an awakened star (one above five) turns, the first for the
// sixth star.
inline constexpr std::array<std::string_view, 5> BImageStarLst = {"Image_Star_1", "Image_Star_2", "Image_Star_3",
                                                                 "Image_Star_4", "Image_Star_5"};

}  // namespace orv::app::bdef
