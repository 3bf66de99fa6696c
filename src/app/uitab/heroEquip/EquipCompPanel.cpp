/*
 * Walks a tree of compositions, one level at a time, and carries out the composing of the level
 * shown. checkData() works out a level's materials, cost and shortages, and setData() draws it;
 * guide_ is the depth from 1, guideIDs_ holds the target of each depth, and the breadcrumb strip
 * has one crumb per depth. confirm() leads through compose() to the bag's reply, then composed()
 * plays the chart's effect, and its end calls success(), which steps back to the parent or
 * finishes at the root. The host is held weakly, so each use locks it first.
 */
#include "app/uitab/heroEquip/EquipCompPanel.h"

#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/goods/Goods.h"
#include "app/props/chipcompprop.h"
#include "app/props/compsubitemprop.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/heroEquip/EquipCompIndicator.h"
#include "app/uitab/heroEquip/PanelFrame.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kCpTitleY = 410, kCpCostY = 118, kCpButtonY = 60, kCpDividerY = 145, kCpCostGap = 4;
constexpr int kCpCatcherZ = 5, kCpChartZ = 2, kCpTopZ = 8, kCpBubbleZ = 7;
constexpr const char* kCpWornText = "当前穿戴的装备将被合成";

int64_t cpHeld(int64_t id) { return BagM ? BagM->getNumById(static_cast<int>(id)) : 0; }

bool cpIsScroll(int64_t id) { return idInRange(id, SCROLL_MIN_ID, SCROLL_MAX_ID); }

// True when the piece can itself be composed, from a recipe or from shards. A tap on it then opens
// its own level instead of its sources.
bool cpHasOwnRecipe(int64_t id) {
  return !props::compsubitemprop().getCompNeedSubItems(id).empty() || props::chipcompprop().getChipIDByDestID(id) != 0;
}

}  // namespace

EquipCompPanel::EquipCompPanel(std::optional<int> heroId, const HeroEquip* equip, int64_t compID, int,
                               std::weak_ptr<EquipCultivateOwner> controller)
    : heroId_(heroId), equip_(WornItemRef::of(equip)), compID_(compID), controller_(std::move(controller)) {
  setContentSize({kWidth, kHeight});
}

std::shared_ptr<EquipCompPanel> EquipCompPanel::create(std::optional<int> heroId, int64_t compID, int posID,
                                                       std::weak_ptr<EquipCultivateOwner> controller,
                                                       const HeroEquip* equip) {
  auto p = make<EquipCompPanel>(heroId, equip, compID, posID, std::move(controller));
  p->build();
  // Has to follow build(), since it writes to the strip, the title and the cost line made there.
  p->reset(compID);
  return p;
}

std::weak_ptr<EquipCompPanel> EquipCompPanel::self() { return std::static_pointer_cast<EquipCompPanel>(ptr()); }

void EquipCompPanel::build() {
  addPanelFrame(*this, kBackground, kWidth, kHeight);
  auto me = self();
  // The panel owns the strip, so the strip's callback holds the panel weakly.
  indicator_ = EquipCompIndicator::create([me] {
    if (auto p = me.lock()) p->showSeletedLevel();
  });
  indicator_->setPosition(10, kHeight - EquipCompIndicator::kHeight - 6);
  addChild(indicator_, kCpTopZ);
  LabelParams tp;
  tp.size = 22;
  title_ = specialLabel::create(tp);
  title_->setPosition(kWidth / 2, kCpTitleY);
  addChild(title_, kCpChartZ);
  auto divider = ui::ImageView::create("res/common/texture/division.png");
  divider->setAnchorPoint({0.5f, 0.5f});
  divider->setPosition(kWidth / 2, kCpDividerY);
  addChild(divider, 1);
  LabelParams cp;
  cp.size = 20;
  // "合成花费:", the coin picture and the amount, centred as one line.
  cost_ = ui::Layout::create();
  cost_->setPosition(kWidth / 2, kCpCostY);
  addChild(cost_, kCpChartZ);
  costCap_ = MyLabel::create(cp);
  costCap_->setAnchorPoint({0, 0.5f});
  cost_->addChild(costCap_);
  costCoin_ = ui::ImageView::create(textureProp::coin.path);
  costCoin_->setScale(textureProp::coin.scale);
  costCoin_->setAnchorPoint({0, 0.5f});
  cost_->addChild(costCoin_);
  costLab_ = MyLabel::create(cp);
  costLab_->setAnchorPoint({0, 0.5f});
  cost_->addChild(costLab_);
  NineEnabledButton::Events ev;
  ev.ended = [me](ui::Widget&, ui::TouchEventType) {
    if (auto p = me.lock()) p->confirm();
  };
  confirm_ = NineEnabledButton::create(plainButtonSkin(195, 51), ev);
  confirm_->setOutlineTitle({getLangTxt("确定合成"), 24, std::nullopt, std::nullopt});
  confirm_->setPosition(kWidth / 2, kCpButtonY);
  addChild(confirm_, kCpTopZ);
  // A screen-sized area that hides the bubbles at the next press. It does not swallow touches, so
  // the same press can still act on what lies under it.
  catcher_ = ui::Layout::create();
  catcher_->setContentSize(screenSize());
  catcher_->setTouchEnabled(false);
  catcher_->setSwallowTouches(false);
  catcher_->setVisible(false);
  catcher_->addTouchEventListener([me](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Began) return;
    if (auto p = me.lock()) p->hideBubbles();
  });
  addChild(catcher_, kCpCatcherZ);
}

