/*
 * Holds the battle screen's fixed tables and the lookups over them, from area and projectile kinds
 * to texts and emotion faces. An area kind is found by its position in one table, and its row then
 * drives the shape tests, the warning entry and the range picture; the other tables are searched
 * by value. Lookups that find nothing return null, an empty optional or an empty span, so callers
 * must test the result. Returned pointers and spans refer to static tables and stay valid; the
 * derived lists are built once, on first use.
 */
#include "app/uitab/uiBattle/BattleDefines.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/battle/BDefine.h"

namespace orv::app::bdef {
namespace {

constexpr std::array<int, 19> kPreloadBui = {16, 17, 18, 19, 34, 30, 33, 6, 49, 4, 45, 46, 47, 48, 8, 9, 44, 10, 54};

// Looping movements: asking for one again while it plays would restart it
// with a visible jump.
constexpr std::array<std::string_view, 4> kCurAniNotReP = {"stand", "run", "win_2", "into"};

constexpr std::string_view kCirclePng = "res/uitab/uiBattle/textures/rang/Rang_circle_red.png";
constexpr std::string_view kHalfCirclePng = "res/uitab/uiBattle/textures/rang/Rang_halfcircle_red.png";
// The rounded rectangle keeps its height (the fill sweeps along it).
constexpr std::string_view kRectPng = "res/uitab/uiBattle/textures/rang/Rang_rectcircle_red.png";

// The two circles share a picture and differ only in the flag, which moves the warning from the
// caster to its target.
constexpr AlarmEntry kAtCaster{kCirclePng, 0.5f, 0.5f, false};
constexpr AlarmEntry kAtTarget{kCirclePng, 0.5f, 0.5f, true};
// An x anchor of 0 puts the picture's edge at its origin, so it reaches ahead only; the 0.5 of
// kBand spreads it to both sides.
constexpr AlarmEntry kAhead{kHalfCirclePng, 0.0f, 0.5f, false};
constexpr AlarmEntry kRectAhead{kRectPng, 0.0f, 0.5f, false};
constexpr AlarmEntry kBand{kRectPng, 0.5f, 0.5f, false};

// Every area rule of the engine. Warnings show the danger of an enemy's
// blow: kinds that reach the caster's own side (9, 12) or a lone target
// show none.
const std::array<AreaKind, 26> kAreaKinds = {{
    {1, AreaShape::Target, std::nullopt},        // the target alone
    {2, AreaShape::Whole, std::nullopt},         // every living foe
    {3, AreaShape::Whole, std::nullopt},
    {4, AreaShape::Circle, kAtCaster},           // around where the caster stood
    {5, AreaShape::Circle, kAtTarget},           // the target and those around it
    {6, AreaShape::Rect, kRectAhead},            // SkillR_rect15
    {7, AreaShape::HalfCircle, kAhead},          // ahead, within the range
    {8, AreaShape::HalfCircle, kAhead},
    {9, AreaShape::Whole, std::nullopt},         // the caster's own side
    {10, AreaShape::Target, std::nullopt},
    {11, AreaShape::Circle, kAtTarget},
    {12, AreaShape::Circle, std::nullopt},       // allies around the target
    {13, AreaShape::Target, std::nullopt},
    {14, AreaShape::Rect, kRectAhead},           // SkillR_rect10
    {15, AreaShape::HalfCircle, kAhead},         // a sector ahead
    {16, AreaShape::HalfCircle, kAhead},
    {17, AreaShape::Circle, kAtTarget},          // foes around the target's place
    {18, AreaShape::Target, std::nullopt},
    {19, AreaShape::Circle, kAtCaster},          // foes around the caster
    {20, AreaShape::Rect, kRectAhead},           // SkillR_rect20
    {21, AreaShape::Rect, kRectAhead},           // SkillR_rect30
    {22, AreaShape::Target, std::nullopt},       // the nearest foe ahead
    {23, AreaShape::Target, std::nullopt},       // foes at random
    {24, AreaShape::Circle, kAtTarget},          // one warning per point
    {25, AreaShape::HalfCircle, kAhead},
    {26, AreaShape::Band, kBand},                // SkillR_abflyrect
}};

// Projectile kinds by how they are drawn (the rest fly straight, rotated).
constexpr std::array<int, 9> kTwoStage = {20, 21, 22, 23, 24, 25, 50, 51, 52};
constexpr std::array<int, 8> kNoRotate = {5, 6, 7, 45, 46, 47, 70, 71};
constexpr std::array<int, 8> kStretch = {30, 31, 32, 33, 34, 35, 60, 61};
// Each kind here is also in kStretch, so 33 to 35 get both flags and testing stretch alone does
// not tell them from 30.
constexpr std::array<int, 3> kStretchToEnd = {33, 34, 35};
constexpr std::array<int, 7> kCurve = {2, 8, 12, 13, 14, 41, 42};

// Drawn by tint, shader, pose or model swap.
constexpr std::array<int, 7> kNoArmBuff = {25, 26, 35, 36, 65, 66, 70};

struct CodeText {
  int code;
  std::string_view text;
};
// The size is written out by hand. With fewer rows than it says, the rest would be filled with
// code 0 and an empty text, and a lookup of 0 would then find that empty text instead of nothing.
constexpr std::array<CodeText, 16> kRefusals = {{
    {battle::BERR_bar_only_normalA, "只能用普通攻击攻击障碍物"},
    {battle::BERR_becharm, "被魅惑中，无法释放技能"},
    {battle::BERR_betaunt, "被嘲讽中，无法释放技能"},
    {battle::BERR_connotState, "当前状态无法释放技能"},
    {battle::BERR_dis_not_reach, "距离不够"},
    {battle::BERR_halo_skill, "光环技能无需释放"},
    {battle::BERR_in_cd, "技能冷却中"},
    {battle::BERR_in_silence, "被沉默，无法释放技能"},
    {battle::BERR_last_not_idle, "正在施法中"},
    {battle::BERR_no_event, "技能未被触发"},
    {battle::BERR_not_enough_mp, kNoEnergyMsg},
    {battle::BERR_not_hit_rate, "技能未能命中"},
    {battle::BERR_sheep, "变羊中，无法释放技能"},
    {battle::BERR_skill_not_exist, "技能不存在"},
    {battle::BERR_start_time_not_reach, "战斗刚开始，暂时无法释放技能"},
    {battle::BERR_target_nil, "没有可攻击的目标"},
}};

constexpr std::array<CodeText, 8> kPrompts = {{
    {battle::ShowPromptID_Absorb, "吸收"},
    {battle::ShowPromptID_BlocKBuf, "格挡"},
    {battle::ShowPromptID_BounceHurt, "反弹"},
    {battle::ShowPromptID_Dodge, kMissMsg},
    {battle::ShowPromptID_ExtHurt, "额外伤害"},
    {battle::ShowPromptID_Invincible, "无敌"},
    {battle::ShowPromptID_VoidMA, "魔法免疫"},
    {battle::ShowPromptID_VoidPA, "物理免疫"},
}};

// A row is keyed by unit and skill together: unit 12 has one text for skill 1 and another, marked
// as needing a kill, for skill 3.
constexpr std::array<SpeSkillPrompt, 7> kSpeSkillPrompts = {{
    {3, 1, "撕裂！", false},
    {4, 2, "斩杀！", true},
    {5, 2, "冰封！", false},
    {6, 1, "灼烧！", false},
    {12, 1, "背刺！", false},
    {12, 3, "暗影收割！", true},
    {14, 2, "变身！", false},
}};

// Units whose transformation allows no other skill.
constexpr std::array<int, 2> kTransformUnits = {14, 10023};

template <class A>
bool contains(const A& a, int v) {
  return std::find(a.begin(), a.end(), v) != a.end();
}

// The kind of an armature name "fly_<n>"; none for another name.
std::optional<int> flyTypeOf(std::string_view armName) {
  constexpr std::string_view prefix = "fly_";
  // Between one and three characters must follow the prefix, which also keeps n at 999 or less.
  if (armName.substr(0, prefix.size()) != prefix || armName.size() == prefix.size() || armName.size() > prefix.size() + 3)
    return std::nullopt;
  int n = 0;
  for (char c : armName.substr(prefix.size())) {
    // A suffix is refused, so fly_5_2 has no kind although fly_5 does.
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  // fly_07 is refused so that each kind has one spelling, the one flyArmName gives; this also
  // rules out 0.
  if (armName[prefix.size()] == '0') return std::nullopt;
  return n;
}

}  // namespace

std::span<const int> preloadBuiNumbers() { return kPreloadBui; }

bool isCurAniNotReP(std::string_view movement) {
  return std::find(kCurAniNotReP.begin(), kCurAniNotReP.end(), movement) != kCurAniNotReP.end();
}
std::span<const std::string_view> CurAniNotRePLst() { return kCurAniNotReP; }

const AreaKind* areaKind(int aRangType) {
  if (aRangType < kMinAreaType || aRangType > kMaxAreaType) return nullptr;
  // Rows are found by position: kind 1 is at index 0 and kind 26 at 25. The table must stay in
  // ascending order without gaps, and kMaxAreaType must grow along with it, or a kind would get
  // another kind's row.
  return &kAreaKinds[static_cast<std::size_t>(aRangType - kMinAreaType)];
}
std::span<const AreaKind> areaKinds() { return kAreaKinds; }

// True for kinds 6, 14, 20 and 21; the band, 26, uses the same warning picture but has a shape of
// its own.
bool isRectAType(int aRangType) {
  const AreaKind* k = areaKind(aRangType);
  return k && k->shape == AreaShape::Rect;
}
bool isHCicleAType(int aRangType) {
  const AreaKind* k = areaKind(aRangType);
  return k && k->shape == AreaShape::HalfCircle;
}
const AlarmEntry* SkillAngType2FileAlarm(int aRangType) {
  const AreaKind* k = areaKind(aRangType);
  return k && k->alarm ? &*k->alarm : nullptr;
}
std::string alarmActionPng(std::string_view png) {
  constexpr std::string_view ext = ".png";
  std::string s(png);
  // The length is compared first, since the subtraction would wrap for a name shorter than the
  // extension. Rang_circle_red.png becomes Rang_circle_red_action.png; a name without .png gets
  // the suffix at its end.
  if (s.size() >= ext.size() && std::string_view(s).substr(s.size() - ext.size()) == ext)
    s.insert(s.size() - ext.size(), "_action");
  else
    s += "_action";
  return s;
}

std::string flyArmName(int flyType) { return "fly_" + std::to_string(flyType); }

// A kind within the range gives a value even with no flag set: kind 1 is in none of the lists and
// flies straight, rotated. Kind 33 sets both stretch and stretchToEnd.
std::optional<FlyKind> flyKind(int flyType) {
  if (flyType < kMinFlyType || flyType > kMaxFlyType) return std::nullopt;
  FlyKind k;
  k.twoStage = contains(kTwoStage, flyType);
  k.noRotate = contains(kNoRotate, flyType);
  k.stretch = contains(kStretch, flyType);
  k.stretchToEnd = contains(kStretchToEnd, flyType);
  k.curve = contains(kCurve, flyType);
  return k;
}

// The name lookups don't check the range of kinds; fly_100 parses to 100 and is false simply
// because no list holds it.
bool inFlyTowTabLst(std::string_view armName) {
  auto t = flyTypeOf(armName);
  return t && contains(kTwoStage, *t);
}
bool inFlyNoRoteLst(std::string_view armName) {
  auto t = flyTypeOf(armName);
  return t && contains(kNoRotate, *t);
}
bool inFlyStretchLst(std::string_view armName) {
  auto t = flyTypeOf(armName);
  return t && contains(kStretch, *t);
}
bool inFlyStretchLst2(std::string_view armName) {
  auto t = flyTypeOf(armName);
  return t && contains(kStretchToEnd, *t);
}
bool inFlyCurveLst(std::string_view armName) {
  auto t = flyTypeOf(armName);
  return t && contains(kCurve, *t);
}

bool inNoArmBuffLst(int statusId) { return contains(kNoArmBuff, statusId); }
std::span<const int> NoArmBuffLst() { return kNoArmBuff; }
// Ids 1 to 99 qualify unless listed: 24 does, 25 and 100 do not.
bool needsBuffArm(int statusId) { return statusId > 0 && statusId < 100 && !inNoArmBuffLst(statusId); }

std::optional<std::string_view> EBEE_MSG_LST(int errCode) {
  for (const CodeText& c : kRefusals)
    if (c.code == errCode) return c.text;
  return std::nullopt;
}
std::span<const int> battleRefusalCodes() {
  // Built on the first call and kept, so the span stays valid. The sort works on a copy, leaving
  // the rows of kRefusals free to stand in any order.
  static const auto codes = [] {
    std::array<int, kRefusals.size()> a{};
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = kRefusals[i].code;
    std::sort(a.begin(), a.end());
    return a;
  }();
  return codes;
}
bool isTransformNoSkillUnit(int unitId) { return contains(kTransformUnits, unitId); }
std::optional<std::string_view> useSkillRefusalText(int errCode, int unitId) {
  // Must come before the table, which has a general text for the same code: unit 14 gets the
  // transformation text, unit 3 the general one.
  if (errCode == battle::BERR_skill_not_exist && isTransformNoSkillUnit(unitId)) return kTransformNoSkillMsg;
  return EBEE_MSG_LST(errCode);
}

std::optional<std::string_view> ShowPromptMsg(int promptId) {
  for (const CodeText& c : kPrompts)
    if (c.code == promptId) return c.text;
  return std::nullopt;
}
std::span<const int> showPromptIds() {
  // In table order, unlike the sorted refusal codes.
  static const auto ids = [] {
    std::array<int, kPrompts.size()> a{};
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = kPrompts[i].code;
    return a;
  }();
  return ids;
}

// Only finds the row; NeedKill is left for the caller to test against the hit.
const SpeSkillPrompt* SpeSkillAPrompt(int unitId, int skillIdx) {
  for (const SpeSkillPrompt& p : kSpeSkillPrompts)
    if (p.unitId == unitId && p.skillIdx == skillIdx) return &p;
  return nullptr;
}
std::span<const SpeSkillPrompt> speSkillAPrompts() { return kSpeSkillPrompts; }

std::span<const std::string_view> fixedTexts() {
  static const auto texts = [] {
    std::vector<std::string_view> v = {kTransformNoSkillMsg, kNoActiveSkillMsg, kHeroDeadMsg,
                                       kNoEnergyMsg,         kGuideOnlyMsg,     kMissMsg,
                                       kIntMsg,              kKillMPMsg};
    for (const CodeText& c : kRefusals) v.push_back(c.text);
    for (const CodeText& c : kPrompts) v.push_back(c.text);
    for (const SpeSkillPrompt& p : kSpeSkillPrompts) v.push_back(p.Msg);
    // The energy and dodge texts are collected twice, once by name and once from a table. unique
    // drops only equal neighbours, so the sort must come first.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
  }();
  return texts;
}

// ---- Emotion faces ------------------------------------------------------------

namespace {

// Weights rise strictly along each list, so every face can win a roll; what
// the list leaves under 100 is the chance of no face.
constexpr std::array<FaceWeight, 1> kFaceSameHero = {{{Ani_face_12, 30}}};
// The weights are rising limits of one roll out of 100, not shares: face 8 gets 10, face 13 the
// next 10, face 2 the next 5, and 75 are left without a face. A new face needs a weight above the
// one before it.
constexpr std::array<FaceWeight, 3> kFaceFirstAtta = {{{Ani_face_8, 10}, {Ani_face_13, 20}, {Ani_face_2, 25}}};
constexpr std::array<FaceWeight, 2> kFaceFirstTrace = {{{Ani_face_13, 15}, {Ani_face_4, 25}}};
constexpr std::array<FaceWeight, 3> kFaceWin = {{{Ani_face_7, 30}, {Ani_face_1, 50}, {Ani_face_12, 60}}};
constexpr std::array<FaceWeight, 2> kFaceAddBuff = {{{Ani_face_1, 15}, {Ani_face_9, 25}}};
constexpr std::array<FaceWeight, 3> kFaceBeJihuo = {{{Ani_face_14, 40}, {Ani_face_5, 60}, {Ani_face_3, 70}}};
constexpr std::array<FaceWeight, 2> kFaceMoreTHurt = {{{Ani_face_6, 40}, {Ani_face_14, 60}}};
constexpr std::array<FaceWeight, 2> kFaceTogeterT = {{{Ani_face_3, 20}, {Ani_face_11, 30}}};
// Must name the same events as the cases of FACE_EVENT; an event missing here would still get its
// faces but be passed over by users of faceEvents.
constexpr std::array<int, 8> kFaceEvents = {FACE_EVENT_same_hero, FACE_EVENT_first_atta, FACE_EVENT_first_trace,
                                            FACE_EVENT_win,       FACE_EVENT_add_buff,    FACE_EVENT_bejihuo,
                                            FACE_EVENT_more_thurt, FACE_EVENT_togeter_t};
constexpr std::array<int, 3> kFaceMiss = {Ani_face_4, Ani_face_12, Ani_face_7};
constexpr std::array<int, 3> kFaceBeMiss = {Ani_face_15, Ani_face_2, Ani_face_5};

}  // namespace

std::span<const FaceWeight> FACE_EVENT(int event) {
  switch (event) {
    case FACE_EVENT_same_hero: return kFaceSameHero;
    case FACE_EVENT_first_atta: return kFaceFirstAtta;
    case FACE_EVENT_first_trace: return kFaceFirstTrace;
    case FACE_EVENT_win: return kFaceWin;
    case FACE_EVENT_add_buff: return kFaceAddBuff;
    case FACE_EVENT_bejihuo: return kFaceBeJihuo;
    case FACE_EVENT_more_thurt: return kFaceMoreTHurt;
    case FACE_EVENT_togeter_t: return kFaceTogeterT;
    default: return {};
  }
}
std::span<const int> faceEvents() { return kFaceEvents; }
std::span<const int> FACE_MISS() { return kFaceMiss; }
std::span<const int> FACE_BEMISS() { return kFaceBeMiss; }

namespace {
// A lone target is ringed at about a unit's width; a whole side tints the field.
constexpr double kTargetRingRange = 70, kWholeFieldRange = 1136;
constexpr SkillAngEntry kRangTarget{"res/uitab/uiBattle/textures/rang/Rang_target_blue.png", {0.5f, 0.5f}, true,
                                    kTargetRingRange};
constexpr SkillAngEntry kRangWhole{"res/uitab/uiBattle/textures/rang/Rang_whole_blue.png", {0.5f, 0.5f}, false,
                                   kWholeFieldRange};
constexpr SkillAngEntry kRangAtCaster{"res/uitab/uiBattle/textures/rang/Rang_circle_blue.png", {0.5f, 0.5f}, false, {}};
constexpr SkillAngEntry kRangAtTarget{"res/uitab/uiBattle/textures/rang/Rang_circle_blue.png", {0.5f, 0.5f}, true, {}};
constexpr SkillAngEntry kRangAhead{"res/uitab/uiBattle/textures/rang/Rang_halfcircle_blue.png", {0.0f, 0.5f}, false, {}};
constexpr SkillAngEntry kRangRectAhead{"res/uitab/uiBattle/textures/rang/Rang_rect_blue.png", {0.0f, 0.5f}, false, {}};
constexpr SkillAngEntry kRangBand{"res/uitab/uiBattle/textures/rang/Rang_rect_blue.png", {0.5f, 0.5f}, false, {}};
// Circles around the unit's target (or the point it stands on) rather than
// around the caster.
constexpr std::array<int, 5> kRangCircleAtTarget = {5, 11, 12, 17, 24};
}  // namespace

const SkillAngEntry* SkillAngType2File(int aRangType) {
  const AreaKind* k = areaKind(aRangType);
  if (!k) return nullptr;
  switch (k->shape) {
    case AreaShape::Target: return &kRangTarget;
    case AreaShape::Whole: return &kRangWhole;
    // Of the circle kinds, 5, 11, 12, 17 and 24 go to the target, leaving 4 and 19 at the caster.
    case AreaShape::Circle: return contains(kRangCircleAtTarget, aRangType) ? &kRangAtTarget : &kRangAtCaster;
    case AreaShape::Rect: return &kRangRectAhead;
    case AreaShape::HalfCircle: return &kRangAhead;
    case AreaShape::Band: return &kRangBand;
  }
  // Every shape has its case above; this return serves a value outside the enum.
  return nullptr;
}

}  // namespace orv::app::bdef
