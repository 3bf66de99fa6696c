/*
 * Prepares a rules panel in one pass: load the layout if it is lacking, look up the three parts,
 * size the frame and the data list, then fit the rules list to what is left. Each step checks its
 * own parts, so a partly built panel still gets what can be done.
 */
#include "app/uitab/ladder/rulesBoard.h"

#include <algorithm>

#include "app/uitab/common/LayoutParts.h"
#include "base/Log.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kRulesBoardMargin = 10;

}  // namespace

RulesBoardParts rulesBoardParts(ui::Widget* panel, Size information, Size data, const std::string& owner) {
  RulesBoardParts parts;
  if (!panel) {
    logError("%s: no rules panel; nothing built", owner.c_str());
    return parts;
  }
  // The frame's presence marks a built panel, so a second call adds no second board.
  if (!panel->seekByName("information_img")) {
    if (auto board = ui::loadLayout(kRulesBoardLayout)) {
      // Centred in a panel of another size.
      const Size outer = panel->getContentSize(), inner = board->getContentSize();
      board->setAnchorPoint({0, 0});
      board->setPosition((outer.width - inner.width) / 2, (outer.height - inner.height) / 2);
      panel->addChild(board);
    }
  }
  LayoutParts found(*panel);
  parts.information = found.find("information_img");
  parts.data = found.find<ui::ListView>("data_listV");
  parts.rules = found.find<ui::ListView>("rules_listV");
  found.report(owner);

  if (parts.information) {
    parts.information->ignoreContentAdaptWithSize(false);
    parts.information->setContentSize(information);
  }
  if (parts.data) {
    parts.data->setContentSize(data);
    parts.data->setDirection(ui::ScrollView::Direction::None);
    parts.data->setBounceEnabled(false);
    parts.data->setTouchEnabled(false);
  }
  // The rules take the room the information frame leaves below it.
  if (parts.information && parts.rules && parts.information->getParent() == parts.rules->getParent()) {
    // Positions are comparable only under one parent. With the frame's bottom edge at 300 and the
    // list's at 40, the list becomes 300 - 10 - 40 = 250 high; its bottom edge stays put whatever
    // its anchor, and a frame reaching too low gives 0, not a negative height.
    const float frameBottom =
        parts.information->getPositionY() - parts.information->getAnchorPoint().y * information.height;
    const float bottom =
        parts.rules->getPositionY() - parts.rules->getAnchorPoint().y * parts.rules->getContentSize().height;
    const float height = std::max(0.0f, frameBottom - kRulesBoardMargin - bottom);
    parts.rules->setContentSize({parts.rules->getContentSize().width, height});
    parts.rules->setPosition(parts.rules->getPositionX(), bottom + parts.rules->getAnchorPoint().y * height);
  }
  return parts;
}

}  // namespace orv::app
