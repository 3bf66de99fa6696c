/*
 * Shows the strengthening view of one worn item and drives its requests, single, held or in bulk.
 * Requests leave through strenControl() to the controller, and setData() redraws everything from
 * the item's present state. On success strenSuccessControl() plays the chart's effect, whose end
 * calls setData() again; while the button is held, that redraw sends the next request. strening_
 * marks a request under way, stren_on_ a finger on the button, and requests_ tells a late release
 * of the busy flag whether it is still wanted.
 */
#include "app/uitab/heroEquip/EquipStrenPanel.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/models/Decimal.h"
#include "app/props/commonprop.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/equip/EquipMaterialMsg.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/heroAttr/textEffect.h"
#include "app/uitab/heroEquip/PanelFrame.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kSpTitleY = 500, kSpRow1Y = 200, kSpRow2Y = 168, kSpSeparatorY = 146, kSpHintY = 126, kSpCostY = 98,
                kSpButtonY = 45, kSpButtonW = 150, kSpButtonH = 51, kSpButtonGap = 40, kSpGainRise = 110;
constexpr int kSpCatcherZ = 0, kSpContentZ = 2, kSpPopZ = 9;
constexpr engine::ui::CapInsets kSpBubbleInsets{0, 5, 204, 66};

// Anchored at the middle of its left edge, so a longer text grows to the right and its start stays
// put. Captions that must end at a column change the anchor afterwards.
std::shared_ptr<ui::Text> spStrenLabel(const std::string& text, Color3B colour, float size = 20) {
  LabelParams p;
  p.text = text;
  p.size = size;
  p.color = colour;
  auto l = MyLabel::create(p);
  l->setAnchorPoint({0, 0.5f});
  return l;
}

// Counts as none held while there is no bag model.
int64_t spStrenHeld(int id) { return BagM ? BagM->getNumById(id) : 0; }

}  // namespace

// Keeps a reference by hero and slot, not the item itself. Each use asks equip_.get() again and
// must handle null, since the item may have been taken off meanwhile.
EquipStrenPanel::EquipStrenPanel(ui::Widget*, const HeroEquip& equip, std::weak_ptr<EquipStrenController> controller)
    : equip_(WornItemRef::of(&equip)), controller_(std::move(controller)) {
  setContentSize({kWidth, kHeight});
}

// build() has to come first: setData() writes into labels and layouts without checking that they
// exist.
std::shared_ptr<EquipStrenPanel> EquipStrenPanel::create(ui::Widget* root, const HeroEquip& equip,
                                                         std::weak_ptr<EquipStrenController> controller) {
  auto p = make<EquipStrenPanel>(root, equip, std::move(controller));
  p->build();
  p->setData();
  return p;
}

std::weak_ptr<EquipStrenPanel> EquipStrenPanel::self() { return std::static_pointer_cast<EquipStrenPanel>(ptr()); }

