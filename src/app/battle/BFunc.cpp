#include "app/battle/BFunc.h"

#include <charconv>
#include <cmath>

#include "app/battle/BDefine.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"

namespace orv::app::battle {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPiOver2 = 1.57079632679489661923;
constexpr double kPiOver4 = 0.78539816339744830962;
constexpr double kTan3PiOver8 = 2.41421356237309504880;
constexpr double kMoreBits = 6.123233995736765886130e-17;  // pi/2 - its double

int numberAfter(std::string_view name, std::string_view marker) {
  auto at = name.find(marker);
  if (at == std::string_view::npos) return 0;
  std::string_view rest = name.substr(at + marker.size());
  int value = 0;
  auto r = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (r.ec != std::errc() || r.ptr != rest.data() + rest.size()) return 0;
  return value;
}

}  // namespace

void cosSinOfAtan(double t, double& c, double& s) {
  // Past 1e150 the square would overflow; there the line is vertical to
  // double precision.
  if (std::fabs(t) > 1e150) {
    c = 1.0 / std::fabs(t);
    s = t > 0 ? 1.0 : -1.0;
    return;
  }
  c = 1.0 / std::sqrt(1.0 + t * t);
  s = t * c;
}

double battleAtan(double t) {
  if (std::isnan(t)) return t;
  const bool negative = t < 0;
  double x = negative ? -t : t;
  // Reduce to |x| <= 0.66, then a rational approximation of degree 4/5.
  double base = 0;
  double extra = 0;
  if (x > kTan3PiOver8) {
    base = kPiOver2;
    extra = kMoreBits;
    x = -1.0 / x;
  } else if (x > 0.66) {
    base = kPiOver4;
    extra = 0.5 * kMoreBits;
    x = (x - 1.0) / (x + 1.0);
  }
  const double z = x * x;
  const double p = (((-8.750608600031904122785e-1 * z - 1.615753718733365076637e1) * z - 7.500855792314704667340e1) * z -
                    1.228866684490136173410e2) *
                       z -
                   6.485021904942025371773e1;
  const double q = ((((z + 2.485846490142306297962e1) * z + 1.650270098316988542046e2) * z + 4.328810604912902668951e2) * z +
                    4.853903996359136964868e2) *
                       z +
                   1.945506571482613964425e2;
  const double r = x * (z * p / q) + x + extra + base;
  return negative ? -r : r;
}

double getPointDis(const BPos& p, const BPos& q) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  return std::sqrt(dy * dy + dx * dx);
}

double getPointAngle(const BPos& p, const BPos& q) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  if (dx == 0 || dy == 0) return 0;
  return battleAtan(dy / dx);
}

double getPointDeg(const BPos& p, const BPos& q) { return getPointAngle(p, q) * 180.0 / kPi; }

BPos getPointDisPoint(const BPos& p, const BPos& q, double distance) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  const int s = getDir(p.x, q.x);
  // cos and sin of the slope angle atan(dy / dx); a level or vertical line
  // counts as angle 0.
  double c = 1, sn = 0;
  if (dx != 0 && dy != 0) cosSinOfAtan(dy / dx, c, sn);
  return BPos{p.x + c * distance * s, p.y + sn * distance * s};
}

bool isInEllipseDis(const BPos& p, const BPos& q, double reach) {
  const double d = getPointDis(p, q);
  // Most units an area rule asks about lie wholly outside the reach or wholly
  // inside its narrowest part; the angle (an arc tangent) is needed only in
  // the band between. Rounding is monotone, so for a reach of 0 or more the
  // bound below is never above the reach and never below its value at 90
  // degrees: both answers are the ones the full test gives.
  if (reach >= 0 && std::isfinite(reach)) {
    if (d > reach) return false;
    if (d <= reach - reach * 0.44 * 90.0 / 90.0) return true;
  }
  // The degrees lie within [0, 90] already: fmod would return them as they
  // are, bar 90 itself.
  const double degrees = std::fabs(getPointDeg(p, q));
  const double angle = degrees < 90.0 ? degrees : std::fmod(degrees, 90.0);
  return d <= reach - reach * 0.44 * angle / 90.0;
}

int getDir(double a, double b) {
  if (a < b) return 1;
  if (a == b) return 0;
  return -1;
}

std::pair<double, double> getPerc(double maximum, double current, double extra) {
  if (maximum == 0) return {0, 0};
  auto clamp = [](double perc) {
    if (perc >= 100) return 99.99;
    if (perc <= 0) return 0.0;
    return perc;
  };
  return {clamp(100 * current / maximum), clamp(100 * (current + extra) / maximum)};
}

int getSkillIDByCName(std::string_view className) {
  auto first = className.find('_');
  if (first == std::string_view::npos) return 0;
  auto second = className.find('_', first + 1);
  if (second == std::string_view::npos) return 0;
  return numberAfter(className.substr(second), "_");
}

int getBuffIDByCName(std::string_view className) { return numberAfter(className, "Buff_"); }
int getTowerIDByCName(std::string_view className) { return numberAfter(className, "BFieldTower_"); }
int getTrapIDByCName(std::string_view className) { return numberAfter(className, "BFieldTrap_"); }

int getRateHit(std::span<const double> rates, bool cumulative, Random& random) {
  if (rates.empty()) return 0;
  double total = 0;
  for (double r : rates) total += r;
  if (!(total > 0)) return 0;
  double range = total;
  if (!cumulative && total < 100) range = 100;
  const double whole = std::floor(range);
  const int64_t bound = whole >= 1 ? (whole < 2147483647.0 ? static_cast<int64_t>(whole) : 2147483647) : 0;
  const double roll = static_cast<double>(random.below(bound));
  double running = 0;
  for (std::size_t i = 0; i < rates.size(); ++i) {
    running += rates[i];
    const double threshold = cumulative ? running : rates[i];
    if (threshold >= roll) return static_cast<int>(i + 1);
  }
  return 0;
}

bool ckUseAng(double distance, std::optional<double> range) {
  if (!range || *range == 0) return true;
  return distance <= *range;
}

int getModuleID(int unitId, const ModelLookups& lookups) {
  if (unitId < 1000) return unitId;
  const auto& lookup = unitId <= 9999 ? lookups.summonModelID : lookups.monsterModelID;
  if (!lookup) return 0;
  return lookup(unitId).value_or(0);
}

bool isSkillStopOtherLogic(const SpotlightQuery& q) {
  if (q.replayPlaying) return false;
  return q.pvpType <= 0 && !q.isCaller && !q.transformed && q.battleInsID != luaDefine::WORLDBOSS_INS_ID && q.ownSide;
}

bool isNeedSaveReplayBLog(int pvpType) {
  switch (pvpType) {
    case EPVP_Arean:
    case EPVP_Escort:
    case EPVP_Mshop:
    case EPVP_MineRob:
    case EPVP_AreanOnly:
    case EPVP_Sky: return true;
    default: return false;
  }
}

}  // namespace orv::app::battle
