#pragma once
// The rules board both rules screens build into: an information frame over a
// data list that neither scrolls nor takes touches, and a scrolling list of
// rules lines below. The owner's rules panel is either the rules layout
// itself or an empty panel the layout is loaded into.
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace orv::app {

inline constexpr const char* kRulesBoardLayout = "res/uitab/uiLadder/UILadderRules.json";

struct RulesBoardParts {
  engine::ui::Widget* information = nullptr;  // "information_img"
  engine::ui::ListView* data = nullptr;       // "data_listV"
  engine::ui::ListView* rules = nullptr;      // "rules_listV"
  bool complete() const { return information && data && rules; }
};

// Finds the board's parts under `panel`, loading the layout into it first
// when the panel lacks them; sizes the information frame and the data list
// and stops the data list from scrolling and taking touches. Missing parts
// are logged under `owner` and left null.
RulesBoardParts rulesBoardParts(engine::ui::Widget* panel, engine::Size information, engine::Size data,
                                const std::string& owner);

}  // namespace orv::app