void EquipStrenPanel::build() {
  // Callbacks stored in child nodes hold the panel weakly. A strong pointer there would form a
  // cycle, panel to child to callback to panel, and the panel would never be freed.
  auto me = self();
  touch_area_ = ui::Layout::create();
  touch_area_->setContentSize(screenSize());
  // A touch that closes a bubble is not swallowed, so it can still reach what lies beneath. The
  // catcher stays disabled until showTouchArea() turns it on with a bubble or prompt.
  touch_area_->setSwallowTouches(false);
  touch_area_->setTouchEnabled(false);
  touch_area_->addTouchEventListener([me](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Began) return;
    if (auto p = me.lock()) p->hideAllInfo();
  });
  addChild(touch_area_, kSpCatcherZ);

  LabelParams tp;
  tp.size = 24;
  title_ = MyLabel::newOutline(tp);
  title_->setPosition(kWidth / 2, kSpTitleY);
  addChild(title_, kSpContentZ);
  levelMark_ = spStrenLabel("+0", kGreen, 22);
  addChild(levelMark_, kSpContentZ + 1);

  block_ = ui::Layout::create();
  block_->setContentSize({kWidth, kSpRow1Y - kSpRow2Y + 30});
  block_->setPosition(0, kSpRow2Y - 15);
  addChild(block_, kSpContentZ);
  // Row heights relative to the block: it starts at 168 - 15 = 153, so the rows at 200 and 168 on
  // the panel become 47 and 15 inside it.
  const float r1 = kSpRow1Y - block_->getPositionY(), r2 = kSpRow2Y - block_->getPositionY();
  const std::string sep = ": ";
  auto cap = [&](const char* text, float y) {
    auto l = spStrenLabel(getLangTxt(text) + sep, kWhite);
    l->setAnchorPoint({1, 0.5f});
    l->setPosition(0, y);
    block_->addChild(l);
    return l;
  };
  auto lvl1 = cap("下一强化等级", r1), pow1 = cap("战力", r1), lvl2 = cap("当前强化等级", r2), pow2 = cap("战力", r2);
  nextLvl_ = spStrenLabel("", kGreen);
  nextPow_ = spStrenLabel("", kGreen);
  curLvl_ = spStrenLabel("", kWhite);
  curPow_ = spStrenLabel("", kWhite);
  // Captions right-aligned on two columns; values start where they end.
  const float lvlCol = 200, powCol = 330;
  for (auto [c, v, x, y] : {std::tuple{lvl1, nextLvl_, lvlCol, r1}, std::tuple{pow1, nextPow_, powCol, r1},
                            std::tuple{lvl2, curLvl_, lvlCol, r2}, std::tuple{pow2, curPow_, powCol, r2}}) {
    c->setPosition(x, y);
    v->setPosition(x, y);
    block_->addChild(v);
  }
  lvlArrow_ = ui::ImageView::create(kUpMark);
  powArrow_ = ui::ImageView::create(kUpMark);
  for (auto& a : {lvlArrow_, powArrow_}) {
    a->setAnchorPoint({0, 0.5f});
    block_->addChild(a);
  }
  separator_ = ui::ImageView::create("res/common/texture/division.png");
  separator_->setAnchorPoint({0.5f, 0.5f});
  separator_->setPosition(kWidth / 2, kSpSeparatorY);
  addChild(separator_, kSpContentZ);
  hint_ = spStrenLabel(getLangTxt("长按强化按键，可持续强化"), kDarkGreen, 18);
  hint_->setAnchorPoint({0.5f, 0.5f});
  hint_->setPosition(kWidth / 2, kSpHintY);
  addChild(hint_, kSpContentZ);
  cost_ = ui::Layout::create();
  cost_->setPosition(kWidth / 2, kSpCostY);
  addChild(cost_, kSpContentZ);
  auto costCap = spStrenLabel(getLangTxt("强化花费") + sep, kWhite);
  costCap->setAnchorPoint({1, 0.5f});
  cost_->addChild(costCap);
  // Pictures sit by their lower left corner unless told: the coin is centred
  // on the line between the caption and the amount.
  costCoin_ = ui::ImageView::create(kCoin);
  costCoin_->setScale(0.6f);
  costCoin_->setAnchorPoint({0, 0.5f});
  costCoin_->setPosition(4, 0);
  cost_->addChild(costCoin_);
  costVal_ = spStrenLabel("0", kWhite);
  costVal_->setPosition(34, 0);
  cost_->addChild(costVal_);

  NineEnabledButton::Events quickEv;
  quickEv.ended = [me](ui::Widget&, ui::TouchEventType) {
    if (auto p = me.lock()) p->strenAllControl();
  };
  quick_ = NineEnabledButton::create(plainButtonSkin(kSpButtonW, kSpButtonH), quickEv);
  quick_->setOutlineTitle({getLangTxt("快速强化"), 24, std::nullopt, std::nullopt});
  // The two buttons stand side by side about the panel's middle with a gap
  // between them: at thirds of the panel their frames ran into each other.
  const float buttonOffset = (kSpButtonW + kSpButtonGap) / 2;
  // The offset is (150 + 40) / 2 = 95 to either side of the middle, which leaves exactly 40
  // between the two 150 wide frames.
  quick_->setPosition(kWidth / 2 - buttonOffset, kSpButtonY);
  addChild(quick_, kSpContentZ);
  NineEnabledButton::Events strenEv;
  strenEv.began = [me](ui::Widget&, ui::TouchEventType t) {
    if (auto p = me.lock()) p->onStrenTouch(t);
  };
  // Press, release and cancel share one handler; onStrenTouch() tells them apart by the phase it
  // receives.
  strenEv.ended = strenEv.began;
  strenEv.cancle = strenEv.began;
  stren_ = NineEnabledButton::create(plainButtonSkin(kSpButtonW, kSpButtonH), strenEv);
  stren_->setOutlineTitle({getLangTxt("强化"), 24, std::nullopt, std::nullopt});
  stren_->setPosition(kWidth / 2 + buttonOffset, kSpButtonY);
  addChild(stren_, kSpContentZ);
  // The guide feeds its touches into the same handler as the button, so a guided press can be held
  // as well. It returns true on the last phase only, ended or cancelled.
  if (GuideM)
    GuideM->regGuidNodeClickEvent(stren_, kGuideName, [me](Node&, ui::TouchEventType t, int) {
      auto p = me.lock();
      if (!p) return false;
      p->onStrenTouch(t == ui::TouchEventType::Canceled ? ui::TouchEventType::Ended : t);
      return t == ui::TouchEventType::Ended || t == ui::TouchEventType::Canceled;
    });
}

