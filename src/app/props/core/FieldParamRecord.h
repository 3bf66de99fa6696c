#pragma once
// The parameter record of one field slot of a stage layout: which object
// kind to put up, for how long, how often it acts, and the kind's own
// parameters. Every field may be absent, and absent is not 0: a slot
// missing its keep time, period or parameters gets no zone, trap or tower.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/props/core/ColumnType.h"

namespace orv::app::props {

// A projectile's launch offset; a missing coordinate counts as 0.
struct FieldFlyOffset {
  double x = 0;
  double y = 0;
};

// The kind's own parameters: p1 for zones; p1, HitEType, IntType for traps;
// the rest for towers.
struct FieldKindParams {
  std::optional<double> p1;
  std::optional<double> ARang;  // range in px
  std::optional<int> HitNum;    // most targets at once
  std::optional<int> FlyType;
  std::optional<double> FlySpeed;
  std::optional<FieldFlyOffset> FlyPos;
  std::optional<int> FlyHurtType;
  std::optional<double> HurtValue;
  std::optional<int> HitEType;
  std::optional<int> IntType;  // 0: no interrupt
};

struct FieldSlotParams {
  std::optional<int> FBID;         // 101 to 103 zones, 201 the spike trap, 301 the arrow tower
  std::optional<double> KeepTime;  // seconds of battle time
  std::optional<double> CD;        // seconds
  std::optional<FieldKindParams> Params;

  // What a zone, trap or tower needs before it can be put up.
  bool complete() const { return KeepTime && CD && Params; }
};

// Reads a slot's record cell: null for a slot without one, else an object of
// the fields above. A field of the wrong kind, out of range or unknown is a
// fault.
std::string readCell(const nlohmann::json& cell, std::optional<FieldSlotParams>& out, const ColumnType& type);

}  // namespace orv::app::props
