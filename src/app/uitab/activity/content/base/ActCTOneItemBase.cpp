/*
 * Builds one reward row and switches its parts to match a state. init creates the parts once, with
 * the stamp, button, marker, label and lock overlay hidden; setData then fills in the title and
 * icons, and setReceivedType decides what is visible. That order matters, because the state step
 * reads the title from itemData_ to place it or add a suffix. Touches on the body and on the
 * button meet in onItemTouchEvent, which calls the panel's clickFun on release. Visibility also
 * steers touch: refreshBodyTouch derives the body's touch flag from the button, the stamp and the
 * handler, so the setters for those parts call it.
 */
#include "app/uitab/activity/content/base/ActCTOneItemBase.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/activity/content/base/ActRewardStrip.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {
// A row draws at most this many rewards; the rest of a longer list is logged.
constexpr Color3B kRowYellow{255, 225, 0};
constexpr Color3B kRowRed{255, 40, 40};

// A state told after the row's text; English needs the blank between them.
std::string stateSuffix(const char* key) { return (config().isEnglish() ? " " : "") + getLangTxt(key); }

ui::TextPtr shadowLabel(const std::string& text, float size, Color3B color) {
  LabelParams lp;
  lp.text = text;
  lp.size = size;
  lp.color = color;
  return MyLabel::newShadow(lp);
}
}  // namespace

// Copies the row's own fields; actDataObj stays null and is left for the panel to set.
ActRowData ActRowData::fromRow(const ActivityDataRow& row, std::string infoStr) {
  ActRowData d;
  d.infoStr = std::move(infoStr);
  d.EncIf = row.EncIf;
  d.ActivityID = row.ActivityID;
  d.ActivityType = row.ActivityType;
  d.Idx = row.Idx;
  d.IdxDis = row.IdxDis;
  return d;
}

ActCTOneItemBase::ActCTOneItemBase(ActRowParams param) : param_(std::move(param)) { param_.showH = kBaseH; }

// init runs after construction because it calls shared_from_this, which needs a shared_ptr to own
// the row already.
std::shared_ptr<ActCTOneItemBase> ActCTOneItemBase::create(ActRowParams param) {
  auto row = make<ActCTOneItemBase>(std::move(param));
  row->init();
  return row;
}

// With showH at 100, the first row is 120 high and later ones 105. The extra lies half above and
// half below, as the parts are placed around the row's middle.
float ActCTOneItemBase::rowHeight() const { return param_.showH + (param_.idx == 1 ? kFirstAddH : kNormalAddH); }

