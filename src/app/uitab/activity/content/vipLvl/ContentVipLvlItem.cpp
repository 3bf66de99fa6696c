/*
 * Lays out one VIP level row: rewards first, then the text lines beside them. setData drives the
 * order: showVipEncLst settles heroId_ and either the portrait or the reward icons, and
 * addDescInfo reads these to place its lines and name the hero. Positions are measured from the
 * plate's lower edge, which bgBottom works out. Later state changes touch only the base's look and
 * the title.
 */
#include "app/uitab/activity/content/vipLvl/ContentVipLvlItem.h"

#include <algorithm>
#include <climits>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/props/heroprop.h"
#include "app/uitab/activity/content/claimList/ClaimListTexts.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {

ui::TextPtr lineLabel(const std::string& text, Color3B color) {
  return MyLabel::newOutline(text, ContentVipLvlItem::kLineFont, color);
}

// Searches by the row's own Idx, not by its place in the list; null when there is no object or no
// match.
const ActivityDataRow* rowOf(const ActivityObjBase* obj, int64_t idx) {
  if (!obj) return nullptr;
  for (const auto& r : obj->getData())
    if (r.Idx == idx) return &r;
  return nullptr;
}

}  // namespace

std::shared_ptr<ContentVipLvlItem> ContentVipLvlItem::create(ActRowParams param) {
  auto row = make<ContentVipLvlItem>(std::move(param));
  row->init();
  return row;
}

// Takes the anchor into account: a plate 100 high at y 60 with anchor 0.5 has its lower edge at 60
// - 50 = 10.
float ContentVipLvlItem::bgBottom() const {
  return imgBg_->getPosition().y - imgBg_->getContentSize().height * imgBg_->getAnchorPoint().y;
}

// The rewards must come before the texts: linesX measures the icons and the hero line uses
// heroId_.
void ContentVipLvlItem::setData(ActRowData rowData) {
  itemData_ = std::move(rowData);
  showTitleInfo(itemData_->infoStr);
  showVipEncLst(itemData_->EncIf);
  addDescInfo();
}

void ContentVipLvlItem::showVipEncLst(const nlohmann::json& encIf) {
  const auto* obj = itemData_ ? dynamic_cast<const ActivityObjVipLvl*>(itemData_->actDataObj) : nullptr;
  // Stays 0 when the object is not a VIP level one. The range test below comes before the cast to
  // int, so that a larger id cannot be cut down to some other hero's.
  heroId_ = obj ? obj->getCurItemEncHeroID(getIdx()) : 0;
  // Only a hero the table knows has a portrait to show.
  const bool known = heroId_ > 0 && heroId_ <= INT32_MAX && props::heroprop().getProp(static_cast<int>(heroId_));
  // Only the portrait falls back to icons here; heroId_ keeps its value, and addDescInfo still
  // uses it.
  if (!known) {
    showEncLst(encIf);
    return;
  }
  HeroIconParams p;
  p.id = heroId_;
  p.star = ActivityObjVipLvl::getCurItemEncHeroStar(heroId_);
  heroIcon_ = ActorIcon::create(p);
  heroIcon_->showHeroRealStar(heroId_);
  heroIcon_->setScale(kHeroScale);
  heroIcon_->setAnchorPoint({0, 0});
  // The content size leaves out the scale, so it is multiplied in by hand. With the anchor at the
  // lower left, a side of 80 on a plate 100 high starts 10 above the plate's edge.
  const float side = heroIcon_->getContentSize().height * kHeroScale;
  heroIcon_->setPosition({kEncHolderLeft, bgBottom() + (imgBg_->getContentSize().height - side) / 2});
  addChild(heroIcon_);
}

