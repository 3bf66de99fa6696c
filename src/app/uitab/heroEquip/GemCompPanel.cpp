/*
 * Turns a product id or a compose record into a chart, an attribute preview and a price, and
 * guards the presses that ask the host to compose. reset looks up the recipe and hands a record to
 * setData, which clears the panel and rebuilds what depends on the step. data_ marks that a step
 * is shown; without it the buttons are hidden and press refuses. The host answers a compose with
 * success, which keeps comping_ set until the chart reports its end to effectFinish. Clearing
 * midway ends the effect too, so the host's callbacks still run.
 */
#include "app/uitab/heroEquip/GemCompPanel.h"

#include <map>

#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/props/compsubitemprop.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/heroEquip/EquipCompChart.h"
#include "app/uitab/heroEquip/EquipInfoLines.h"
#include "app/uitab/heroEquip/PanelFrame.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kGcpChartY = 400, kGcpHeadingY = 300, kGcpAttrY = 262, kGcpCostY = 190, kGcpButtonY = 70;
constexpr int kGcpChartZ = 2, kGcpTopZ = 3, kGcpCatcherZ = 5, kGcpBubbleZ = 7;
constexpr Color3B kGcpText{255, 255, 255}, kGcpRise{0, 255, 0};

int64_t gcpHeld(int64_t id) { return BagM ? BagM->getNumById(static_cast<int>(id)) : 0; }

std::shared_ptr<ui::Text> gcpLabel(float size, Color3B colour = kGcpText) {
  LabelParams p;
  p.size = size;
  p.color = colour;
  return MyLabel::newOutline(p);
}

std::shared_ptr<NineEnabledButton> gcpButton(const char* title, std::function<void()> fn) {
  NineEnabledButton::Events ev;
  ev.ended = [fn = std::move(fn)](ui::Widget&, ui::TouchEventType) { fn(); };
  auto b = NineEnabledButton::create(plainButtonSkin(140, 46), ev);
  b->setOutlineTitle({getLangTxt(title), 20, std::nullopt, std::nullopt});
  return b;
}

}  // namespace

GemCompPanel::GemCompPanel(std::weak_ptr<EquipCultivateOwner> host, Compose callback, bool showCompareAttrInfo)
    : controller_(std::move(host)), callback_(std::move(callback)), showCompareAttrInfo_(showCompareAttrInfo) {
  setContentSize({kWidth, kHeight});
}

std::shared_ptr<GemCompPanel> GemCompPanel::create(std::weak_ptr<EquipCultivateOwner> host, Compose callback,
                                                   bool showCompareAttrInfo) {
  auto p = make<GemCompPanel>(std::move(host), std::move(callback), showCompareAttrInfo);
  p->build();
  return p;
}

void GemCompPanel::build() {
  addPanelFrame(*this, kFrame, kWidth, kHeight);
  title_ = gcpLabel(24);
  title_->setPosition(kWidth / 2, kHeight - 32);
  addChild(title_, kGcpTopZ);
  heading_ = gcpLabel(20);
  heading_->setPosition(kWidth / 2, kGcpHeadingY);
  addChild(heading_, kGcpTopZ);
  attr_ = gcpLabel(20);
  attr_->setPosition(kWidth / 2, kGcpAttrY);
  addChild(attr_, kGcpTopZ);
  rise_ = gcpLabel(20, kGcpRise);
  rise_->setAnchorPoint({0, 0.5f});
  rise_->setVisible(false);
  addChild(rise_, kGcpTopZ);
  // Weak, as the buttons are children of the panel and a strong pointer in their callbacks would
  // keep it alive in a cycle.
  std::weak_ptr<GemCompPanel> self = std::static_pointer_cast<GemCompPanel>(ptr());
  oneKey_ = gcpButton("一键合成", [self] {
    if (auto me = self.lock()) me->press(true);
  });
  oneKey_->setPosition(kWidth / 4 + 10, kGcpButtonY);
  addChild(oneKey_, kGcpTopZ);
  comp_ = gcpButton("合   成", [self] {
    if (auto me = self.lock()) me->press(false);
  });
  comp_->setPosition(kWidth * 3 / 4 - 10, kGcpButtonY);
  addChild(comp_, kGcpTopZ);
  clear();
}

