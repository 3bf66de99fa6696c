#pragma once
// The button visibility table: for some guide node names, the player level
// and the guide from which the control registered under that name shows.
#include <string>
#include <string_view>

#include "app/props/core/LoadError.h"
#include "app/props/core/NamedTable.h"

namespace orv::app::props {

struct ButtonViewRow {
  std::string ButtonName;  // the guide node name
  int OpenGuideID = 0;     // a guide that must be done first; 0 none
  int OpenLvl = 0;         // the player level from which the control shows
};

class ButtonViewProp : public NamedTable<ButtonViewRow> {
 public:
  static constexpr std::string_view kName = "buttonviewprop";
  static LoadResult<ButtonViewProp> load(std::string_view text, const std::string& file);
};

const ButtonViewProp& buttonviewprop();

}  // namespace orv::app::props
