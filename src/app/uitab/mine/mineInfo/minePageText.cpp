#include "app/uitab/mine/mineInfo/minePageText.h"

#include "app/common/LangM.h"
#include "app/props/core/LangPair.h"
#include "app/props/minetimetypeprop.h"
#include "platform/JsonFields.h"

namespace orv::app::mineUi {

std::string pageClockText(int64_t t) {
  if (t <= 0) return "0";
  const int64_t h = t / 3600, m = t % 3600 / 60, s = t % 60;
  const bool en = props::languageIsEnglish();
  auto n = [](int64_t v) { return std::to_string(v); };
  if (h == 0 && m == 0) return en ? n(s) : n(s) + getLangTxt("秒");
  if (h == 0) return en ? n(m) + ":" + n(s) : n(m) + getLangTxt("分") + n(s) + getLangTxt("秒");
  return en ? n(h) + ":" + n(m) + ":" + n(s)
            : n(h) + getLangTxt("小时") + n(m) + getLangTxt("分") + n(s) + getLangTxt("秒");
}

std::string pageHoursText(int64_t t) {
  if (t <= 0) return "0";
  return std::to_string(t / 3600) + getLangTxt("小时") + std::to_string(t % 3600 / 60) + getLangTxt("分钟");
}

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

std::optional<int64_t> pageMineDuration(std::optional<int64_t> timeType) {
  if (!timeType) return std::nullopt;
  const props::MineTimeTypeRow* row = props::minetimetypeprop().getProp(static_cast<int>(*timeType));
  if (!row) return std::nullopt;
  return row->NeedMineT;
}

}  // namespace orv::app::mineUi