// Redraws the panel, with the reason deciding what else happens. Empty, as from create(), only
// draws. "byRefresh" leaves a playing effect and the busy flag alone. Other text, such as the item
// id the chart hands over when its effect ends, lets a held button send the next request.
void EquipStrenPanel::setData(const std::string& reason) {
  HeroEquip* item = equip_.get();
  if (!item) {
    logInfo("EquipStrenPanel: the item of hero %d slot %d is no longer worn; the panel keeps its last view",
            equip_.heroId, equip_.dressPos);
    strening_ = false;
    return;
  }
  const bool byRefresh = reason == "byRefresh";
  const int maxLvl = props::commonprop().getProp().MaxPlayerLvl;
  const int lvl = item->getLvl();
  const StrenCost cost = item->getStrenCostByLvl(lvl);
  title_->setString(item->getName());

  // The stones in the table's order; the bubble points at the first short one.
  std::vector<CompMaterial> stones;
  // Cleared on each redraw, so a stone collected since the last one no longer counts as short.
  lack_items_.reset();
  auto me = self();
  for (const auto& [stone, need] : cost.items) {
    CompMaterial m{stone, need, spStrenHeld(stone), [me, id = stone](const EquipUIEvent&) {
                     auto p = me.lock();
                     if (!p) return;
                     p->showInfo(false);
                     if (auto c = p->controller_.lock()) c->showGoodSource(id);
                   }};
    // Stored counting from 1, before the push. If 5 and 3 stones are needed and 9 and 1 are held,
    // the second is short: stones.size() is 1 and the value becomes 2, which topOf() later takes
    // as index 1.
    if (!lack_items_ && m.TotalNum < m.Num) lack_items_ = stones.size() + 1;
    stones.push_back(std::move(m));
  }
  if (byRefresh && chart_ && chart_->isPlaying()) {
    // The effect under way ends in a redraw of its own; only the counts change.
    chart_->refreshData();
  } else {
    if (chart_) chart_->removeFromParent();
    // The item id passed on as reason is never an empty text, which is what the check at the end
    // of this method relies on.
    chart_ = EquipCompChart::create(item->getId(), std::move(stones), 2, [me](int64_t id) {
      if (auto p = me.lock()) p->setData(std::to_string(id));
    });
    chart_->setPosition(kWidth / 2, lvl >= maxLvl ? kChartLowY : kChartY);
    addChild(chart_, kSpContentZ);
  }
  if (!byRefresh) {
    // The busy flag is let go 0.2 s after a redraw, unless a request went
    // out since (a held button sends the next one from this very redraw).
    const int sent = requests_;
    // If requests_ is 3 here and the held button sends another request at the end of this method,
    // it becomes 4. The delayed call then finds 4 instead of 3 and leaves strening_ set for the
    // new request.
    runAction(Sequence::create(DelayTime::create(kReleaseDelay), CallFunc::create([me, sent] {
                                 auto p = me.lock();
                                 if (p && p->requests_ == sent) p->strening_ = false;
                               })));
  }
  // The size check keeps the index passed to topOf() within the chart's children.
  if (lack_items_ && chart_->childs().size() >= *lack_items_) {
    // Made hidden: the bubble is only placed here, and showInfo() reveals it once a request fails
    // for lack of stones.
    if (!info_) {
      info_ = BaseInfoPanel::create(std::string(kBubbleBg), kSpBubbleInsets);
      info_->setString(getLangTxt("需要先收集这件材料"));
      info_->setVisible(false);
      addChild(info_, kSpPopZ);
    }
    const Vec2 top = convertToNodeSpace(chart_->topOf(*lack_items_ - 1));
    info_->setPosition(top.x, top.y + info_->getHeight() / 2);
  }
  const bool atTop = lvl >= maxLvl;
  for (Node* n : {static_cast<Node*>(block_.get()), static_cast<Node*>(separator_.get()),
                  static_cast<Node*>(hint_.get()), static_cast<Node*>(cost_.get())})
    n->setVisible(!atTop);
  // Comes after the chart is in place, because the prompt is positioned from the chart's height.
  if (atTop) reachMaxLvl();
  // A second limit beside MaxPlayerLvl: the item itself may allow no further level although the
  // player cap is not reached. The buttons test this flag, not atTop.
  strenGetMax_ = item->checkStrenIsGetMax(lvl);
  levelMark_->setString("+" + std::to_string(lvl));
  // The level mark is not a child of the icon, so the icon's position is added to the chart's,
  // then moved 4 past its right edge and to half its height.
  if (EquipUI* icon = chart_->destUI()) {
    const Vec2 p = icon->getPosition() + chart_->getPosition();
    levelMark_->setPosition(p.x + EquipUI::kSide + 4, p.y + EquipUI::kSide / 2);
  }
  // Leaves before the last line of the method, so holding the button at the maximum sends nothing
  // more. The next power shown equals the present one.
  if (strenGetMax_) {
    setCostValue(0);
    // An item the table gives no strengthening at all is not "at max" on
    // level 0: it cannot be strengthened.
    setInfo(lvl, item->getPower(), getLangTxt(lvl == 0 ? "无法强化" : "max"), item->getPower());
    return;
  }
  // A cost without a coin entry is shown as 0.
  setCostValue(cost.coin.value_or(0));
  setInfo(lvl, item->getPower(), std::to_string(lvl + 1), item->getNextStrenPower());
  // This keeps a held button going: each finished redraw sends one single request. A "byRefresh"
  // redraw is excluded, otherwise a change in the counts would send a request of its own.
  if (stren_on_ && !byRefresh && !reason.empty()) strenControl(0);
}

