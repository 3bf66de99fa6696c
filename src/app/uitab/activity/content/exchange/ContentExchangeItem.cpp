/*
 * Draws one exchange row and carries its trade from the press to the recount. create builds the
 * labels and button; setExchangeData then stores the row and adds price, rewards and count.
 * onExchange checks, sends the request and marks this row on the shared data object, and the count
 * event uses that mark to pick the row that recounts. The object is fetched through obj_ at each
 * use instead of being kept. setActDataObj must come before setExchangeData, or the first count
 * stays blank.
 */
#include "app/uitab/activity/content/exchange/ContentExchangeItem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/ActivityEvents.h"
#include "app/models/BagM.h"
#include "app/models/activity/ActivityFields.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/uitab/activity/content/base/ActRewardStrip.h"
#include "app/uitab/activity/content/base/ActivityPanelHost.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {
constexpr float kRowLeft = 15, kGap = 8;
constexpr float kCountFromRight = 130;
}  // namespace

ContentExchangeItem::ContentExchangeItem(ActRowParams param) : ActCTOneItemBase(std::move(param)) {}

std::shared_ptr<ContentExchangeItem> ContentExchangeItem::create(ActRowParams param) {
  auto row = make<ContentExchangeItem>(std::move(param));
  row->init();
  // Cannot move into the constructor: buildControls calls shared_from_this, which needs a
  // shared_ptr that already owns the row.
  row->buildControls();
  return row;
}

void ContentExchangeItem::buildControls() {
  // The row acts only through its own button (its panel gives the row no
  // handler, so its plate takes no touch); the claim button stays hidden.
  setBtnVisible(false);
  // The row starts lit; setLeftCount only ever dims it.
  setBgActive(true);
  const Size size = getContentSize();
  const float mid = size.height / 2;

  leftCaption_ = MyLabel::create(getLangTxt("剩余") + langMarks("："), kCountFont, Color3B::white());
  leftCaption_->setAnchorPoint({0, 0.5f});
  leftCaption_->setPosition({size.width - kCountFromRight - 100, mid});
  addChild(leftCaption_);
  countLab_ = MyLabel::create("", kCountFont, Color3B::white());
  countLab_->setAnchorPoint({0, 0.5f});
  // Starts at the caption's measured end, so a longer translation pushes the count along instead
  // of overlapping it.
  countLab_->setPosition({leftCaption_->getPositionX() + leftCaption_->getContentSize().width, mid});
  addChild(countLab_);

  exchangeBtn_ = ui::Button::create(kBtnPath);
  exchangeBtn_->setScale9Enabled(true);
  exchangeBtn_->ignoreContentAdaptWithSize(false);
  exchangeBtn_->setContentSize({kExBtnW, kExBtnH});
  // Placed by its centre where the rows' claim buttons stand, inside the list.
  exchangeBtn_->setAnchorPoint({0.5f, 0.5f});
  exchangeBtn_->setPosition({size.width - kStampFromRight, mid});
  _setBtnTitle(*exchangeBtn_, getLangTxt("兑 换"), kExBtnFont);
  std::weak_ptr<Node> self = shared_from_this();
  exchangeBtn_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto row = std::static_pointer_cast<ContentExchangeItem>(self.lock())) row->onExchange();
  });
  addChild(exchangeBtn_);
}

// Target_Param holds the material's goods id, the amount per exchange and the limit, in that
// order. Values of 501, 10 and 3 mean ten of goods 501 per trade, three times at most. An absent
// value reads as 0, as does a row not set yet.
int ContentExchangeItem::material() const { return row_ ? activitySaturateInt(row_->Target_Param[0].value_or(0)) : 0; }
int64_t ContentExchangeItem::perExchange() const {
  return row_ ? activitySaturate(row_->Target_Param[1].value_or(0)) : 0;
}
int64_t ContentExchangeItem::limit() const {
  return row_ ? std::max<int64_t>(0, activitySaturate(row_->Target_Param[2].value_or(0))) : 0;
}

// Call it once per row, since the drawing steps add new nodes and remove none. row_ is stored
// first because material, perExchange and limit return 0 without it.
void ContentExchangeItem::setExchangeData(const ActivityDataRow& row) {
  row_ = row;
  // The row draws its rewards in its own strip, not in the base's list.
  itemData_ = ActRowData::fromRow(row, "");
  showTitleInfo(itemData_->infoStr);
  // Has to precede the reward strip, which takes its x from equalSign_.
  showNeeItem();
  showRewardStrip(row.EncIf);
  setLeftCount();
}

