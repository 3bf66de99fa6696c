/*
 * Small stateless helpers that turn mine records and the time-type table into the texts, colours,
 * pictures and optional numbers a page shows. A record that is no object, or lacks the field,
 * gives none or "", so callers need no check of their own first.
 */
#include "app/uitab/mine/mineInfo/minePageText.h"

#include "app/models/mine/MineM.h"
#include "app/props/minetimetypeprop.h"
#include "platform/JsonFields.h"

namespace orv::app::mineUi {

std::string pageClockText(int64_t t) { return MineModel::getStringTime().getPlunderLeftTime(t); }

std::string pageHoursText(int64_t t) { return MineModel::getStringTime().getMineLeftTime(t); }

// Type 2 alone is green; every other value, known or not, falls to yellow, and the income picture
// splits the same way.
engine::Color4B pageFigureColor(int mineType) {
  return mineType == 2 ? engine::Color4B{0, 255, 0, 255} : engine::Color4B{255, 255, 0, 255};
}

std::string pageIncomePicture(int mineType) {
  return mineType == 2 ? "res/uitab/uiMine/textures/status_2_0.png" : "res/common/texture/coin.png";
}

std::optional<int64_t> pageWhole(const nlohmann::json& rec, std::string_view key) {
  if (!rec.is_object()) return std::nullopt;
  auto it = rec.find(key);
  if (it == rec.end()) return std::nullopt;
  return platform::intValue(*it);
}

std::string pageText(const nlohmann::json& rec, std::string_view key) {
  if (!rec.is_object()) return {};
  auto it = rec.find(key);
  return it != rec.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An absent time type and one without a table row both end in none, so an unknown duration can't
// pass for 0 seconds.
std::optional<int64_t> pageMineDuration(std::optional<int64_t> timeType) {
  if (!timeType) return std::nullopt;
  const props::MineTimeTypeRow* row = props::minetimetypeprop().getProp(static_cast<int>(*timeType));
  if (!row) return std::nullopt;
  return row->NeedMineT;
}

}  // namespace orv::app::mineUi
