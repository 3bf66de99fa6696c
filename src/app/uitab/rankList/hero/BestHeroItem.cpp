/*
 * Reworks the base leaderboard row to present a hero and its owner. The build steps that the base
 * init calls swap the head for a hero icon and add an owner label. setRankData then fills
 * everything from the row's HeroIf and PlayerIf records without running the base version. The two
 * ids it keeps are what a later tap sends to the detail request.
 */
#include "app/uitab/rankList/hero/BestHeroItem.h"

#include <string>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/rank/RankM.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/rankList/BoardRowFields.h"
#include "app/uitab/rankList/hero/BestHeroDetail.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kBestHeroIconX = 115, kBestHeroIconSide = 90;
constexpr float kBestHeroOwnerX = 225, kBestHeroLowerY = 35;
constexpr float kBestHeroUnionX = 420;
constexpr int64_t kBestHeroMaxHeroId = 999999, kBestHeroMaxColor = 1000, kBestHeroMaxStar = 10;
constexpr int64_t kBestHeroMaxLvl = 100000;
constexpr Color3B kBestHeroUnionGreen{99, 239, 61};

// Accepts a null record and treats a figure above `hi` as absent, which keeps the later casts to
// int within the upper range. With the star limit of 10, a 10 passes and an 11 gives none.
std::optional<int64_t> bestHeroWhole(const nlohmann::json* rec, const char* key, int64_t hi) {
  if (!rec) return std::nullopt;
  auto v = rankBoard::rowFigure(*rec, key, "best hero row");
  if (v && *v > hi) return std::nullopt;
  return v;
}

}  // namespace

BestHeroItem::BestHeroItem(std::weak_ptr<UIControl> uiC) : HpTopItem(std::move(uiC)) {}

void BestHeroItem::_initIcon() {
  // A hero icon in place of the player's head; no VIP badge.
  HeroIconParams p;
  // Only the size is known at this point; setRankData runs the icon's init again with the hero.
  p.delWidth = kBestHeroIconSide;
  heroIcon_ = ActorIcon::create(p);
  heroIcon_->setPosition(kBestHeroIconX, (kHeight - kBestHeroIconSide) / 2);
  addChild(heroIcon_, 2);
}

void BestHeroItem::_initRankLab() {
  // Must come first: it creates the name, power and union labels, and the union pair is moved
  // further down.
  HpTopItem::_initRankLab();
  ownerTitleLab_ = MyLabel::create(getLangTxt("所属") + langMarks("："), 20, Color3B::white());
  ownerTitleLab_->setAnchorPoint({0, 0.5f});
  ownerTitleLab_->setPosition(kBestHeroOwnerX, kBestHeroLowerY);
  addChild(ownerTitleLab_, 3);
  ownerLab_ = MyLabel::create("", 20, Color3B{0, 255, 255});
  ownerLab_->setAnchorPoint({0, 0.5f});
  // Starts where the caption ends, so the caption needs its translated text before its width is
  // read.
  ownerLab_->setPosition(kBestHeroOwnerX + ownerTitleLab_->getContentSize().width, kBestHeroLowerY);
  addChild(ownerLab_, 3);
  // The union line moves right to make room for the owner.
  if (unionTitleLab_) {
    unionTitleLab_->setAnchorPoint({0, 0.5f});
    unionTitleLab_->setPosition(kBestHeroUnionX, kBestHeroLowerY);
  }
  if (unionLab_) {
    unionLab_->setAnchorPoint({0, 0.5f});
    const float w = unionTitleLab_ ? unionTitleLab_->getContentSize().width : 0;
    unionLab_->setPosition(kBestHeroUnionX + w, kBestHeroLowerY);
  }
}

void BestHeroItem::setRankData(const nlohmann::json& row) {
  const nlohmann::json* hero = rankBoard::rowRecord(row, "HeroIf");
  const nlohmann::json* player = rankBoard::rowRecord(row, "PlayerIf");
  heroID_ = bestHeroWhole(hero, "HeroID", kBestHeroMaxHeroId);
  ownerID_ = rankBoard::rowPlayerId(row);
  // The base setRankData, which normally fills playerID_, is not called here, so it is set by
  // hand.
  playerID_ = ownerID_;
  const auto color = bestHeroWhole(hero, "Color", kBestHeroMaxColor);
  const auto star = bestHeroWhole(hero, "Star", kBestHeroMaxStar);
  const auto lvl = bestHeroWhole(hero, "Lvl", kBestHeroMaxLvl);

  // Without a hero id the icon keeps what it showed before. Star, colour and level are passed on
  // only when they read, else the defaults of the icon parameters stand.
  if (heroIcon_ && heroID_) {
    HeroIconParams p;
    p.id = *heroID_;
    if (star) p.star = static_cast<int>(*star);
    if (color) p.color = static_cast<int>(*color);
    if (lvl) p.lvl = HeroIconParams::levelText(*lvl);
    p.delWidth = kBestHeroIconSide;
    heroIcon_->init(p);
    heroIcon_->showHeroRealStar(*heroID_);
  }
  if (name_) {
    // The plain name, without the plus mark, in the tint of the colour.
    const props::HeroRow* prop = heroID_ ? props::heroprop().getProp(static_cast<int>(*heroID_)) : nullptr;
    name_->setString(prop ? prop->Name.pick() : "");
    if (prop) {
      // A colour that did not read is looked up as 0.
      const RankHeroInfo info = RankModel::getHeroInfo(static_cast<int>(*heroID_), static_cast<int>(color.value_or(0)));
      name_->setTextColor(Color4B{info.rgb.r, info.rgb.g, info.rgb.b, 255});
    }
  }
  if (ownerLab_)
    ownerLab_->setString(player ? rankBoard::rowText(*player, "Nickname", "best hero row").value_or("") : "");
  if (unionLab_) {
    // A missing player record gives 0 and so takes the first branch; the other branch can
    // therefore dereference `player`.
    const int64_t unionId = player ? rankBoard::rowFigure(*player, "UnionID", "best hero row").value_or(0) : 0;
    if (unionId == 0) {
      unionLab_->setString(getLangTxt("未加入"));
      unionLab_->setTextColor(Color4B{255, 255, 255, 255});
    } else {
      unionLab_->setString(rankBoard::rowText(*player, "UnionNi", "best hero row").value_or(""));
      unionLab_->setTextColor(Color4B{kBestHeroUnionGreen.r, kBestHeroUnionGreen.g, kBestHeroUnionGreen.b, 255});
    }
  }
  // This class does not override it, so the base version runs: it prints the row's Power and moves
  // the caption to its left.
  setRankKeyLab(row);
  const int64_t rank = rankBoard::rowFigure(row, "Rank", "best hero row").value_or(0);
  if (rankLab_) rankLab_->setString(std::to_string(rank));
  bgShow(rank);
}

// Takes the place of the base listener, so a tap asks for the hero and does not open the
// player-info popup.
void BestHeroItem::addEvent() {
  addTouchEventListener(ui::Widget::TouchEventListener([this](ui::Widget&, ui::TouchEventType t) {
    if (t == ui::TouchEventType::Ended) showHeroInfo();
  }));
}

void BestHeroItem::showHeroInfo() {
  if (!ownerID_ || !heroID_) return;
  // If the screen's wrapper is gone, lock() gives null and the request function returns without
  // sending.
  requestBestHeroDetail(uiC_.lock(), *ownerID_, *heroID_);
}

}  // namespace orv::app
