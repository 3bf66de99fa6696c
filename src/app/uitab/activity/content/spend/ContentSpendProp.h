#pragma once
// What the spending panels read by activity type: the unit a row's need is
// written in and the progress counter the type counts. The kinds' table is
// the spending data object's, so that the panels and the object never
// disagree on a counter.
#include <cstdint>
#include <string>

namespace orv::app::activityUi {

class ContentSpendProp {
 public:
  // "钻" for diamonds spent, "体力" for stamina spent (looked up); empty for
  // the counting kinds, which write "次" after their counts instead.
  std::string getSpendTypeShowName(int64_t type) const;
  // The ActCond key of the type's counter; empty for a type that is no
  // spending kind.
  std::string getSpendTypeCondName(int64_t type) const;
};

}  // namespace orv::app::activityUi