// Level 0 at the limit means the item can't be strengthened at all, so it gets a different text
// from one that has climbed to its limit.
const char* EquipStrenPanel::limitText() const {
  const HeroEquip* item = equip_.get();
  return item && item->getLvl() == 0 ? kNoStrenText : "已达强化上限";
}

// Shows the prompt 110 below the chart and turns the catcher on, so the next touch hides it again.
void EquipStrenPanel::reachMaxLvl() {
  if (!prompt_) {
    prompt_ = BaseInfoPanel::create();
    addChild(prompt_, kSpPopZ);
  }
  prompt_->setString(getLangTxt("该装备已经强化到顶级"));
  prompt_->setPosition(kWidth / 2, (chart_ ? chart_->getPositionY() : kChartLowY) - 110);
  prompt_->setVisible(true);
  showTouchArea(true);
}

void EquipStrenPanel::setInfo(int lvl, int64_t power, const std::string& nextLvl, int64_t nextPower) {
  curLvl_->setString(std::to_string(lvl));
  curPow_->setString(std::to_string(power));
  nextLvl_->setString(nextLvl);
  nextPow_->setString(std::to_string(nextPower));
  // The arrows follow the values, so they are placed after the texts are set: the width of "max"
  // differs from that of a number.
  lvlArrow_->setPosition(nextLvl_->getPositionX() + nextLvl_->getContentSize().width + 2, nextLvl_->getPositionY());
  powArrow_->setPosition(nextPow_->getPositionX() + nextPow_->getContentSize().width + 2, nextPow_->getPositionY());
}

void EquipStrenPanel::setCostValue(int64_t coin) { costVal_->setString(std::to_string(coin)); }