// Starts again at the root. Emptying the strip does not run its callback, so guide_ stays 1 and
// setData() adds the first crumb.
void EquipCompPanel::reset(int64_t targetId) {
  compID_ = targetId;
  guide_ = 1;
  guideIDs_.clear();
  level_ = Level{};
  comping_ = false;
  waiting_ = false;
  active_ = true;
  loggedNoChip_ = false;
  indicator_->removeAllItems();
  setData(targetId, true);
}

void EquipCompPanel::onGetRightPos() { indicator_->stClipType(); }

void EquipCompPanel::onExit() {
  // The replies of requests still out find this panel gone through their
  // weak handle; nothing of the panel waits on the bus.
  waiting_ = false;
  ui::Layout::onExit();
}

// Works out what a level needs and whether it can be made, without changing the panel. In the
// result, isStuff and lackSite are positions counted from 1, and 0 means none.
EquipCompPanel::Level EquipCompPanel::checkData(int64_t targetID) const {
  Level l;
  l.target = targetID;
  std::weak_ptr<EquipCompPanel> me = std::static_pointer_cast<EquipCompPanel>(const_cast<EquipCompPanel*>(this)->ptr());
  auto sourceOf = [me](int64_t id) {
    return [me, id](const EquipUIEvent&) {
      auto p = me.lock();
      if (!p) return;
      p->hideBubbles();
      if (auto host = p->controller_.lock()) host->showGoodSource(id);
    };
  };
  // A recipe, when the target has one, comes before its shards: an item made
  // both ways is composed from its recipe, with the worn item standing in.
  const int chip = props::chipcompprop().getChipIDByDestID(targetID);
  const bool hasRecipe = !props::compsubitemprop().getCompNeedSubItems(targetID).empty();
  // A scroll goes by its shards even if it has a recipe as well. When no shard row is found the
  // level stays without entries, and confirm() refuses it.
  if (cpIsScroll(targetID) || (chip != 0 && !hasRecipe)) {
    const props::ChipCompRow* row = chip ? props::chipcompprop().rowOf(chip) : nullptr;
    if (!row) {
      l.scrollWithoutChip = true;
      return l;
    }
    l.chipID = chip;
    l.cost = row->CostCoin;
    CompMaterial m{chip, row->NeedChipNum, cpHeld(chip), sourceOf(chip)};
    // With 12 shards held of 30 needed, the level is short at position 1, its one entry.
    if (m.TotalNum < m.Num) {
      l.lackSite = 1;
      l.lackText = "需要收集这个材料";
    }
    l.entries.push_back(std::move(m));
    return l;
  }
  l.cost = props::compsubitemprop().getCompNeedCoin(targetID);
  const HeroEquip* worn = equip_.get();
  size_t pos = 0;
  for (const auto& [material, need] : props::compsubitemprop().getCompNeedSubItems(targetID)) {
    const int64_t id = material;
    ++pos;
    CompMaterial m{id, need, cpHeld(id), {}};
    // The worn item stands in for one missing piece. Needed 1, held 0 becomes 1 of 1 and nothing
    // is lacking; needed 2, held 0 becomes 1 of 2, so the position is marked both as worn and as
    // short. When the bag holds enough, the worn item is left out.
    if (m.TotalNum < m.Num && worn && worn->getId() == id) {
      m.TotalNum += 1;
      l.isStuff = pos;
    }
    if (cpHasOwnRecipe(id)) {
      m.callBack = [me, id](const EquipUIEvent&) {
        if (auto p = me.lock()) p->showNextLevel(id);
      };
    } else {
      m.callBack = sourceOf(id);
    }
    if (m.TotalNum < m.Num) {
      // Each later shortage overwrites the earlier one, so the bubble points at the last short
      // material.
      l.lackSite = pos;
      l.lackText = "需要先合成这件装备";
    }
    l.entries.push_back(std::move(m));
  }
  return l;
}

