/*
 * Builds a complete world boss row from a record and its position, and opens the player popup on a
 * tap. Filling the row keeps the damage and the line-up in ljDmg_ and heroInfo_, from which
 * wbSourceRecord makes the popup's record when the tap comes.
 */
#include "app/uitab/rankList/worldboss/rankItem.h"

#include <string>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/rankList/BoardRowFields.h"

namespace orv::app {

using namespace engine;

rankItem::rankItem(std::weak_ptr<UIControl> uiC) : HpTopItem(std::move(uiC)) {}

std::shared_ptr<rankItem> rankItem::create(size_t position, const nlohmann::json& row, std::weak_ptr<UIControl> uiC) {
  auto item = std::make_shared<rankItem>(std::move(uiC));
  item->init();
  // Works on a copy, so the caller's record stays as it was. A record that is no object becomes an
  // empty one, since a string key cannot be set on an array or a number.
  nlohmann::json shown = row.is_object() ? row : nlohmann::json::object();
  // The position replaces any Rank the record brought.
  shown["Rank"] = position;
  item->setRankData(shown);
  return item;
}

void rankItem::_initRankLab() {
  HpTopItem::_initRankLab();
  if (powerTitleLab_) powerTitleLab_->setString(getLangTxt("累计伤害") + langMarks("："));
}

void rankItem::setRankKeyLab(const nlohmann::json& row) {
  // Both values are stored before the label check, so the tap has them even when there is no label
  // to fill.
  ljDmg_ = rankBoard::rowFigure(row, "LJDmg", "world boss row");
  heroInfo_ = row.is_object() && row.contains("HeroInfo") ? row["HeroInfo"] : nlohmann::json();
  if (!powerLab_) return;
  powerLab_->setString(ljDmg_ ? std::to_string(*ljDmg_) : "");
  if (powerTitleLab_) layCaption(*powerTitleLab_, *powerLab_);
}

nlohmann::json rankItem::wbSourceRecord() const {
  // Damage that did not read is passed as 0, though the row shows it empty; a missing line-up is
  // left out altogether.
  nlohmann::json rec{{"type", "WBDmgRankLst"}, {"LJDmg", ljDmg_.value_or(0)}};
  if (!heroInfo_.is_null()) rec["HeroInfo"] = heroInfo_;
  return rec;
}

void rankItem::addEvent() {
  addTouchEventListener(ui::Widget::TouchEventListener([this](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended || !playerID_) return;
    PlayerInfoParams p(*playerID_, 0);
    p.fromTarData = wbSourceRecord();
    p.uiC = uiC_;
    PanelShowPlayerInfo::open(p);
  }));
}

}  // namespace orv::app