// With kLinesX 110 and a gap of 10, icons ending at 130 push the lines to 140, while icons ending
// at 95 leave them at 110. A portrait or an empty strip gives 110 directly.
float ContentVipLvlItem::linesX() const {
  if (heroIcon_ || encIcons_.empty()) return kLinesX;
  float right = kEncHolderLeft;
  for (const auto& icon : encIcons_) right += icon->getContentSize().width * icon->getScaleX() + kEncGap;
  // The loop adds a gap after the last icon too, so one is taken off; the result is capped at the
  // holder's right edge.
  right = std::min(right - kEncGap, kEncHolderLeft + kEncHolderW);
  return std::max(kLinesX, right + kLinesGap);
}

// The guard matters for the height as well as the labels: a second run would add the description's
// height to the row again.
void ContentVipLvlItem::addDescInfo() {
  if (labLevel_) return;  // made once
  const auto* obj = itemData_ ? itemData_->actDataObj : nullptr;
  const auto* vip = dynamic_cast<const ActivityObjVipLvl*>(obj);
  // A VIP level object gives the level itself; another kind of object gives its first target
  // parameter, and a missing value counts as 0.
  const double need =
      vip ? vip->getCurItemNeedLvl(getIdx()) : (obj ? obj->getCurItemTargetParam(getIdx(), 1).value_or(0) : 0);
  const ActivityDataRow* row = rowOf(obj, getIdx());
  const std::string desc = row ? row->Desc1 : std::string();

  const float bottom = bgBottom();
  const float x = linesX();
  labLevel_ = lineLabel(getLangTxt("VIP") + claimAmountText(need), kLevelGreen);
  labLevel_->setAnchorPoint({0, 0.5f});
  labLevel_->setPosition({x, bottom + kLevelLineY});
  addChild(labLevel_);
  const std::string claim = getLangTxt("可领取");
  labClaim_ = lineLabel((config().isEnglish() ? " " : "") + claim, kClaimYellow);
  labClaim_->setAnchorPoint({0, 0.5f});
  // Each line's outline reaches past its box: set box to box, the level's
  // last digit ran into the claim word's first letter.
  labClaim_->setPosition({x + labLevel_->getContentSize().width + 2 * MyLabel::kOutlineWidth, bottom + kLevelLineY});
  addChild(labClaim_);

  const std::string name = ActivityObjVipLvl::getCurItemEncHeroCNName(heroId_);
  const int star = ActivityObjVipLvl::getCurItemEncHeroStar(heroId_);
  labHero_ = lineLabel(name + "(" + std::to_string(star) + getLangTxt("星") + ")", Color3B::white());
  labHero_->setAnchorPoint({0, 0.5f});
  labHero_->setPosition({x, bottom + kHeroLineY});
  addChild(labHero_);

  // The description stands over the plate; a row without one keeps its height.
  if (desc.empty()) return;
  const float bgTop = bottom + imgBg_->getContentSize().height;
  labDesc_ = MyLabel::create(desc, kDescFont, kDescGrey);
  // The floor of 1 keeps the wrap width positive: a plate 600 wide wraps at 560, one 30 wide at 1
  // instead of -10. It is set before the label's height is read below, since wrapping changes that
  // height.
  labDesc_->setMaxLineWidth(std::max(1.0f, imgBg_->getContentSize().width - kDescSideSpace));
  labDesc_->setAnchorPoint({0, 0});
  labDesc_->setPosition({kDescX, bgTop + kDescAboveBg});
  addChild(labDesc_);
  const Size s = getContentSize();
  // A row 100 high with a description 24 high becomes 138. The panel adds the row to the list
  // after setData, so the list receives it at its grown size.
  setContentSize({s.width, s.height + labDesc_->getContentSize().height + kDescGrowth});
}

void ContentVipLvlItem::setReceivedType(int state) {
  ContentMiddleMonthSignItem::setReceivedType(state);
  // The title is empty: a passed row tells it alone at the right edge.
  const std::string title = state == kActRowDayPassed ? getLangTxt("已过期") : std::string();
  // Skips the layout when the text is unchanged; when a row leaves the passed state, the empty
  // title replaces the old one.
  if (labTitle_ && labTitle_->getString() != title) placeLeftTitle(title, param_.showW - kTitleXNoBtnDis);
}

}  // namespace orv::app::activityUi