// Takes the panel back to showing no step. destId_ is left alone, so getDestID still answers with
// the last product asked for and refresh can try it again.
void GemCompPanel::clear() {
  // A chart dropped while it plays never reports its end: the effect ends here.
  if (comping_) effectFinish();
  if (chart_) chart_->removeFromParent();
  chart_.reset();
  if (costLine_) costLine_->removeFromParent();
  costLine_.reset();
  cost_.reset();
  data_.reset();
  useInlayGem_ = false;
  costCoin_ = 0;
  title_->setString("");
  heading_->setString("");
  attr_->setString("");
  rise_->setString("");
  rise_->setVisible(false);
  // The arrow has no member of its own and is found by its name, which buildPreview sets to the
  // image path.
  if (auto* arrow = getChildByName(kUpArrow)) arrow->removeFromParent();
  comp_->setVisible(false);
  oneKey_->setVisible(false);
}

void GemCompPanel::reset(int64_t productId) {
  if (mustRemove_) return;
  hideAllInfo();
  // Stored before the recipe is checked, so a product refused below is still the one a later
  // refresh looks up.
  destId_ = productId;
  const props::CompSubItemProp& recipes = props::compsubitemprop();
  const std::map<int, int>& inputs = recipes.getCompNeedSubItems(productId);
  // Only a recipe with a single kind of input, itself a gem, fits this panel: three of one gem
  // pass, while a gem plus some other item is refused. The size test comes first because begin()
  // of an empty map must not be read.
  if (inputs.size() != 1 || !idInRange(inputs.begin()->first, GEM_MIN_ID, GEM_MAX_ID)) {
    clear();
    logInfo("GemCompPanel: no gem recipe makes %lld; the panel shows nothing", static_cast<long long>(productId));
    return;
  }
  GemComposition record;
  record.DestID = static_cast<int>(productId);
  record.CostCoin = recipes.getCompNeedCoin(productId);
  record.Item1ID = inputs.begin()->first;
  record.Item1Num = inputs.begin()->second;
  setData(record);
}

void GemCompPanel::setData(const GemComposition& record) {
  clear();
  destId_ = record.DestID;
  if (record.DestID == 0 || record.Item1ID == 0) {
    logInfo("GemCompPanel: gem %lld composes into nothing; the panel shows nothing",
            static_cast<long long>(record.Item1ID));
    return;
  }
  setCostValue(record.CostCoin);
  const int need = record.Item1Num > 0 ? record.Item1Num : 3;
  int64_t held = gcpHeld(record.Item1ID);
  title_->setString(Goods(record.Item1ID).getName());
  auto host = controller_.lock();
  // The gem fitted in the hole makes the third of exactly two in the bag.
  if (host && host->gemPosID() == record.Item1ID && held == 2) {
    // With 3 needed, 2 in the bag and the same gem fitted, the chart gets 3 held. The bag itself
    // still counts 2, so press relies on this flag to let the compose through. With 3 in the bag
    // the flag stays off and the fitted gem is not asked for.
    useInlayGem_ = true;
    held = 3;
  }
  // Must be set before buildPreview, which shows nothing without it.
  data_ = Data{record.DestID, record.Item1ID, SubItem{record.Item1ID, need, held}};
  std::weak_ptr<EquipCultivateOwner> hostRef = controller_;
  const int64_t material = record.Item1ID;
  CompMaterial m;
  m.ID = material;
  m.Num = need;
  m.TotalNum = held;
  m.callBack = [hostRef, material](const EquipUIEvent&) {
    if (auto h = hostRef.lock()) h->showGoodSource(material);
  };
  std::weak_ptr<GemCompPanel> self = std::static_pointer_cast<GemCompPanel>(ptr());
  chart_ = EquipCompChart::create(
      record.DestID, {m}, 1,
      [self](int64_t) {
        if (auto me = self.lock()) me->effectFinish();
      },
      true);
  chart_->setPosition(kWidth / 2, kGcpChartY);
  addChild(chart_, kGcpChartZ);
  buildPreview();
  comp_->setVisible(true);
  oneKey_->setVisible(true);
}