void ActCTOneItemBase::init() {
  const float w = param_.showW, h = rowHeight();
  setContentSize({w, h});
  const Vec2 mid{w / 2, h / 2};

  // The plate, the stamp and the button are placed by their centres.
  imgBg_ = ui::ImageView::create(kBgDisabledPath);
  imgBg_->setScale9Enabled(true);
  imgBg_->ignoreContentAdaptWithSize(false);
  // The plate stays within its row's height: rows stand edge to edge in
  // their list, and a taller plate lay over its neighbours' edges.
  imgBg_->setContentSize({w + 7, std::min(param_.showH + 10, h - 1)});
  imgBg_->setAnchorPoint({0.5f, 0.5f});
  imgBg_->setPosition(mid);
  addChild(imgBg_);

  // The stamp and the button share this spot; setReceivedType shows at most one of them.
  const Vec2 side{w - kStampFromRight, h / 2};
  imgReceived_ = ui::ImageView::create(kReceivedPath);
  imgReceived_->setAnchorPoint({0.5f, 0.5f});
  imgReceived_->setPosition(side);
  imgReceived_->setVisible(false);
  addChild(imgReceived_);

  btnReceived_ = ui::Button::create(kBtnEnabledPath);
  btnReceived_->setScale9Enabled(true);
  btnReceived_->ignoreContentAdaptWithSize(false);
  btnReceived_->setContentSize({kBtnW, kBtnH});
  btnReceived_->setAnchorPoint({0.5f, 0.5f});
  btnReceived_->setPosition(side);
  btnReceived_->setVisible(false);
  // Follows setContentSize because the title is centred from the button's size at this moment: 100
  // x 50 gives (50, 25).
  _setBtnTitle(*btnReceived_, param_.btnTitle, kFontSizeBtn);
  // Weak, because the row itself holds both listeners, one directly and one through its child
  // button. A strong pointer in them would form a cycle, and the row would never be freed.
  std::weak_ptr<Node> self = shared_from_this();
  btnReceived_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
    if (auto row = std::static_pointer_cast<ActCTOneItemBase>(self.lock())) row->onItemTouchEvent(phase);
  });
  addChild(btnReceived_);

  imgInfoMarker_ = ui::ImageView::create(kMarkerPath);
  imgInfoMarker_->setScale(kMarkerScale);
  imgInfoMarker_->setAnchorPoint({1, 1});
  imgInfoMarker_->setPosition({w, h});
  imgInfoMarker_->setVisible(false);
  addChild(imgInfoMarker_);

  // Serves as a measure, not a container: showEncLst reads its height and position, then puts the
  // icons into encHolder_. A "left" row gives the icons 75 points of height around the row's
  // middle, any other place 55 points near the bottom, with the title above them.
  layoutEnc_ = ui::Layout::create();
  if (isLeft()) {
    layoutEnc_->setContentSize({kEncHolderW, param_.showH - kEncLeftDisH});
    layoutEnc_->setAnchorPoint({0, 0.5f});
    layoutEnc_->setPosition({kEncHolderLeft, h / 2});
    labTitle_ = shadowLabel("", kFontSizeTitleByLeft, Color3B::white());
    labTitle_->setAnchorPoint({1, 0.5f});
    // The right edge sits at w - 120. The button is 100 wide around w - 60, so it starts at w -
    // 110 and leaves a gap of 10.
    labTitle_->setPosition({w - kTitleXHasBtnDis, h / 2});
  } else {
    layoutEnc_->setContentSize({kEncHolderW, param_.showH - kEncBottomDisH});
    layoutEnc_->setAnchorPoint({0, 0});
    layoutEnc_->setPosition({kEncHolderLeft, (h - param_.showH) / 2 + 5});
    labTitle_ = shadowLabel("", kFontSizeTitleBottom, Color3B::white());
    labTitle_->setAnchorPoint({0, 1});
    labTitle_->setPosition({kEncHolderLeft + 5, h - (h - param_.showH) / 2 - 8});
  }
  addChild(layoutEnc_);
  addChild(labTitle_);

  labForNoComplete_ = shadowLabel(getLangTxt("未完成"), kNoCompleteFont, kRowYellow);
  labForNoComplete_->setAnchorPoint({1, 0.5f});
  labForNoComplete_->setPosition({w - kNoCompleteFromRight, h / 2});
  labForNoComplete_->setVisible(false);
  addChild(labForNoComplete_);

  lockLayout_ = ui::Layout::create();
  lockLayout_->setContentSize(imgBg_->getContentSize());
  lockLayout_->setAnchorPoint({0.5f, 0.5f});
  lockLayout_->setPosition(mid);
  lockLayout_->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  lockLayout_->setBackGroundColor(Color3B::black());
  lockLayout_->setBackGroundColorOpacity(kLockOpacity);
  labLock_ = shadowLabel(getLangTxt("未解锁"), kNoCompleteFont, kRowRed);
  labLock_->setAnchorPoint({1, 0.5f});
  // The overlay is wider than the row by the background's margin.
  const float dx = (lockLayout_->getContentSize().width - w) / 2, dy = (lockLayout_->getContentSize().height - h) / 2;
  // Shifts the text from row to overlay coordinates, so it lands exactly where the not-reached
  // label stands. In a first row the overlay is 7 wider and 10 lower than the row, so dx is 3.5
  // and dy is -5: y becomes 60 - 5 = 55, the middle of the 110-high overlay.
  labLock_->setPosition({w - kNoCompleteFromRight + dx, h / 2 + dy});
  lockLayout_->addChild(labLock_);
  lockLayout_->setVisible(false);
  // The order 10 keeps the overlay above the icons as well, which showEncLst adds later with the
  // default order.
  addChild(lockLayout_, 10);

  // The body acts only while the button is hidden: a row with its button
  // shown is claimed through the button alone.
  refreshBodyTouch();
  // Lets a press reach the list beneath as well, so dragging on a row can still scroll it.
  setSwallowTouches(false);
  addTouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
    auto row = std::static_pointer_cast<ActCTOneItemBase>(self.lock());
    if (row && !row->btnReceived_->isVisible()) row->onItemTouchEvent(phase);
  });
}

// Shared by the button and the body, so a press on either highlights the button. The highlight is
// cleared before clickFun runs, since the panel may change the row in that call. Both listeners
// hold a locked pointer meanwhile, so the row survives even if the panel drops it.
void ActCTOneItemBase::onItemTouchEvent(ui::TouchEventType phase) {
  switch (phase) {
    case ui::TouchEventType::Began: btnReceived_->setHighlighted(true); break;
    case ui::TouchEventType::Canceled: btnReceived_->setHighlighted(false); break;
    case ui::TouchEventType::Ended:
      btnReceived_->setHighlighted(false);
      if (param_.clickFun) param_.clickFun(this);
      break;
    default: break;
  }
}

