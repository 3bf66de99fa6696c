#pragma once
// A flat ellipse the goods carousel stands on: centre, half-axes and bounds,
// the point at an angle and the angle of a point. Angles are degrees,
// counter-clockwise from the positive x axis, brought into [0, 360).
#include "engine/core/Geometry.h"

namespace orv::app::priShop {

struct EllipsePoint {
  double x = 0, y = 0;
  double angle = 0;  // degrees in [0, 360)
};

class ellipseController {
 public:
  ellipseController(double cx, double cy, double width, double height);
  virtual ~ellipseController() = default;

  // The point at the angle of (x, y) plus `delta`; the angle of a point is
  // acos((x - cx) / a) at or above the centre, 360 minus that below it.
  EllipsePoint getXYFromAngle_(double x, double y, double delta) const;
  // The point at an angle (any value; it is brought into [0, 360)).
  EllipsePoint pointAt(double angle) const;
  double angleOf(double x, double y) const;
  // An angle brought into [0, 360).
  static double wrap360(double angle);

  double cx() const { return cx_; }
  double cy() const { return cy_; }
  double a() const { return a_; }
  double b() const { return b_; }
  double minX() const { return cx_ - a_; }
  double maxX() const { return cx_ + a_; }
  double minY() const { return cy_ - b_; }
  double maxY() const { return cy_ + b_; }

 private:
  double cx_, cy_, a_, b_;
};

}  // namespace orv::app::priShop
