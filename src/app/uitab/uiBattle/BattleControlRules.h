#pragma once
// The rules of the battle controls that steer the whole battle: how far a
// battle may be sped up, when automatic play stays locked, the rate of each
// speed-up level and how the two saved settings are read back. Pure
// functions of what the screen knows at set-up, so that every gate can be
// tried on its own.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/battle/BattleRecords.h"

namespace orv::app::bctl {

inline constexpr int kMaxSpeedUpLvl = 3;
// The rate of a level: 1, then 0.8 + 0.5 x level (1.3, 1.8, 2.3).
double speedUpRate(int lvl);

// The player's standing that the gates read.
struct Standing {
  bool vipSpeedUp1 = false, vipSpeedUp2 = false, vipSpeedUp3 = false, vipAuto = false;
  int normalInsNum = 0;  // normal instances cleared
  int normalSid = 0;     // the sub-stage reached after the newest one
  int eliteInsNum = 0;   // elite instances cleared
  int insScore = 0;      // stars held in this battle's instance
};

// The battle as the gates see it.
struct BattleKind {
  battle::PlayLogFlag playLog = battle::PlayLogFlag::Live;
  int pvpType = 0;
  int insId = 0;
};

// Past the first chapter of the normal campaign: beyond its last instance,
// or at it with its last sub-stage reached.
bool pastFirstChapter(const Standing& s);
// The highest speed-up level this battle allows (0: locked).
int speedUpMaxLvl(const BattleKind& b, const Standing& s);
// Automatic play cannot be switched: a campaign battle (below 20000) in an
// instance not won with three stars, without the VIP function and before
// the first chapter is behind the player.
bool autoLocked(const BattleKind& b, const Standing& s);
// Automatic play is on for good: the bone instances, the arena and a
// watched live battle.
bool autoForced(const BattleKind& b);

// The saved settings, checked: "SpeedUpLvl" a whole number 0 to 3 (else 0),
// "AutoFlag" a boolean (else false); a present value of the wrong kind logs
// one line.
int readSavedSpeedUpLvl(const std::optional<nlohmann::json>& v);
bool readSavedAutoFlag(const std::optional<nlohmann::json>& v);
inline constexpr const char* kAutoFlagKey = "AutoFlag";
inline constexpr const char* kSpeedUpLvlKey = "SpeedUpLvl";

// The pictures of a speed-up level: the button background and the image.
std::string speedUpBackground(int lvl);
std::string speedUpImage(int lvl);

// The texts of the controls and the pause panel.
inline constexpr std::string_view kAutoLockMsg = "副本三星开放，通关第一章普通副本或VIP";
inline constexpr std::string_view kSpeedUpLockMsg = "通关第一章普通副本或VIP";
inline constexpr std::string_view kForeverOpenMsg = "永久开放";
inline constexpr std::string_view kNoSpeedUpMsg = "当前战斗不可加速";
inline constexpr std::string_view kOnMsg = "开";
inline constexpr std::string_view kOffMsg = "关";
inline constexpr std::string_view kResumeMsg = "继续战斗";
inline constexpr std::string_view kBulletTimeMsg = "子弹时间";
inline constexpr std::string_view kExitMsg = "退出战斗";
inline constexpr std::string_view kSkillRangeMsg = "技能范围";
std::span<const std::string_view> controlTexts();
// The VIP level a lock text names: the function's row, 6 without one.
int lockVipLvl(int vipFunc);

}  // namespace orv::app::bctl
