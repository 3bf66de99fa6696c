/*
 * Turns a damage record into a row with two figures, the power held inside the HeroInfo text and
 * the MaxDmg on the second line. The labels are those of the base row, with the union's caption
 * and value reused for the damage. setRankData also decides whether itemData holds a record for
 * the tap.
 */
#include "app/uitab/rankList/unionDmg/DmgItem.h"

#include <string>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/uitab/rankList/BoardRowFields.h"
#include "base/Log.h"
#include "platform/CJson.h"
#include "platform/JsonFields.h"

namespace orv::app {

std::optional<int64_t> DmgItem::heroInfoPower(const nlohmann::json& heroInfo) {
  auto text = platform::stringValue(heroInfo);
  if (!text) return std::nullopt;
  // The size is checked before decoding, so an oversized text costs no parsing. Exactly 65536
  // bytes still pass; 65537 are refused.
  if (text->size() > kMaxHeroInfo) {
    logError("union damage row: HeroInfo of %zu bytes refused; no power shown", text->size());
    return std::nullopt;
  }
  auto decoded = CJson::decode(*text);
  if (!decoded || !decoded->is_object()) {
    logInfo("union damage row: HeroInfo is not a record; no power shown");
    return std::nullopt;
  }
  return rankBoard::rowFigure(*decoded, "Power", "union damage row HeroInfo");
}

void DmgItem::_initRankLab() {
  HpTopItem::_initRankLab();
  // The second line shows the damage in place of the union.
  if (unionTitleLab_) {
    unionTitleLab_->setString(getLangTxt("单次伤害") + langMarks("："));
    if (unionLab_)
      unionLab_->setPosition(unionTitleLab_->getPositionX() + unionTitleLab_->getContentSize().width,
                             unionLab_->getPositionY());
  }
}

void DmgItem::setRankData(const nlohmann::json& row) {
  // The base fill runs first, so the choice of itemData and the damage text below have the last
  // word.
  HpTopItem::setRankData(row);
  // The base tap passes the damage and the line-up when the record holds both.
  if (row.is_object() && row.contains("MaxDmg") && row.contains("HeroInfo")) itemData = row;
  else itemData.reset();
  if (unionLab_) {
    auto dmg = rankBoard::rowFigure(row, "MaxDmg", "union damage row");
    // A damage of 0 prints "0", while one that does not read leaves the label empty.
    unionLab_->setString(dmg ? std::to_string(*dmg) : "");
    unionLab_->setTextColor(engine::Color4B{255, 255, 255, 255});
  }
}

void DmgItem::setRankKeyLab(const nlohmann::json& row) {
  if (!powerLab_) return;
  std::optional<int64_t> power;
  if (row.is_object())
    if (auto it = row.find("HeroInfo"); it != row.end()) power = heroInfoPower(*it);
  powerLab_->setString(power ? std::to_string(*power) : "");
  if (powerTitleLab_) layCaption(*powerTitleLab_, *powerLab_);
}

}  // namespace orv::app
