#pragma once
// The tips the loading overlay shows, one picked at random per overlay.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct LoadingTipsRow {
  int ID = 0;
  TextPair Msg;  // Msg (Chinese) and Msg_EN
};

class LoadingTipsProp : public KeyedTable<LoadingTipsRow, 1> {
 public:
  static constexpr std::string_view kName = "loadingtipsprop";
  static LoadResult<LoadingTipsProp> load(std::string_view text, const std::string& file);
};

const LoadingTipsProp& loadingtipsprop();

}  // namespace orv::app::props