// Leaves the state alone. The title is set to the plain text, without any suffix, so
// setReceivedType has to follow to bring suffix and position back.
void ActCTOneItemBase::setData(ActRowData rowData) {
  itemData_ = std::move(rowData);
  showTitleInfo(itemData_->infoStr);
  showEncLst(itemData_->EncIf);
}

void ActCTOneItemBase::showTitleInfo(const std::string& text) {
  if (labTitle_) labTitle_->setString(text);
}

void ActCTOneItemBase::placeLeftTitle(const std::string& text, float rightX) {
  if (!labTitle_) return;
  labTitle_->setString(text);
  labTitle_->setPosition({rightX, labTitle_->getPosition().y});
}

// False only for a "left" row that has a title and whose noComBtnIsGo is off; that row tells it in
// the title. A "left" row with an empty title has nothing to extend and uses the label.
bool ActCTOneItemBase::usesNoCompleteLabel() const {
  const bool titled = itemData_ && !itemData_->infoStr.empty();
  return !(isLeft() && titled && !param_.noComBtnIsGo);
}

// Clears the stamp and the label first, then each branch sets the plate, button and marker anew,
// so states may follow one another in any order. Suffixes are added to the stored infoStr and not
// to the shown text, so repeated calls do not pile them up. In a row 600 wide, a title ends at x
// 480 beside the button or stamp and at 585 when that space is free.
void ActCTOneItemBase::setReceivedType(int state) {
  itemType_ = state;
  const std::string info = itemData_ ? itemData_->infoStr : std::string();
  const bool leftTitled = isLeft() && itemData_ && !info.empty();
  const float hasBtnX = param_.showW - kTitleXHasBtnDis, noBtnX = param_.showW - kTitleXNoBtnDis;
  setImgRecervedVisible(false);
  setNoComplete(false);
  switch (state) {
    case kActRowClaimed:
      setBtnVisible(false);
      setMarkerVisible(false);
      // Also loads the claimed plate, which is why this branch does without setBgActive.
      setImgRecervedVisible(true);
      if (leftTitled) placeLeftTitle(info, hasBtnX);
      break;
    case kActRowDayPassed:
      setBgActive(false);
      setBtnVisible(false);
      setMarkerVisible(false);
      if (leftTitled) placeLeftTitle(info + stateSuffix("已过期"), noBtnX);
      break;
    case kActRowClaimable:
      setBgActive(true);
      setBtnVisible(true);
      setMarkerVisible(true);
      if (leftTitled) placeLeftTitle(info, hasBtnX);
      break;
    // Takes the not-yet and locked states and also any value not listed above.
    default:
      setBgActive(false);
      setBtnVisible(false);
      setMarkerVisible(false);
      if (usesNoCompleteLabel()) {
        // The lock overlay has its own text at the same spot, so the label stays hidden while the
        // row is locked.
        setNoComplete(!isLocked());
      } else {
        // The title cannot be empty here: usesNoCompleteLabel answers true for a row without one.
        placeLeftTitle(info + stateSuffix("未完成"), noBtnX);
      }
      break;
  }
}

// The overlay's own visible flag is the lock state; there is no separate field to keep in step.
bool ActCTOneItemBase::isLocked() const { return lockLayout_ && lockLayout_->isVisibleFlagSet(); }

// Works before or after setReceivedType: that method asks isLocked, and this one looks at
// itemType_, so the label comes out the same in either order.
void ActCTOneItemBase::setLockState(bool locked) {
  lockLayout_->setVisible(locked);
  // Only a row that tells "not reached" by the label shows it again.
  if ((itemType_ == kActRowNotYet || itemType_ == kActRowLocked) && usesNoCompleteLabel()) setNoComplete(!locked);
}

void ActCTOneItemBase::setBgActive(bool on) { imgBg_->loadTexture(on ? kBgEnabledPath : kBgDisabledPath); }
// Change the button's visibility through this setter and not on the button itself, or the body's
// touch flag goes stale.
void ActCTOneItemBase::setBtnVisible(bool on) {
  btnReceived_->setVisible(on);
  refreshBodyTouch();
}
void ActCTOneItemBase::setMarkerVisible(bool on) { imgInfoMarker_->setVisible(on); }
void ActCTOneItemBase::setNoComplete(bool on) { labForNoComplete_->setVisible(on); }

void ActCTOneItemBase::setImgRecervedVisible(bool on) {
  imgReceived_->setVisible(on);
  // Hiding the stamp does not bring the earlier plate back; the caller has to choose one, as the
  // branches of setReceivedType do.
  if (on) imgBg_->loadTexture(kBgHasRecPath);
  refreshBodyTouch();
}