// Release and cancel only clear stren_on_. A request already under way runs on, and its redraw
// then finds the button released and stops there.
void EquipStrenPanel::onStrenTouch(ui::TouchEventType phase) {
  if (phase == ui::TouchEventType::Moved) return;
  if (phase != ui::TouchEventType::Began) {
    stren_on_ = false;
    return;
  }
  stren_on_ = true;
  // stren_on_ is already set at this point, so a press during a running request is not lost: if
  // still held, the next redraw after the effect continues from it.
  if (strening_) return;
  if (strenGetMax_) {
    showPrompt(true, getLangTxt(limitText()));
    return;
  }
  strenControl(0);
}

// Sends one request; flag 1 asks for the bulk form, any other value for a single step. Without the
// item or the controller it only lets the busy flag go.
void EquipStrenPanel::strenControl(int flag) {
  HeroEquip* item = equip_.get();
  auto c = controller_.lock();
  if (!item || !c) {
    strening_ = false;
    return;
  }
  strening_ = true;
  ++requests_;
  // The values before the request are kept for showGains(), which can work out the gain only by
  // comparing them with the item's new ones.
  attrVal_.clear();
  for (const auto& [id, e] : item->getAllStrenAttrVal()) attrVal_[id] = e.val;
  auto keep = ptr();  // the verdict's messages may redraw the host
  // A non-empty verdict ends the request here. An empty one leaves strening_ set until setData()
  // releases it after its delay.
  if (!c->do_stren(flag == 1 ? 1 : 0, *this, false).empty()) strening_ = false;
}

// Handles three verdicts, each with its own message, and frees the button in each case. Any other
// text changes nothing here.
void EquipStrenPanel::errControl(const std::string& result) {
  if (result == "lvl_over_error") {
    if (warnCallBack_) warnCallBack_();
    showPrompt(true, getLangTxt("无法强化") + "\n" + getLangTxt("强化等级不能超过战队等级"));
    strening_ = false;
  } else if (result == "lack_items_error") {
    if (warnCallBack_) warnCallBack_();
    showInfo(true);
    strening_ = false;
  } else if (result == "lack_coin_error") {
    if (auto c = controller_.lock()) c->showLackCoin(getLangTxt("金币不足以完成这次强化，是否使用点金之手") + langMarks("？"));
    strening_ = false;
  }
}

void EquipStrenPanel::strenSuccessControl() {
  auto keep = ptr();
  if (successCallBack_) {
    // Called through a copy, so a callback that replaces successCallBack_ while running does not
    // destroy the function being executed.
    auto fn = successCallBack_;
    fn();
  }
  if (!chart_) return;
  auto me = self();
  // Set before playEffect(), since an effect that ends at once would otherwise finish without
  // telling anyone.
  chart_->setSuccessCallback([me] {
    auto p = me.lock();
    if (p && p->effectFinishCallBack_) {
      auto fn = p->effectFinishCallBack_;
      fn();
    }
  });
  // The gains are told before the effect: an effect without animation data
  // ends at once, and its redraw may already send the next request.
  showGains();
  chart_->playEffect();
}

// Lists what the request gained by comparing the item's values with those strenControl() stored.
// An attribute going from 120 to 135 shows +15, and one missing from the stored map counts from 0.
void EquipStrenPanel::showGains() {
  HeroEquip* item = equip_.get();
  if (!item || !chart_) return;
  int n = 0;
  for (const auto& [id, e] : item->getAllStrenAttrVal()) {
    const auto before = attrVal_.find(id);
    const double old = before == attrVal_.end() ? 0 : before->second;
    if (e.val <= old) continue;
    // Counts only the attributes that rose, so unchanged ones leave no hole in the numbering of
    // the texts.
    ++n;
    TextEffectStyle style;
    // Subtracted as decimals for the display: with plain doubles 0.3 - 0.1 gives
    // 0.19999999999999998.
    style.text = e.name + "+" + (Decimal::fromDouble(e.val) - Decimal::fromDouble(old)).toString();
    textEffect eff(style, n, kSpGainRise);
    eff.lab()->setPosition(chart_->getPositionX(), chart_->getPositionY() + EquipUI::kSide + 30);
    addChild(eff.lab(), kSpPopZ);
  }
}

