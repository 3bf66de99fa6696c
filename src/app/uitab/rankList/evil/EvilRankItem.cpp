/*
 * Turns the base leaderboard row into one that shows KillNum: the base setRankData calls the
 * overridden setRankKeyLab, which prints the figure read just before.
 */
#include "app/uitab/rankList/evil/EvilRankItem.h"

#include <string>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/uitab/rankList/BoardRowFields.h"

namespace orv::app {

EvilRankItem::EvilRankItem(std::weak_ptr<UIControl> uiC) : HpTopItem(std::move(uiC)) { itemType = "evil"; }

void EvilRankItem::_initRankLab() {
  HpTopItem::_initRankLab();
  if (powerTitleLab_) powerTitleLab_->setString(getLangTxt("封印数") + langMarks("："));
}

void EvilRankItem::setRankData(const nlohmann::json& row) {
  // Read first: the base shows the value through setRankKeyLab.
  KillNum = rankBoard::rowFigure(row, "KillNum", "invasion board row");
  HpTopItem::setRankData(row);
}

// Ignores the row and uses the stored figure: none gives an empty text, a held 0 prints "0". The
// caption is laid last because its place depends on the value's width.
void EvilRankItem::setRankKeyLab(const nlohmann::json&) {
  if (!powerLab_) return;
  powerLab_->setString(KillNum ? std::to_string(*KillNum) : "");
  if (powerTitleLab_) layCaption(*powerTitleLab_, *powerLab_);
}

}  // namespace orv::app