// Redraws the panel for one level with a new chart. newCrumb is true when starting or going down a
// level, and false when redrawing or going back.
void EquipCompPanel::setData(int64_t targetID, bool newCrumb) {
  hideBubbles();
  if (chart_) chart_->removeFromParent();
  for (auto* b : {&wornBubble_, &lackBubble_})
    if (*b) {
      (*b)->removeFromParent();
      // Null again, so hideBubbles() and confirm() pass over a bubble that has left the panel.
      b->reset();
    }
  curTargetID_ = targetID;
  level_ = checkData(targetID);
  auto me = self();
  chart_ = EquipCompChart::create(targetID, level_.entries, 1);
  chart_->setSuccessCallback([me] {
    if (auto p = me.lock()) p->success();
  });
  chart_->setPosition(kWidth / 2, kChartY);
  addChild(chart_, kCpChartZ);
  auto host = controller_.lock();
  if (level_.scrollWithoutChip) {
    // The scroll alone: its own ways to obtain.
    if (EquipUI* icon = chart_->destUI()) {
      icon->setTouchEnabled(true);
      icon->addTouchEventListener([me, targetID](ui::Widget&, ui::TouchEventType t) {
        if (t != ui::TouchEventType::Ended) return;
        auto p = me.lock();
        if (auto h = p ? p->controller_.lock() : nullptr) h->showGoodSource(targetID);
      });
    }
  } else if (guide_ == 1 && host && host->offersCompare()) {
    // Comparing is offered for the root target alone, not for the pieces below it.
    chart_->createCompareLayout([me](ui::TouchEventType t, int64_t id) {
      auto p = me.lock();
      if (auto h = p ? p->controller_.lock() : nullptr) h->doCompairEquip(t, id);
    });
  }
  // The target of depth guide_ sits at guide_ - 1: going down to depth 2 grows the list from one
  // id to two and fills index 1.
  if (static_cast<int>(guideIDs_.size()) < guide_) guideIDs_.resize(static_cast<size_t>(guide_));
  guideIDs_[static_cast<size_t>(guide_ - 1)] = targetID;
  if (level_.isStuff) {
    wornBubble_ = makeBubble(getLangTxt(kCpWornText));
    // The anchor point comes in world coordinates, so the chart must be placed and added before a
    // bubble is pointed at it.
    pointBubble(*wornBubble_, level_.isStuff);
    wornBubble_->setVisible(true);
    // Position and child index agree as long as no entry has id 0, because the chart leaves such
    // entries out.
    chart_->childs()[level_.isStuff - 1].ui->setSelectedVisible(true);
    showCatcher(true);
  }
  if (level_.lackSite) {
    lackBubble_ = makeBubble(getLangTxt(level_.lackText));
    pointBubble(*lackBubble_, level_.lackSite);
    lackBubble_->setVisible(false);
  }
  setCostLine(level_.cost);
  title_->setString(Goods(targetID).getName());
  title_->setIcon(targetID);
  title_->setCenter();
  // Comparing with the number of crumbs keeps a depth from getting a second one. Every crumb but
  // the root's asks for an arrow.
  if (newCrumb && guide_ > indicator_->getChildrenNum()) indicator_->addItem(guide_ != 1, targetID);
}

