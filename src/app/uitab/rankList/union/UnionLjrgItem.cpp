/*
 * Renames the value caption after the base has built it, then prints lJRecGold from the record
 * that the base setRankData left in shown_, or an empty text without one.
 */
#include "app/uitab/rankList/union/UnionLjrgItem.h"

#include <string>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"

namespace orv::app {

void UnionLjrgItem::_initRankLab() {
  UnionRankItem::_initRankLab();
  if (powerTitleLab_) powerTitleLab_->setString(getLangTxt("累计钻石") + langMarks("："));
}

void UnionLjrgItem::setRankKeyLab(const nlohmann::json&) {
  if (!powerLab_) return;
  powerLab_->setString(shown_ ? std::to_string(shown_->lJRecGold) : "");
  if (powerTitleLab_) layCaption(*powerTitleLab_, *powerLab_);
}

}  // namespace orv::app
