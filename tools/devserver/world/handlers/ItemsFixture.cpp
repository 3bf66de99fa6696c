/*
 * Checks a parsed box fixture from the outside in and returns the text of the first fault met,
 * leaving the fixture unchanged. Shape and range are tested before each goods table lookup, so a
 * lookup gets an id that was read successfully.
 */
#include "world/handlers/ItemsFixture.h"

#include <set>

#include "app/common/IdRanges.h"
#include "app/props/goodskindprop.h"
#include "app/props/goodsprop.h"
#include "platform/JsonFields.h"

namespace orv::devserver {

std::string checkBoxesFixture(const nlohmann::json& fixture) {
  if (!fixture.is_object()) return "the file is no record";
  // Unknown keys are refused at the top level only; extra keys inside a box or a content pass.
  for (const auto& [key, value] : fixture.items())
    if (key != "boxes") return "unknown key " + key;
  auto it = fixture.find("boxes");
  if (it == fixture.end() || !it->is_array()) return "boxes is no list";
  // The message spells out the limit, so a change of kMaxFixtureBoxes needs a change here too.
  if (it->size() > kMaxFixtureBoxes) return "more than 200 boxes";
  std::set<int64_t> seen;
  for (const auto& box : *it) {
    if (!box.is_object()) return "a box is no record";
    auto id = platform::intValue(box.value("ID", nlohmann::json()), 1, INT32_MAX);
    if (!id || !app::props::goodskindprop().inKind(app::BOX_KIND_ID, *id) || !app::props::goodsprop().rowOf(*id))
      return "a box's ID is no box of the goods table";
    const std::string which = "box " + std::to_string(*id);
    if (!seen.insert(*id).second) return which + " is given twice";
    auto contents = box.find("Contents");
    if (contents == box.end() || !contents->is_array() || contents->empty() || contents->size() > kMaxBoxContents)
      return which + " has no list of 1 to 20 contents";
    for (const auto& c : *contents) {
      if (!c.is_object()) return which + " has a content that is no record";
      auto kind = platform::intValue(c.value("Kind", nlohmann::json()), 1, 4);
      auto num = platform::intValue(c.value("Num", nlohmann::json()), 1, 1000000);
      if (!kind || !num) return which + " has a content without a Kind of 1 to 4 and a Num of 1 to 1000000";
      // Only an item needs an ID: Kind 1 with Num 500 passes without one, and an ID given there is
      // not looked at.
      if (*kind == 4) {
        auto goods = platform::intValue(c.value("ID", nlohmann::json()), 1, INT32_MAX);
        if (!goods || !app::props::goodsprop().rowOf(*goods)) return which + " gives an item the goods table lacks";
      }
    }
  }
  return "";
}

}  // namespace orv::devserver