void EquipCompPanel::setCostLine(int64_t coin) {
  costCap_->setString(getLangTxt("合成花费") + ":");
  costLab_->setString(std::to_string(coin));
  const float capW = costCap_->getContentSize().width;
  const float coinW = costCoin_->getContentSize().width * textureProp::coin.scale;
  // Half the whole width to the left of the centre. A caption of 80, a coin of 20 and an amount of
  // 52 make 160 with the two gaps of 4: they start at -80, 4 and 28.
  const float x0 = -(capW + kCpCostGap + coinW + kCpCostGap + costLab_->getContentSize().width) / 2;
  costCap_->setPosition(x0, 0);
  costCoin_->setPosition(x0 + capW + kCpCostGap, 0);
  costLab_->setPosition(x0 + capW + kCpCostGap + coinW + kCpCostGap, 0);
}

void EquipCompPanel::refresh() {
  // An effect under way keeps its chart (rebuilding it would lose the
  // effect's end, and with it the tree's next step): only the counts change.
  if (chart_ && chart_->isPlaying()) {
    chart_->refreshData();
    return;
  }
  setData(curTargetID_, false);
}

std::string EquipCompPanel::countText(size_t index) const {
  if (!chart_ || index >= chart_->childs().size()) return {};
  const auto& n = chart_->childs()[index];
  // The second label brings its own slash, so 12 held of 30 gives "12/30".
  return n.held->getString() + n.need->getString();
}

void EquipCompPanel::tapMaterial(size_t index) {
  if (index >= level_.entries.size() || !level_.entries[index].callBack) return;
  EquipUIEvent e;
  e.ID = level_.entries[index].ID;
  e.isClicked = true;
  // Copied because going down a level replaces level_, and with it the function being run.
  auto cb = level_.entries[index].callBack;
  cb(e);
}

void EquipCompPanel::showNextLevel(int64_t id) {
  // Raised first, because setData() files the target and decides on the crumb by the new depth.
  ++guide_;
  if (auto host = controller_.lock()) host->playSound("panel_2_open");
  setData(id, true);
}

// Follows the strip after it has lost crumbs. If three crumbs shrink to one, guide_ becomes 1 and
// the root's target is drawn again; equal numbers mean that nothing was removed.
void EquipCompPanel::showSeletedLevel() {
  const int crumbs = indicator_->getChildrenNum();
  if (crumbs == guide_ || crumbs < 1) return;
  comping_ = false;
  if (auto host = controller_.lock()) host->playSound("panel_2_open");
  guide_ = crumbs;
  guideIDs_.resize(static_cast<size_t>(guide_));
  setData(guideIDs_.back(), false);
}

// True means that composing was started or handed to the host's steps for the worn item, not that
// it succeeded. A missing material is reported before missing coins.
bool EquipCompPanel::confirm() {
  if (!active_) return false;
  // Counted afresh, as the bag or the worn item may have changed since the level was drawn.
  level_ = checkData(curTargetID_);
  auto host = controller_.lock();
  if (level_.scrollWithoutChip) {
    if (!loggedNoChip_) {
      logInfo("EquipCompPanel: scroll %lld has no shard row; nothing is composed", static_cast<long long>(curTargetID_));
      loggedNoChip_ = true;
    }
    return false;
  }
  if (level_.lackSite) {
    if (warnCallBack_) warnCallBack_();
    if (lackBubble_) lackBubble_->removeFromParent();
    lackBubble_ = makeBubble(getLangTxt(level_.lackText));
    pointBubble(*lackBubble_, level_.lackSite);
    lackBubble_->setVisible(true);
    showCatcher(true);
    return false;
  }
  const int64_t coin = Player ? Player->getCoin() : 0;
  if (level_.cost > coin) {
    if (host) host->showLackCoin(getLangTxt("金币不足以完成这次合成，是否使用点金之手") + langMarks("？"));
    return false;
  }
  // One composition at a time: waiting_ covers the request and comping_ the effect after it.
  if (waiting_ || comping_) return false;
  if (wornBubble_) wornBubble_->setVisible(false);
  // Kept in a field of its own, so the recipe request and the log lines name this step even if
  // another level is shown by then.
  stepID_ = guideIDs_.empty() ? curTargetID_ : guideIDs_.back();
  if (level_.isStuff) {
    if (!host) return false;
    auto me = self();
    host->rmvRuturnGoods([me] {
      auto p = me.lock();
      auto h = p ? p->controller_.lock() : nullptr;
      if (!h) return;
      h->do_rmv([me] {
        if (auto q = me.lock()) q->compose();
      });
    });
    return true;
  }
  compose();
  return true;
}