// Opens a sheet with the planned number of steps, the stones and the coins. The bulk request
// itself goes out from confirmSheet(), and strening_ stays clear while the sheet is open.
void EquipStrenPanel::strenAllControl() {
  if (strenGetMax_) {
    showPrompt(true, getLangTxt(limitText()));
    return;
  }
  if (strening_) return;
  HeroEquip* item = equip_.get();
  auto c = controller_.lock();
  if (!item || !c) return;
  // Any verdict other than "canStren" ends here without a sheet.
  if (c->do_stren(1, *this, true) != "canStren") return;
  const StrenCost plan = item->getStrenNumCost();
  c->playSound("panel_2_open");
  MaterialTexts texts;
  texts.title_1 = std::vector<MaterialTexts::Run>{
      {getLangTxt("强化成功花费"), "white"}, {std::to_string(plan.num), "red"}, {getLangTxt("次"), "white"}};
  texts.title_2 = getLangTxt("强化花费材料");
  texts.title_3 = getLangTxt("强化总花费") + ": ";
  std::map<int64_t, int64_t> materials;
  for (const auto& [stone, n] : plan.items) materials[stone] = n;
  auto me = self();
  // The first button cancels and the second confirms.
  std::vector<MaterialButton> buttons{{[me] {
                                         if (auto p = me.lock()) p->cancelSheet();
                                       }},
                                      {[me] {
                                         if (auto p = me.lock()) p->confirmSheet();
                                       }}};
  auto ui = c->ownerUiC().lock();
  // An earlier sheet is taken off its masker before sheet_ is overwritten, as the pointer to it is
  // gone afterwards.
  if (sheet_) c->hideMaskerWith(*sheet_);
  sheet_ = EquipMaterialMsg::create(
      std::move(texts), std::move(materials), std::move(buttons),
      [me] {
        if (auto p = me.lock()) p->cancelSheet();
      },
      screenRefOf(ui.get()));
  sheet_->setCostValue(plan.coin.value_or(0));
  c->showMaskerWith(*sheet_);
}

// Also the first step of confirming. With the controller gone it still drops the sheet, just
// without sound and masker.
void EquipStrenPanel::cancelSheet() {
  auto c = controller_.lock();
  if (c) c->playSound("panel_close");
  if (sheet_ && c) c->hideMaskerWith(*sheet_);
  sheet_.reset();
}

void EquipStrenPanel::confirmSheet() {
  cancelSheet();
  // With stren_on_ cleared, the redraw that follows the bulk request does not add a single step to
  // it.
  stren_on_ = false;
  strenControl(1);
}

// Hiding a bubble that was never made returns early and leaves the catcher as it is.
void EquipStrenPanel::showInfo(bool on) {
  if (!info_) {
    if (!on) return;
    info_ = BaseInfoPanel::create(std::string(kBubbleBg), kSpBubbleInsets);
    info_->setString(getLangTxt("需要先收集这件材料"));
    addChild(info_, kSpPopZ);
    if (chart_ && lack_items_ && chart_->childs().size() >= *lack_items_) {
      const Vec2 top = convertToNodeSpace(chart_->topOf(*lack_items_ - 1));
      info_->setPosition(top.x, top.y + info_->getHeight() / 2);
    }
  }
  info_->setVisible(on);
  showTouchArea(on);
}

void EquipStrenPanel::showPrompt(bool on, const std::string& text) {
  if (!prompt_) {
    if (!on) return;
    prompt_ = BaseInfoPanel::create();
    prompt_->setString(text);
    prompt_->setPosition(chart_ ? chart_->getPosition() : Vec2{kWidth / 2, kChartY});
    addChild(prompt_, kSpPopZ);
  }
  prompt_->setVisible(on);
  showTouchArea(on);
}

void EquipStrenPanel::showTouchArea(bool on) {
  touch_area_->setTouchEnabled(on);
  // Turns the screen's origin into panel coordinates, so the screen-sized catcher covers the
  // screen wherever the panel stands. Done at each showing, as the panel may have moved since.
  if (on) touch_area_->setPosition(convertToNodeSpace({0, 0}));
}

// Bubble and prompt share one catcher, so both are hidden together before it is switched off.
void EquipStrenPanel::hideAllInfo() {
  if (info_) info_->setVisible(false);
  if (prompt_) prompt_->setVisible(false);
  showTouchArea(false);
}

}  // namespace orv::app
