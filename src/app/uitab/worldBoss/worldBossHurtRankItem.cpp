/*
 * Adapts the board's row to the damage ranking by putting the reward of the place where the union
 * stood. create lets the base class build and fill the row, then showAward hangs the strip beside
 * the reused union caption.
 */
#include "app/uitab/worldBoss/worldBossHurtRankItem.h"

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/uitab/worldBoss/worldBossAwardStrip.h"

namespace orv::app {

namespace {

constexpr float kRowAwardFont = 18, kRowAwardIcon = 26, kRowCaptionGap = 4, kRowSoulColumn = 110;

}  // namespace

worldBossHurtRankItem::worldBossHurtRankItem(std::weak_ptr<UIControl> uiC) : rankItem(std::move(uiC)) {}

std::shared_ptr<worldBossHurtRankItem> worldBossHurtRankItem::create(int64_t rank, const nlohmann::json& row,
                                                                     std::weak_ptr<UIControl> uiC) {
  auto item = std::make_shared<worldBossHurtRankItem>(std::move(uiC));
  item->init();
  // Works on a copy, because the place passed in replaces the row's own Rank. A row that is no
  // object becomes an empty one, as setting a key on an array or a number would throw.
  nlohmann::json shown = row.is_object() ? row : nlohmann::json::object();
  shown["Rank"] = rank;
  item->setRankData(shown);
  item->showAward(rank);
  return item;
}

void worldBossHurtRankItem::_initRankLab() {
  rankItem::_initRankLab();
  // No union in this client: the lower line carries the place's reward.
  if (unionTitleLab_) unionTitleLab_->setString(getLangTxt("奖励") + langMarks("："));
  if (unionLab_) unionLab_->setVisible(false);
}

void worldBossHurtRankItem::showAward(int64_t rank) {
  // Takes the old strip away first, so a repeated call does not stack two.
  if (award_) award_->removeFromParent();
  award_.reset();
  const auto band = WorldBossM ? WorldBossM->awardOfRank(rank) : std::nullopt;
  // The caption is hidden along with the strip, so a place that no band pays shows no empty reward
  // line.
  if (unionTitleLab_) unionTitleLab_->setVisible(band.has_value());
  if (!band || !unionTitleLab_) return;
  award_ = WorldBossAwardStrip::create(*band, kRowAwardFont, kRowAwardIcon, kRowSoulColumn);
  // The strip starts one gap after the caption's width: a caption at 100 that is 60 wide puts it
  // at 164.
  award_->setPosition(unionTitleLab_->getPositionX() + unionTitleLab_->getContentSize().width + kRowCaptionGap,
                      unionTitleLab_->getPositionY());
  addChild(award_, 3);
}

}  // namespace orv::app