void EquipCompPanel::compose() {
  // Tested again here, since the host's callbacks can arrive well after confirm() made the same
  // test.
  if (comping_ || waiting_) return;
  auto host = controller_.lock();
  // The locked pointer keeps the screen alive during the bag call, which is given a raw pointer.
  auto uiC = host ? host->ownerUiC().lock() : nullptr;
  if (!BagM || !uiC) {
    logError("EquipCompPanel: no screen to own the reply of composing %lld; nothing sent",
             static_cast<long long>(stepID_));
    return;
  }
  const std::optional<int> chip = level_.chipID;
  // Set before sending, so a reply that came during the call itself would clear it and not be
  // overwritten.
  waiting_ = true;
  auto me = self();
  CompRequest req;
  req.done = [me, chipRoute = chip.has_value()](bool ok) {
    auto p = me.lock();
    if (!p) return;
    p->waiting_ = false;
    if (ok) p->composed(chipRoute);
    else logInfo("EquipCompPanel: composing %lld was refused; the tree stays on its level",
                 static_cast<long long>(p->stepID_));
  };
  // The shard route sends the shard's id, the recipe route the id of the item to be made.
  if (chip) BagM->compChip(*chip, uiC.get(), std::move(req));
  else BagM->comp(0, 0, static_cast<int>(stepID_), uiC.get(), std::move(req));
}

void EquipCompPanel::composed(bool chipRoute) {
  if (!chipRoute)
    if (auto host = controller_.lock()) host->playSound(kCompSound);
  // Must precede playEffect(): without animation data the effect ends inside that call, and
  // success() has then already cleared the flag.
  comping_ = true;
  if (wornBubble_) wornBubble_->setVisible(false);
  if (chart_) chart_->playEffect();
}

void EquipCompPanel::success() {
  if (auto host = controller_.lock()) {
    host->reloadFromBag();
    host->refreshState();
  }
  // From depth 3 the strip drops to two crumbs, and showSeletedLevel() sets guide_ to 2 and draws
  // the parent with its materials counted anew. The finish callback is kept for the root.
  if (guide_ > 1) {
    // The crumb's callback walks back to the parent level.
    indicator_->removeItems(guide_);
    comping_ = false;
    return;
  }
  comping_ = false;
  const int64_t target = curTargetID_;
  // The redraw comes before the finish callback, after which the panel is not touched again.
  setData(target, false);
  if (effectFinishCallBack_) {
    auto fn = effectFinishCallBack_;  // the host may close the page
    fn(target);
  }
}

std::shared_ptr<BaseInfoPanel> EquipCompPanel::makeBubble(const std::string& text) {
  auto b = BaseInfoPanel::create(std::string(kBubble));
  b->setString(text);
  addChild(b, kCpBubbleZ);
  return b;
}

// Expects a position counted from 1 and ignores 0. The bubble is raised by half its height above
// the icon's top centre.
void EquipCompPanel::pointBubble(BaseInfoPanel& bubble, size_t position) {
  if (!chart_ || position == 0) return;
  const Vec2 top = convertToNodeSpace(chart_->topOf(position - 1));
  bubble.setPosition(top.x, top.y + bubble.getHeight() / 2);
}

void EquipCompPanel::showCatcher(bool on) {
  catcher_->setVisible(on);
  catcher_->setTouchEnabled(on);
  // The panel's own coordinates for the world origin, so the area covers the screen wherever the
  // panel stands. Worked out at each showing, as the panel may have moved.
  if (on) catcher_->setPosition(convertToNodeSpace({0, 0}));
}

void EquipCompPanel::hideBubbles() {
  if (wornBubble_) wornBubble_->setVisible(false);
  if (lackBubble_) lackBubble_->setVisible(false);
  showCatcher(false);
}

}  // namespace orv::app