// Also run by success on a panel that already has a preview, so the old arrow and rise go first;
// otherwise arrows would pile up.
void GemCompPanel::buildPreview() {
  rise_->setVisible(false);
  if (auto* arrow = getChildByName(kUpArrow)) arrow->removeFromParent();
  if (!data_) return;
  const Gemstone product(data_->DestID), material(data_->ID);
  heading_->setString(getLangTxt("合成属性预览") + ":");
  attr_->setString(equipAttrName(product.getAddAttrID()) + " " + equipValueText(product.getAddAttrVal()));
  // What one material gem gains by becoming the product: 30 against 20 is a rise of 10. A rise of
  // 0 or less gets neither arrow nor number.
  const double rise = product.getAddAttrVal() - material.getAddAttrVal();
  if (!showCompareAttrInfo_ || rise <= 0) return;
  // Right edge of the centred attribute text. A text 100 wide ends at 180 + 50 = 230, which puts
  // the arrow at 238.
  const float right = kWidth / 2 + attr_->getContentSize().width / 2;
  auto arrow = ui::ImageView::create(kUpArrow);
  arrow->setName(kUpArrow);
  arrow->setAnchorPoint({0, 0.5f});
  arrow->setPosition(right + 8, kGcpAttrY);
  addChild(arrow, kGcpTopZ);
  rise_->setString(equipValueText(rise));
  rise_->setPosition(right + 8 + arrow->getContentSize().width + 2, kGcpAttrY);
  rise_->setVisible(true);
}

// Rebuilds the whole line, because a price of another width shifts where the centred line starts.
void GemCompPanel::setCostValue(int v) {
  costCoin_ = v;
  if (costLine_) costLine_->removeFromParent();
  costLine_ = ui::Layout::create();
  auto caption = gcpLabel(20);
  caption->setString(getLangTxt("合成花费") + ":");
  caption->setAnchorPoint({0, 0.5f});
  auto coin = ui::ImageView::create(kCoin);
  coin->setAnchorPoint({0, 0.5f});
  coin->setScale(0.7f);
  cost_ = gcpLabel(20);
  cost_->setString(std::to_string(v));
  cost_->setAnchorPoint({0, 0.5f});
  // The coin is drawn at 0.7 of its size, so its width is scaled by hand. With a caption of 100, a
  // coin image of 40 and a price of 50, the coin sits at 104, the price at 136, the total is 186
  // and the line starts at 87.
  const float cw = caption->getContentSize().width, iw = coin->getContentSize().width * 0.7f;
  caption->setPosition(0, 0);
  coin->setPosition(cw + 4, 0);
  cost_->setPosition(cw + 8 + iw, 0);
  const float total = cw + 8 + iw + cost_->getContentSize().width;
  costLine_->addChild(caption);
  costLine_->addChild(coin);
  costLine_->addChild(cost_);
  costLine_->setPosition((kWidth - total) / 2, kGcpCostY);
  addChild(costLine_, kGcpTopZ);
}

std::string GemCompPanel::countText() const {
  if (!chart_ || chart_->childs().empty()) return "";
  const auto& n = chart_->childs().front();
  return n.held->getString() + n.need->getString();
}

