/*
 * Turns the base row's power caption and value into the recharge total of its player, LJRecGold.
 */
#include "app/uitab/rankList/recharge/PlayerLjrgItem.h"

#include <string>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/uitab/rankList/BoardRowFields.h"

namespace orv::app {

void PlayerLjrgItem::_initRankLab() {
  HpTopItem::_initRankLab();
  if (powerTitleLab_) powerTitleLab_->setString(getLangTxt("累计钻石") + langMarks("："));
}

void PlayerLjrgItem::setRankKeyLab(const nlohmann::json& row) {
  if (!powerLab_) return;
  // An unreadable total shows as empty text, not 0; the caption is laid once the value has its
  // text.
  auto gold = rankBoard::rowFigure(row, "LJRecGold", "recharge board row");
  powerLab_->setString(gold ? std::to_string(*gold) : "");
  if (powerTitleLab_) layCaption(*powerTitleLab_, *powerLab_);
}

}  // namespace orv::app
