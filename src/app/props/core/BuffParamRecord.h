#pragma once
// The parameter record of a skill's status effects, one-shot effects and
// kill effect: which kind to apply, to which of a hit's targets, for how
// long and how often, whether refusals stand, and up to three parameters.
// A duration or a parameter may be a value code, resolved from the skill's
// level values (or the record's own hook for "ZDY") each time the record is
// applied; the record itself never changes.
//
// Every field may be absent, and absent is not 0: a kind with a default for
// a missing parameter uses it only when the field is absent.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "app/props/core/ColumnType.h"
#include "app/props/core/FormulaColumns.h"

namespace orv::app::props {

// The texts a duration or a parameter may hold instead of a number.
enum class ValueCode : uint8_t { V, V2, R, S, L, AttackPlusV, AttackPlusV2, Custom };

// "V", "V2", "R", "S", "L", "A+V", "A+V2", "ZDY"; nothing for any other text.
std::optional<ValueCode> parseValueCode(std::string_view text);
const char* valueCodeText(ValueCode code);

// A number as written, or a code resolved when the record is applied.
using ParamValue = std::variant<double, ValueCode>;

struct BuffParamRecord {
  // The most targets a record may single out by its place in a hit's list.
  static constexpr int kMaxTargetIdx = 999;

  std::optional<int> buffID;     // absent or 0: the record applies nothing
  std::optional<int> targetIdx;  // 0 every target, n only the n-th
  std::optional<ParamValue> keepTime;
  std::optional<double> cd;
  std::optional<int> breakVoidCtl;  // 0 or 1
  std::optional<ParamValue> p1, p2, p3;
  // The functions behind "ZDY": (A, V, V2, R, S, L, level) -> value, rate.
  std::optional<ArgsFormula> keepTimep, p1p, p2p, p3p;

  // The written form {} (or a record whose every field is absent).
  bool empty() const {
    return !buffID && !targetIdx && !keepTime && !cd && !breakVoidCtl && !p1 && !p2 && !p3 && !keepTimep && !p1p &&
           !p2p && !p3p;
  }
  // Whether applying the record can do anything at all.
  bool names() const { return buffID.value_or(0) != 0; }
  // Whether the record reaches the target at `hitIndex` (0: a hit without a
  // place in an area list).
  bool admits(int hitIndex) const {
    const int want = targetIdx.value_or(0);
    return want == 0 || want == hitIndex;
  }
};

// The arguments of a record's "ZDY" hooks, in their order.
FormulaSignature buffParamHookSignature();

// Reads a record cell: an object of the fields above, in any order. A field
// of the wrong kind, outside its range, unknown, or a hook that does not
// compile or has no "ZDY" to serve is a fault.
std::string readCell(const nlohmann::json& cell, BuffParamRecord& out, const ColumnType& type);

}  // namespace orv::app::props