bool GemCompPanel::press(bool oneKey) {
  // comping_ is set from success until effectFinish, so a press during the effect is dropped
  // without a dialog or bubble.
  if (comping_ || !data_) return false;
  auto host = controller_.lock();
  // The coin first, even when gems are short too.
  if ((Player ? Player->getCoin() : 0) < costCoin_) {
    std::weak_ptr<UIControl> uiC = host ? host->ownerUiC() : std::weak_ptr<UIControl>();
    auto ui = uiC.lock();
    if (auto layer = ui ? ui->getLayer() : nullptr)
      if (auto dlg = costNotEnough::create(costNotEnough::kCoins, uiC)) layer->addChild(dlg, costNotEnough::kZ);
    return false;
  }
  // The bag is counted again here instead of using the count stored in data_, which dates from
  // setData.
  if (useInlayGem_ || gcpHeld(data_->ID) >= data_->subItem.Num) {
    hideAllInfo();
    if (callback_) callback_(useInlayGem_, data_->DestID, 0, oneKey);
    // True means the checks passed and the request was handed over, not that a gem was made.
    return true;
  }
  if (warnCallBack_) warnCallBack_();
  showLackInfo(true);
  return false;
}

void GemCompPanel::success(std::function<void()> fn) {
  successCallBack_ = std::move(fn);
  // The fitted gem, when it made the third, has been used by that reply.
  useInlayGem_ = false;
  // Without a chart nothing would ever report an end, so the callbacks run at once.
  if (!chart_) {
    effectFinish();
    return;
  }
  // Set before the effect starts, so an end reported from inside playEffect would still leave it
  // false.
  comping_ = true;
  chart_->refreshData();
  buildPreview();
  chart_->playEffect();
}

// The one-time callback is moved out and its member emptied before it runs, so it fires once and
// may itself start another success without its new callback being wiped. comping_ falls first, so
// a callback that resets the panel does not end the effect a second time. effectFinishCallBack_
// stays set and runs after each effect.
void GemCompPanel::effectFinish() {
  comping_ = false;
  auto fn = std::move(successCallBack_);
  successCallBack_ = nullptr;
  if (fn) fn();
  if (effectFinishCallBack_) effectFinishCallBack_();
}

// The bubble and the touch catcher are made at the first shortage and reused afterwards.
void GemCompPanel::showLackInfo(bool show) {
  if (!show) {
    hideAllInfo();
    return;
  }
  if (!lackSiteInfo_) {
    lackSiteInfo_ = BaseInfoPanel::create(std::string(kBubble));
    lackSiteInfo_->setString(getLangTxt("需要先收集这件材料"));
    addChild(lackSiteInfo_, kGcpBubbleZ);
  }
  if (!touchArea_) {
    touchArea_ = ui::Layout::create();
    touchArea_->setContentSize(screenSize());
    // The catcher lies above the buttons, so it must let touches through: the touch that closes
    // the bubble can still press what is below.
    touchArea_->setSwallowTouches(false);
    std::weak_ptr<GemCompPanel> self = std::static_pointer_cast<GemCompPanel>(ptr());
    touchArea_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
      if (t != ui::TouchEventType::Began) return;
      if (auto me = self.lock()) me->hideAllInfo();
    });
    addChild(touchArea_, kGcpCatcherZ);
  }
  if (chart_) {
    // The point above the chart's first material, in the panel's own coordinates; the bubble is
    // lifted by half its height. Without a chart it keeps its last place.
    const Vec2 top = convertToNodeSpace(chart_->topOf(0));
    lackSiteInfo_->setPosition(top.x, top.y + lackSiteInfo_->getHeight() / 2);
  }
  lackSiteInfo_->setVisible(true);
  // Worked out at each showing, so the catcher starts at the screen's origin wherever the panel
  // now stands.
  touchArea_->setPosition(convertToNodeSpace({0, 0}));
  touchArea_->setVisible(true);
  touchArea_->setTouchEnabled(true);
}

// Can be called before any shortage was shown, when neither widget exists yet.
void GemCompPanel::hideAllInfo() {
  if (lackSiteInfo_) lackSiteInfo_->setVisible(false);
  if (touchArea_) {
    touchArea_->setVisible(false);
    touchArea_->setTouchEnabled(false);
  }
}

}  // namespace orv::app
