/*
 * Turns the shared claim row into a gift-bag row. create moves the inherited button and stamp,
 * setData fills the row and then its price line, and setReceivedType switches button, red dot,
 * stamp and plate by state. The price labels are built on the first setData and rewritten by later
 * ones.
 */
#include "app/uitab/activity/content/vipBag/ContentVipBagItem.h"

#include "app/common/LangM.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/uitab/activity/content/base/ActivityContentBase.h"
#include "app/uitab/activity/content/claimList/ClaimListTexts.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

std::shared_ptr<ContentVipBagItem> ContentVipBagItem::create(ActRowParams param) {
  auto row = make<ContentVipBagItem>(std::move(param));
  row->init();
  row->placeForBag();
  return row;
}

// Needs the button and stamp that init made. The button's height is set outright: 50 high with its
// anchor at 0.5, it sits at y = 25 + 25 = 50, its lower edge at 25. The stamp moves relative to
// where it stands, so a second call would drop it by another kStampDrop.
void ContentVipBagItem::placeForBag() {
  btnReceived_->setPosition({btnReceived_->getPosition().x,
                             kBtnBottom + btnReceived_->getContentSize().height * btnReceived_->getAnchorPoint().y});
  imgReceived_->setPosition({imgReceived_->getPosition().x, imgReceived_->getPosition().y - kStampDrop});
}

void ContentVipBagItem::setData(ActRowData rowData) {
  ContentMiddleMonthSignItem::setData(std::move(rowData));
  // Comes after the base call, because the prices are read through the stored row data and the
  // line is placed by the title's position and height.
  addPriceLab();
}

// Row data missing, or an object of another kind, gives both prices as 0 rather than leaving the
// line out.
void ContentVipBagItem::addPriceLab() {
  const auto* bag = itemData_ ? dynamic_cast<const ActivityObjVipBag*>(itemData_->actDataObj) : nullptr;
  const double oldPrice = bag ? bag->getCurItemOldPrice(getIdx()) : 0;
  const double nowPrice = bag ? bag->getCurItemCurPrice(getIdx()) : 0;
  // labOld_ doubles as the sign that the line exists. The strike's width is set again because the
  // new price may be wider or narrower; positions stay as first laid out.
  if (labOld_) {
    labOld_->setString(claimAmountText(oldPrice));
    labNow_->setString(claimAmountText(nowPrice));
    strike_->setContentSize({labOld_->getContentSize().width, kStrikeH});
    return;
  }
  // On the title's line, by the line's middle.
  const float y = labTitle_->getPosition().y - labTitle_->getContentSize().height / 2;
  const float bgW = imgBg_->getContentSize().width;
  auto caption = [&](const std::string& key) {
    return MyLabel::newOutline(getLangTxt(key) + ": ", kCaptionFont, Color3B::white());
  };
  auto price = [&](double v) {
    return MyLabel::newOutline(claimAmountText(v), kPriceFont, ActivityContentBase::kCyan);
  };
  // caption, diamond, price from x; the price label is returned for the strike.
  auto run = [&](ui::TextPtr& cap, ui::TextPtr& lab, const std::string& key, double v, float x) {
    cap = caption(key);
    auto gold = ui::ImageView::create(kGoldPic);
    gold->setScale(kGoldScale);
    lab = price(v);
    for (Node* n : {static_cast<Node*>(cap.get()), static_cast<Node*>(gold.get()), static_cast<Node*>(lab.get())}) {
      n->setAnchorPoint({0, 0.5f});
      n->setPosition({x, y});
      // The scale counts: a picture 40 wide at scale 0.5 moves the price on by 20.
      x += n->getContentSize().width * n->getScaleX();
    }
    addChild(cap);
    addChild(gold);
    addChild(lab);
  };
  // On a background 600 wide the former price starts at 600 * 0.35 - 5 = 205 and the present one
  // at 600 * 0.65 + 10 = 400.
  run(capOld_, labOld_, "原价", oldPrice, bgW * kOldAt + kOldDx);
  run(capNow_, labNow_, "现价", nowPrice, bgW * kNowAt + kNowDx);
  // The struck line, in the price's colour, over its middle.
  strike_ = ui::Layout::create();
  strike_->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  strike_->setBackGroundColor(ActivityContentBase::kCyan);
  strike_->setContentSize({labOld_->getContentSize().width, kStrikeH});
  strike_->setAnchorPoint({0, 0.5f});
  strike_->setPosition(labOld_->getPosition());
  addChild(strike_, 1);
}

// Each case sets button, red dot and stamp, so nothing lingers from the state before.
void ContentVipBagItem::setReceivedType(int state) {
  itemType_ = state;
  setNoComplete(false);
  switch (state) {
    case kActRowClaimed:
      setBtnVisible(false);
      setMarkerVisible(false);
      setImgRecervedVisible(true);  // with the bought plate
      break;
    case kActRowClaimable:
      setImgRecervedVisible(false);
      setBgActive(true);
      setBtnVisible(true);
      setMarkerVisible(true);
      break;
    case kActRowDayPassed:
      setImgRecervedVisible(false);
      setBgActive(false);
      setBtnVisible(false);
      setMarkerVisible(false);
      break;
    // The button stays although the bag can't be bought: for kActRowNotYet the panel answers a tap
    // by checking level and diamonds.
    default:
      setImgRecervedVisible(false);
      setBgActive(false);
      setBtnVisible(true);
      setMarkerVisible(false);
      break;
  }
}

}  // namespace orv::app::activityUi
