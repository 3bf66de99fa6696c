/*
 * Draws one activity row that pairs a hero with its gifts and gives it a go button. Data enters
 * through setData(), which keeps it in itemData_, sets the title and hands the hero id and gift
 * list to showHeroEncLst(). State takes a separate path: setItemReceivedType() reads it from the
 * stored data object and setReceivedType() applies it, so setData() has to run first for the real
 * state to show. The two drawing methods take down their earlier nodes before adding new ones, so
 * a row can be filled again.
 */
#include "app/uitab/activity/content/wantedHero/WantedHeroRow.h"

#include <cmath>

#include "app/common/LangM.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/uitab/activity/content/base/ActRewardStrip.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {

// A row draws at most this many gifts; the rest of a longer list is logged.
constexpr float kHeroRowGiftGap = 10;
constexpr float kHeroRowIconToLabels = 8;

ui::TextPtr heroRowLabel(const std::string& text, float size, Color3B color) {
  LabelParams lp;
  lp.text = text;
  lp.size = size;
  lp.color = color;
  return MyLabel::newShadow(lp);
}

// A hero id of the table: a whole number from 1; 0 for anything else.
int64_t heroRowHeroId(std::optional<double> v) {
  // The finite test and the upper bound come before the cast, because converting NaN or a too
  // large double to an integer is undefined. 12.0 gives 12, while 12.5, 0 and an empty value give
  // 0.
  if (!v || !std::isfinite(*v) || *v < 1 || *v > INT32_MAX || *v != std::floor(*v)) return 0;
  return static_cast<int64_t>(*v);
}

}  // namespace

std::shared_ptr<ContentGetSpecificHeroItem> ContentGetSpecificHeroItem::create(ActRowParams param) {
  auto row = make<ContentGetSpecificHeroItem>(std::move(param));
  // init() runs once the object is complete and owned by a shared_ptr, so virtual calls made from
  // it reach this class.
  row->init();
  return row;
}

void ContentGetSpecificHeroItem::setData(ActRowData rowData) {
  itemData_ = std::move(rowData);
  showTitleInfo(itemData_->infoStr);
  const ActivityObjBase* obj = itemData_->actDataObj;
  // An index carried by the data wins over the one the row was created with; setItemReceivedType()
  // resolves it the same way, so the hero and the state belong to the same entry.
  const int64_t idx = itemData_->Idx.value_or(param_.idx);
  showHeroEncLst(obj ? heroRowHeroId(obj->getCurItemTargetParam(idx, 1)) : 0, itemData_->EncIf);
}

void ContentGetSpecificHeroItem::setItemReceivedType() {
  const ActivityObjBase* obj = itemData_ ? itemData_->actDataObj : nullptr;
  const int64_t idx = itemData_ ? itemData_->Idx.value_or(param_.idx) : param_.idx;
  setReceivedType(obj ? obj->getCanReceiveTypeByIdx(idx) : kActRowNotYet);
}

void ContentGetSpecificHeroItem::setReceivedType(int state) {
  // The base goes first because the next step reads the visibility it leaves on its label. The
  // choice of button therefore follows the base's mapping of states, and `state` is not
  // interpreted a second time here.
  ActCTOneItemBase::setReceivedType(state);
  // Where the base tells "not reached" by its label, the go button stands.
  const bool go = labForNoComplete_->isVisibleFlagSet();
  if (go) labForNoComplete_->setVisible(false);
  setGoBtnVisible(go);
}

void ContentGetSpecificHeroItem::setGoBtnVisible(bool on) {
  if (!on) {
    if (goBtn_) goBtn_->setVisible(false);
    return;
  }
  // The button is made the first time it is needed and afterwards only shown or hidden, so it
  // copies the claim button's place once, at that moment.
  if (!goBtn_) {
    goBtn_ = ui::Button::create(kBtnEnabledPath);
    goBtn_->setScale9Enabled(true);
    goBtn_->ignoreContentAdaptWithSize(false);
    goBtn_->setContentSize({kBtnW, kBtnH});
    // Exactly where the claim button stands.
    goBtn_->setAnchorPoint(btnReceived_->getAnchorPoint());
    goBtn_->setPosition(btnReceived_->getPosition());
    _setBtnTitle(*goBtn_, getLangTxt("前往"), kFontSizeBtn);
    // The row owns the button and the button owns this listener, so a strong pointer here would
    // form a cycle and the row would never be freed.
    std::weak_ptr<Node> self = shared_from_this();
    goBtn_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
      auto row = std::static_pointer_cast<ContentGetSpecificHeroItem>(self.lock());
      if (row && phase == ui::TouchEventType::Ended && row->param_.clickFun) row->param_.clickFun(row.get());
    });
    addChild(goBtn_);
  }
  goBtn_->setVisible(true);
}

