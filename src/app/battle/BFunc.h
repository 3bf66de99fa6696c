#pragma once
// Stateless helpers the whole battle engine and the battle screen share:
// plane geometry on battlefield points, facing, bar percentages, a kind's id
// from its class name, a rate pick, a unit's model id and two rule tests.
//
// Angles come from our own arc tangent and trigonometry of an arc tangent is
// taken in its algebraic form (cos(atan t) = 1 / sqrt(1 + t^2)): the
// platform maths libraries round differently, and a battle must come out the
// same on every device.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "app/battle/BPos.h"
#include "base/Random.h"

namespace orv::app::battle {

// Arc tangent in radians from + - * / and sqrt alone, so that it gives the
// same bits everywhere; within 2 ulp of the true value.
double battleAtan(double t);
// cos(atan t) and sin(atan t), as 1 / sqrt(1 + t^2) and t / sqrt(1 + t^2).
void cosSinOfAtan(double t, double& c, double& s);

double getPointDis(const BPos& p, const BPos& q);
// Slope angle of the line p-q in (-pi/2, pi/2): 0 when either difference is 0.
double getPointAngle(const BPos& p, const BPos& q);
double getPointDeg(const BPos& p, const BPos& q);
// The point `distance` away from p on the line towards q (beyond q when the
// distance is larger); p itself when both share an x.
BPos getPointDisPoint(const BPos& p, const BPos& q, double distance);
// The reach test of every area and range rule: r along the horizontal,
// shrinking linearly to 0.56 r towards the vertical.
bool isInEllipseDis(const BPos& p, const BPos& q, double reach);
// Facing from a towards b: 1 when a < b, 0 when equal, -1 otherwise.
int getDir(double a, double b);
// 100 c / m and 100 (c + e) / m, each kept within (0, 99.99]. A maximum of 0
// has no share to give: both are 0.
std::pair<double, double> getPerc(double maximum, double current, double extra);

// A kind's id from its class name (Buff_20, BFieldTower_301 ...); 0 without one.
int getSkillIDByCName(std::string_view className);
int getBuffIDByCName(std::string_view className);
int getTowerIDByCName(std::string_view className);
int getTrapIDByCName(std::string_view className);

// The 1-based position picked from the rates, or 0, with one draw from the
// given sequence (none when the list is empty or sums to 0 or less). With
// `cumulative` the thresholds are running sums; without it every entry is
// tested against the same roll of 0 to 99 (or the sum when that is larger).
int getRateHit(std::span<const double> rates, bool cumulative, Random& random);

// True when no range is set (absent or 0) or the distance is within it.
bool ckUseAng(double distance, std::optional<double> range);

// Model ids of summons and monsters, read from their tables.
struct ModelLookups {
  std::function<std::optional<int>(int summonId)> summonModelID;
  std::function<std::optional<int>(int monsterId)> monsterModelID;
};
// A hero is its own model; a summon (1000 to 9999) or a monster takes its
// row's ModelID; 0 without a row.
int getModuleID(int unitId, const ModelLookups& lookups);

// What decides whether a unit's energy skill freezes the rest of the battle.
struct SpotlightQuery {
  bool replayPlaying = false;  // the battle screen plays a log back
  int pvpType = 0;
  int battleInsID = 0;
  bool isCaller = false;     // a summoned unit
  bool transformed = false;  // a transformation is in force
  bool ownSide = false;      // the local player's unit (the unit's challFlag, or the view's myFlag)
};
bool isSkillStopOtherLogic(const SpotlightQuery& q);

// The play modes whose battles keep a replay log.
bool isNeedSaveReplayBLog(int pvpType);

}  // namespace orv::app::battle