void ActCTOneItemBase::refreshBodyTouch() {
  // A row with its button is claimed through the button, a stamped row has
  // nothing more to give, and a row whose panel gave no handler acts only
  // through controls of its own: their plates are no controls, and a press
  // on them goes to the list beneath, which scrolls.
  setTouchEnabled(param_.clickFun && !btnReceived_->isVisibleFlagSet() && !imgReceived_->isVisibleFlagSet());
}

// Adds a new label to the button and returns it, so a caller can change the text later. The button
// needs its final size beforehand, as the label is not moved afterwards; without a font size, 18
// is used.
ui::TextPtr ActCTOneItemBase::_setBtnTitle(ui::Button& obj, const std::string& title, std::optional<float> fontSize) {
  auto label = MyLabel::newOutline(title, fontSize.value_or(18), Color3B::white());
  const Size s = obj.getContentSize();
  label->setPosition({s.width / 2, s.height / 2});
  obj.addChild(label);
  return label;
}

// This getter and the three below give 0 both before setData and for a field the data row lacks,
// so 0 cannot be told from a missing value.
int64_t ActCTOneItemBase::getActivityID() const { return itemData_ ? itemData_->ActivityID.value_or(0) : 0; }
int64_t ActCTOneItemBase::getActivityType() const { return itemData_ ? itemData_->ActivityType.value_or(0) : 0; }
int64_t ActCTOneItemBase::getIdx() const { return itemData_ ? itemData_->Idx.value_or(0) : 0; }
int64_t ActCTOneItemBase::getIdxDis() const { return itemData_ ? itemData_->IdxDis.value_or(0) : 0; }

void ActCTOneItemBase::showEncLst(const nlohmann::json& encIf) {
  // A value that is no object, or entries that cannot be read, leave the row without icons and
  // without a list.
  if (!layoutEnc_ || !encIf.is_object()) return;
  const auto entries = readRewardEntries(encIf, "activity row rewards");
  if (!entries) return;
  const float areaH = layoutEnc_->getContentSize().height;
  // A clipping window as high as the plate, so icons scrolled sideways are cut at its 350-point
  // width. Its y is the plate's bottom edge: (120 - 110) / 2 = 5 in a first row.
  encHolder_ = ui::Layout::create();
  encHolder_->setClippingEnabled(true);
  encHolder_->setContentSize({kEncHolderW, imgBg_->getContentSize().height});
  encHolder_->setAnchorPoint({0, 0});
  encHolder_->setPosition({kEncHolderLeft, (getContentSize().height - imgBg_->getContentSize().height) / 2});
  addChild(encHolder_);

  encList_ = ui::ListView::create();
  encList_->setDirection(ui::ScrollView::Direction::Horizontal);
  encList_->setBounceEnabled(true);
  encList_->setItemsMargin(kEncGap);
  float tallest = 0;
  for (const EncRecord& rec : *entries) {
    EncImgOptions opts;
    opts.hideInfoArrow = true;
    auto icon = EncImg::create(rec, true, nullptr, true, true, opts);
    const Size natural = icon->getContentSize();
    // Fits each icon to the area's height: one 100 x 100 in a 75-high area gets 0.75. An icon
    // without height keeps scale 1, which avoids a division by zero.
    const float scale = natural.height > 0 ? areaH / natural.height : 1.0f;
    icon->setScale(scale);
    icon->setAnchorPoint({0, 0});
    icon->setPosition({0, 0});
    auto holder = ui::Layout::create();
    // The wrapper carries the scaled size, 75 x 75 in that example, because scaling an icon leaves
    // its content size as it was and the list spaces its items by content size.
    holder->setContentSize({natural.width * scale, natural.height * scale});
    holder->addChild(icon);
    encList_->pushBackCustomItem(holder);
    encIcons_.push_back(icon);
    tallest = std::max(tallest, natural.height * scale);
  }
  encList_->setContentSize({kEncHolderW, tallest});
  encList_->setAnchorPoint({0, 0});
  const Vec2 areaAt = layoutEnc_->getPosition();
  // layoutEnc_ is anchored at its middle in a "left" row and at its bottom otherwise, hence the
  // two ways to find the lower edge. In a first "left" row it is 60 - 37.5 = 22.5; less the
  // holder's y of 5, the list stands at 17.5.
  const float areaBottom = isLeft() ? areaAt.y - areaH / 2 : areaAt.y;
  encList_->setPosition({0, areaBottom - encHolder_->getPosition().y});
  encHolder_->addChild(encList_);
}

}  // namespace orv::app::activityUi
