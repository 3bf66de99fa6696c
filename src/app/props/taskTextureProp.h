#pragma once
// The currency icons of the task screens and the profile, by resource kind.
// Ten kinds; an empty path means the kind has no icon of its own and the
// screens show its name instead.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct TaskTextureRow {
  int Kind = 0;      // an ERK_ resource kind
  std::string path;  // the icon, or empty
};

class TaskTextureProp : public KeyedTable<TaskTextureRow, 1> {
 public:
  static constexpr std::string_view kName = "taskTextureProp";
  static LoadResult<TaskTextureProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
  // The icon of a kind; empty when the kind has none.
  std::string pathOf(int kind) const;
};

const TaskTextureProp& taskTextureProp();

}  // namespace orv::app::props
