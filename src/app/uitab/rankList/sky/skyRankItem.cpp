/*
 * Adapts the base board row to sky-arena rows, whose figures may sit in BaseIf or in the row
 * itself. _initRankLab renames the base labels and adds a score pair; setRankData reshapes a copy
 * of the row for the base class, then puts the zone name into the union label; setRankKeyLab fills
 * in share and score.
 */
#include "app/uitab/rankList/sky/skyRankItem.h"

#include <string>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/sky/skyM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/rankList/BoardRowFields.h"
#include "app/uitab/rankList/sky/skyRankList.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kSkyRowScoreRight = 670, kSkyRowLowerY = 35;

}  // namespace

void skyRankItem::_initRankLab() {
  HpTopItem::_initRankLab();
  if (powerTitleLab_) powerTitleLab_->setString(getLangTxt("贡献") + langMarks("："));
  if (unionTitleLab_) {
    unionTitleLab_->setString(getLangTxt("区域") + langMarks("："));
    // The new caption has a width of its own, so the zone label is moved to its end.
    if (unionLab_)
      unionLab_->setPosition(unionTitleLab_->getPositionX() + unionTitleLab_->getContentSize().width,
                             unionLab_->getPositionY());
  }
  scoreLab_ = MyLabel::create("", 20, Color3B{255, 160, 20});
  // Anchored at its right edge, so longer scores grow to the left.
  scoreLab_->setAnchorPoint({1, 0.5f});
  scoreLab_->setPosition(kSkyRowScoreRight, kSkyRowLowerY);
  addChild(scoreLab_, 3);
  scoreTitleLab_ = MyLabel::create(getLangTxt("积分") + langMarks("："), 20, Color3B::black());
  addChild(scoreTitleLab_, 3);
  layCaption(*scoreTitleLab_, *scoreLab_);
}

void skyRankItem::setRankData(const nlohmann::json& row) {
  // The player is in BaseIf; a row without PlayerIf shows him from there.
  nlohmann::json shown = row.is_object() ? row : nlohmann::json::object();
  // base points into shown. It stays valid across the insert and erase below because the json
  // object keeps its members in a std::map, whose nodes don't move.
  const nlohmann::json* base = rankBoard::rowRecord(shown, "BaseIf");
  if (!rankBoard::rowRecord(shown, "PlayerIf") && base) shown["PlayerIf"] = *base;
  // The rank the row carries, not the position the list gave it.
  if (auto rank = skyRankList::rankOf(row)) shown["Rank"] = *rank;
  else shown.erase("Rank");
  // Without a readable rank the key has been erased, so the base class can't take the list's
  // position for a rank.
  HpTopItem::setRankData(shown);

  std::optional<int64_t> zone;
  if (base) zone = rankBoard::rowFigure(*base, "ZoneID", "sky board row");
  if (!zone) zone = rankBoard::rowFigure(shown, "ZoneID", "sky board row");
  if (unionLab_) {
    unionLab_->setString(SkyArenaModel::getZoneNameByZoneID(zone));
    unionLab_->setTextColor(Color4B{255, 255, 255, 255});
  }
}

void skyRankItem::setRankKeyLab(const nlohmann::json& row) {
  if (powerLab_) {
    powerLab_->setString(skyRankList::shareOf(row));
    if (powerTitleLab_) layCaption(*powerTitleLab_, *powerLab_);
  }
  if (scoreLab_) {
    const nlohmann::json* base = rankBoard::rowRecord(row, "BaseIf");
    auto score = base ? rankBoard::rowFigure(*base, "SkyScore", "sky board row") : std::nullopt;
    if (!score) score = rankBoard::rowFigure(row, "SkyScore", "sky board row");
    scoreLab_->setString(score ? std::to_string(*score) : "");
    if (scoreTitleLab_) layCaption(*scoreTitleLab_, *scoreLab_);
  }
}

}  // namespace orv::app
