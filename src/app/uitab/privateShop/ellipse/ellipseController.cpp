/*
 * Converts between angles and points on an axis-aligned ellipse. pointAt wraps the angle before
 * taking its cosine and sine, and getXYFromAngle_ goes from a point to its angle, adds the turn
 * and comes back through pointAt.
 */
#include "app/uitab/privateShop/ellipse/ellipseController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orv::app::priShop {

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// cos and sin of an angle in degrees, exact at the quarter turns so the front
// and the back stand exactly on the axis.
void cosSinDeg(double deg, double& c, double& s) {
  const double q = deg / 90.0;
  if (q == std::floor(q)) {
    static constexpr double kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
    // The inner fmod keeps the sign of q, so 4 is added before the second: -90 degrees gives q =
    // -1, then index 3 and the pair (0, -1).
    const int i = static_cast<int>(std::fmod(std::fmod(q, 4.0) + 4.0, 4.0));
    c = kCos[i];
    s = kSin[i];
    return;
  }
  c = std::cos(deg / kDegPerRad);
  s = std::sin(deg / kDegPerRad);
}

}  // namespace

ellipseController::ellipseController(double cx, double cy, double width, double height)
    : cx_(cx), cy_(cy), a_(width / 2), b_(height / 2) {}

double ellipseController::wrap360(double angle) {
  if (!std::isfinite(angle)) return 0;
  double r = std::fmod(angle, 360.0);
  if (r < 0) r += 360.0;
  // A tiny negative remainder plus 360 can round to exactly 360, which is outside the range.
  return r >= 360.0 ? 0.0 : r;
}

double ellipseController::angleOf(double x, double y) const {
  if (a_ <= 0) return 0;
  // A point off the ellipse can give a ratio beyond 1, where acos returns NaN.
  const double ratio = std::clamp((x - cx_) / a_, -1.0, 1.0);
  const double t = std::acos(ratio) * kDegPerRad;
  return wrap360(y >= cy_ ? t : 360.0 - t);
}

EllipsePoint ellipseController::pointAt(double angle) const {
  const double t = wrap360(angle);
  double c = 0, s = 0;
  cosSinDeg(t, c, s);
  return {cx_ + a_ * c, cy_ + b_ * s, t};
}

EllipsePoint ellipseController::getXYFromAngle_(double x, double y, double delta) const {
  return pointAt(angleOf(x, y) + delta);
}

}  // namespace orv::app::priShop
