#pragma once
// The online-time gift's steps: after so many seconds online in the server
// day the player has earned so many lottery draws in total. Rows from 1 in
// order; both columns rise from row to row, and the last row's draws are the
// day's most.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct OnlineBagDrawRow {
  int ID = 0;
  int OnlineT = 0;  // seconds online today
  int DrawNum = 0;  // draws earned in total once they are reached
};

class OnlineBagDrawProp : public KeyedTable<OnlineBagDrawRow, 1> {
 public:
  static constexpr std::string_view kName = "onlinebagdrawprop";
  static constexpr int kMaxRows = 24;
  static LoadResult<OnlineBagDrawProp> load(std::string_view text, const std::string& file);
};

const OnlineBagDrawProp& onlinebagdrawprop();

}  // namespace orv::app::props