void ContentExchangeItem::showNeeItem() {
  const float mid = getContentSize().height / 2;
  EncRecord need;
  need.ID = ERK_Item;
  need.Param1 = std::max<int64_t>(0, perExchange());
  need.Param2 = std::max(0, material());
  EncImgOptions opts;
  opts.hideInfoArrow = true;
  needIcon_ = EncImg::create(need, true, nullptr, true, false, opts);
  needIcon_->setScale(kIconScale);
  // Scaling leaves the content size as it was, so the drawn size is worked out here: an icon 100
  // wide takes up 70.
  const Size drawn{needIcon_->getContentSize().width * kIconScale, needIcon_->getContentSize().height * kIconScale};
  needIcon_->setAnchorPoint({0, 0});
  needIcon_->setPosition({kRowLeft, mid - drawn.height / 2});
  addChild(needIcon_);

  equalSign_ = MyLabel::newOutline("=", kSignFont, Color3B::white());
  equalSign_->setAnchorPoint({0, 0.5f});
  equalSign_->setPosition({kRowLeft + drawn.width + kGap, mid});
  addChild(equalSign_);
}

void ContentExchangeItem::showRewardStrip(const nlohmann::json& encIf) {
  const auto rewards = readRewardEntries(encIf, "goods exchange rewards");
  // With unreadable rewards strip_ stays null and the row shows no rewards, but its count and
  // button still work.
  if (!rewards) return;
  const float mid = getContentSize().height / 2;
  const float height = param_.showH - kEncLeftDisH;
  strip_ = ActRewardStrip::create({kStripW, height, std::string(kStripBg), kStripBgOpacity});
  for (const EncRecord& rec : *rewards) strip_->addIconScaled(rec, kIconScale);
  strip_->finish();
  strip_->setAnchorPoint({0, 0.5f});
  const float x = equalSign_->getPositionX() + equalSign_->getContentSize().width + kGap;
  strip_->setPosition({x, mid});
  addChild(strip_);
}

void ContentExchangeItem::setLeftCount() {
  ActivityObjExchange* obj = obj_ ? obj_() : nullptr;
  // Without the data object the last count and text stay as they are.
  if (!row_ || !obj) return;
  // A limit of 5 with 2 made gives "3/5"; with 6 made the difference of -1 becomes 0, the text
  // reads "0/5" and the row dims.
  leftCount_ = std::max<int64_t>(0, limit() - obj->getExchangeCount(row_->PropIdx));
  // A row used up stays dim for the panel's life.
  if (leftCount_ == 0) setBgActive(false);
  countLab_->setString(std::to_string(leftCount_) + "/" + std::to_string(limit()));
}

void ContentExchangeItem::toast(const char* key) const {
  auto screen = screen_.lock();
  // The screen is held weakly and may be gone, or its controller may not be an ActivityPanelHost;
  // either way the refusal is only logged.
  if (auto* host = screen ? dynamic_cast<ActivityPanelHost*>(screen->getControler()) : nullptr) {
    host->showWarningMsg(ActivityWarning::plain(getLangTxt(key)));
  } else {
    logInfo("goods exchange row: %s with no screen", key);
  }
}

void ContentExchangeItem::onExchange() {
  ActivityObjExchange* obj = obj_ ? obj_() : nullptr;
  if (!row_ || !obj) {
    logInfo("goods exchange row: a press without its activity does nothing");
    return;
  }
  // Tested before the material, so a used-up row reports its count even when the bag is short too.
  // leftCount_ begins at 0, so a press before the first count is also refused.
  if (leftCount_ <= 0) {
    toast("兑换次数不足");
    return;
  }
  // A missing BagM counts as an empty bag. With a cost of 10, holding 9 is refused and holding 10
  // goes through.
  const int64_t have = BagM ? BagM->getNumById(material()) : 0;
  if (perExchange() > have) {
    toast("材料不足");
    return;
  }
  if (!ActivityM) return;
  ActivityM->doReceivedReq({{"ActID", obj->getActivityID()}, {"Idx", row_->PropIdx}});
  // leftCount_ is not lowered here. It changes when ACTIVITY_EXCHANGE_COUNT arrives while this
  // mark still equals the row's PropIdx.
  obj->setCurExchangeIdx(row_->PropIdx);
}

void ContentExchangeItem::onEnter() {
  ActCTOneItemBase::onEnter();
  if (listening_ || !ObjNotificationM) return;
  // Tied to the row: the subscription ends when the row leaves the scene.
  std::weak_ptr<Node> self = shared_from_this();
  // listening_ becomes true only if the registration returned a value, so a failed one is tried
  // again at the next onEnter.
  listening_ = ObjNotificationM
                   ->addEventListener(
                       ACTIVITY_EXCHANGE_COUNT,
                       [self](EventData*) {
                         auto row = std::static_pointer_cast<ContentExchangeItem>(self.lock());
                         ActivityObjExchange* obj = row && row->obj_ ? row->obj_() : nullptr;
                         if (obj && row->row_ && row->row_->PropIdx == obj->getCurExchangeIdx()) row->setLeftCount();
                       },
                       ListenerKey::object(this), this)
                   .has_value();
}

void ContentExchangeItem::onExit() {
  if (listening_ && ObjNotificationM)
    ObjNotificationM->removeEventListener(ACTIVITY_EXCHANGE_COUNT, ListenerKey::object(this));
  // Cleared so that a row put back into the scene subscribes again.
  listening_ = false;
  ActCTOneItemBase::onExit();
}

}  // namespace orv::app::activityUi