void ContentGetSpecificHeroItem::showTitleInfo(const std::vector<Segment>& list) {
  // The old segments go before the title label is tested, so a row without that label ends up with
  // none instead of stale ones.
  for (auto& l : titleLabels_) l->removeFromParent();
  titleLabels_.clear();
  if (!labTitle_) return;
  float x = labTitle_->getPositionX() + kSegmentsDisX;
  const float y = labTitle_->getPositionY();
  for (const Segment& s : list) {
    auto label = heroRowLabel(s.str, kLabelFont, s.color);
    label->setAnchorPoint(labTitle_->getAnchorPoint());
    label->setPosition({x, y});
    addChild(label);
    titleLabels_.push_back(label);
    // Segments follow each other without a gap. With the title at x 10, segments 50 and 30 wide
    // start at 108 and 158.
    x += label->getContentSize().width;
  }
}

void ContentGetSpecificHeroItem::showHeroEncLst(int64_t heroId, const nlohmann::json& encIf) {
  heroId_ = heroId;
  if (heroIcon_) heroIcon_->removeFromParent();
  // Removing the run takes its labels along, which is why rewardLabels_ is just cleared further
  // down while each gift icon is removed by itself.
  if (labelRun_) labelRun_->removeFromParent();
  for (auto& g : giftIcons_) g->removeFromParent();
  heroIcon_.reset();
  labelRun_.reset();
  rewardLabels_.clear();
  giftIcons_.clear();
  if (!layoutEnc_) return;
  const float areaH = layoutEnc_->getContentSize().height;
  const Vec2 area = layoutEnc_->getPosition();

  // The portrait stands left of the title and the reward labels, centred on the row.
  float labelsX = kHeroRowIconToLabels;
  if (heroId_ > 0) {
    HeroIconParams p;
    p.id = heroId_;
    p.star = ActivityObjVipLvl::getCurItemEncHeroStar(heroId_);
    heroIcon_ = ActorIcon::create(p);
    heroIcon_->showHeroRealStar(heroId_);
    heroIcon_->setScale(kHeroIconScale);
    heroIcon_->setAnchorPoint({0, 0});
    const Size natural = heroIcon_->getContentSize();
    // The anchor is the lower left corner, so centring needs the scaled height: in a row 100 high,
    // a portrait 80 high is drawn 68 high and stands at y 16.
    heroIcon_->setPosition({area.x, (getContentSize().height - natural.height * kHeroIconScale) / 2});
    addChild(heroIcon_);
    // The portrait is a child of the row but the labels are children of layoutEnc_, so area.x
    // counts in the portrait's position and not here. A portrait 100 wide puts the labels at 93.
    labelsX = natural.width * kHeroIconScale + kHeroRowIconToLabels;
  }
  // Without a hero the name is empty, yet its label is still made, so rewardLabels_ keeps three
  // entries with the name in the middle.
  const std::string name = heroId_ > 0 ? ActivityObjVipLvl::getCurItemEncHeroCNName(heroId_) : std::string();
  const std::pair<std::string, Color3B> labels[] = {
      {getLangTxt("招募"), Color3B::white()}, {name, kNameGreen}, {getLangTxt("赠送") + ":  ", Color3B::white()}};
  // The labels run as one line that shrinks, when a language makes it long,
  // to end before the gifts.
  labelRun_ = ui::Layout::create();
  float runW = 0;
  for (const auto& [text, color] : labels) {
    auto label = heroRowLabel(text, kLabelFont, color);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition({runW, areaH / 2});
    labelRun_->addChild(label);
    rewardLabels_.push_back(label);
    runW += label->getContentSize().width + kLabelGap;
  }
  // The loop adds a gap after the last label too, and this takes it back: widths 40, 60 and 50
  // make a run of 162.
  runW -= kLabelGap;
  labelRun_->setContentSize({runW, areaH});
  // With labels starting at 93 the room is 300 - 10 - 93 = 197, so a run of 250 is scaled to
  // 0.788. A portrait so wide that no room remains leaves the scale alone, as zero or a negative
  // factor would hide or mirror the text.
  const float room = kGiftsDisX - kHeroRowGiftGap - labelsX;
  if (runW > room && room > 0) labelRun_->setScale(room / runW);
  labelRun_->setAnchorPoint({0, 0});
  labelRun_->setPosition({labelsX, 0});
  layoutEnc_->addChild(labelRun_);

  const auto gifts = readRewardEntries(encIf, "specific hero gifts");
  // When no gift list can be read, the portrait and labels already placed stay.
  if (!gifts) return;
  // Every row puts its first gift at the same place.
  float x = kGiftsDisX;
  for (const EncRecord& rec : *gifts) {
    auto icon = EncImg::create(rec, true, nullptr, true, true);
    const Size natural = icon->getContentSize();
    // Gifts are fitted to the area's height, and one without a height keeps scale 1 to avoid
    // dividing by zero. In an area 50 high a 100 x 100 gift is drawn 50 wide, so the next starts
    // at 300 + 50 + 10 = 360.
    const float scale = natural.height > 0 ? areaH / natural.height : 1.0f;
    icon->setScale(scale);
    icon->setAnchorPoint({0, 0});
    icon->setPosition({x, 0});
    layoutEnc_->addChild(icon);
    giftIcons_.push_back(icon);
    x += natural.width * scale + kHeroRowGiftGap;
  }
}

}  // namespace orv::app::activityUi
