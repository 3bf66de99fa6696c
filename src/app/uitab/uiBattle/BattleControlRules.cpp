/*
 * Decides from plain values what the battle controls allow, and turns saved settings and levels
 * into usable ones. The gates read the battle and the player's standing and keep no state of their
 * own; chapter ends and VIP rows come from the property tables. Missing or unusable saved values
 * fall back to level 0 or off.
 */
#include "app/uitab/uiBattle/BattleControlRules.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/instancechapterprop.h"
#include "app/props/vipopenfuncprop.h"
#include "base/Log.h"

namespace orv::app::bctl {

using battle::PlayLogFlag;

// Level 0 needs its own case, as the formula would give 0.8 and slow the battle; level 5 is capped
// at 3 and gives 2.3.
double speedUpRate(int lvl) { return lvl <= 0 ? 1.0 : 0.8 + 0.5 * std::min(lvl, kMaxSpeedUpLvl); }

bool pastFirstChapter(const Standing& s) {
  const auto& chapters = props::instancechapterprop();
  const int end = chapters.endID(1);
  return s.normalInsNum > end || (s.normalInsNum == end && s.normalSid >= chapters.endSID(1));
}

int speedUpMaxLvl(const BattleKind& b, const Standing& s) {
  // The order matters: a replay is decided before the world boss and PvP checks, so a replay of
  // either still gets all levels.
  if (b.playLog == PlayLogFlag::LiveWatch) return 0;
  if (b.playLog == PlayLogFlag::Replay) return kMaxSpeedUpLvl;
  if (b.insId == luaDefine::WORLDBOSS_INS_ID) return 0;
  // The three excepted PvP kinds go on to the campaign gates below.
  if (b.pvpType > 0 && b.pvpType != EPVP_DevilInvade && b.pvpType != EPVP_UnionIns && b.pvpType != EPVP_MineRob)
    return 0;
  const auto& chapters = props::instancechapterprop();
  // Highest level first, so the VIP function for level 3 is enough without those for 1 and 2.
  if (s.vipSpeedUp3 || s.eliteInsNum >= chapters.endID(8)) return 3;
  if (s.vipSpeedUp2 || s.eliteInsNum >= chapters.endID(3)) return 2;
  if (s.vipSpeedUp1 || pastFirstChapter(s)) return 1;
  return 0;
}

bool autoLocked(const BattleKind& b, const Standing& s) {
  return b.pvpType <= 0 && b.insId < 20000 && s.insScore < 3 && !s.vipAuto && !pastFirstChapter(s);
}

bool autoForced(const BattleKind& b) {
  const bool bone =
      b.insId >= luaDefine::BONE_START_INS_ID && b.insId <= luaDefine::BONE_START_INS_ID + luaDefine::MAX_SPE_INS_DIFFICULTY;
  return bone || b.pvpType == EPVP_Arean || b.playLog == PlayLogFlag::LiveWatch;
}

int readSavedSpeedUpLvl(const std::optional<nlohmann::json>& v) {
  if (!v || v->is_null()) return 0;
  if (v->is_number_integer()) {
    const auto n = v->get<int64_t>();
    if (n >= 0 && n <= kMaxSpeedUpLvl) return static_cast<int>(n);
  } else if (v->is_number_float()) {
    const double d = v->get<double>();
    // A whole float such as 2.0 is accepted and 2.5 is not; the range is tested first so that the
    // cast to int can't overflow.
    if (d >= 0 && d <= kMaxSpeedUpLvl && d == static_cast<int>(d)) return static_cast<int>(d);
  }
  logError("battle settings: SpeedUpLvl %s is no level from 0 to 3; 0 is used", v->dump().substr(0, 40).c_str());
  return 0;
}

bool readSavedAutoFlag(const std::optional<nlohmann::json>& v) {
  if (!v || v->is_null()) return false;
  if (v->is_boolean()) return v->get<bool>();
  logError("battle settings: AutoFlag %s is no boolean; off is used", v->dump().substr(0, 40).c_str());
  return false;
}

std::string speedUpBackground(int lvl) {
  return std::string("res/common/texture/button/") + (lvl <= 0 ? "btn_fight_1.png" : "btn_fight_lock.png");
}

std::string speedUpImage(int lvl) {
  return "res/uitab/uiBattle/textures/SpeedUp" + std::to_string(std::clamp(lvl, 0, kMaxSpeedUpLvl)) + ".png";
}

std::span<const std::string_view> controlTexts() {
  // Static storage keeps the returned span valid after the call.
  static constexpr std::array<std::string_view, 10> kTexts = {
      kAutoLockMsg, kSpeedUpLockMsg, kForeverOpenMsg, kNoSpeedUpMsg,  kOnMsg,
      kOffMsg,      kResumeMsg,      kBulletTimeMsg,  kExitMsg,       kSkillRangeMsg};
  return kTexts;
}

int lockVipLvl(int vipFunc) {
  const props::VipOpenFuncRow* row = props::vipopenfuncprop().getProp(vipFunc);
  return row ? row->OpenNeedVipLvl : 6;
}

}  // namespace orv::app::bctl
