/*
 * Lays out a target icon and its material icons around one origin, and plays an effect in two
 * steps that ends in callbacks. build() fills childs_ in the order of the materials, leaving out
 * those with id 0, and the counts, the bubbles' anchor points and the effect all work on that
 * list. playSet() starts the armatures of one step and moves on through a member pointer, first to
 * startSuccessEffect() and then to finish(). Several armatures report the end of one step, so
 * isPlaying_ and hasSuccessEffect_ let the first of them through.
 */
#include "app/uitab/heroEquip/EquipCompChart.h"

#include <string>

#include "app/common/GlobalDefine.h"
#include "app/models/BagM.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/effect/BaseEffectFactory.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroEquip/Chart.h"
#include "base/Log.h"
#include "engine/armature/Armature.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

namespace {

// One look's files and movements: the small set plays on the materials, the big one on the target.
struct chartEffectSets {
  const char* smallSet;
  const char* smallDir;
  std::vector<const char*> smallMoves;
  const char* bigSet;
  const char* bigDir;
  std::vector<const char*> bigMoves;
};

// The tables are function-local statics, so the returned reference stays valid after the call. A
// type other than 2 gets the compose set.
const chartEffectSets& chartEffectsOf(int type) {
  static const chartEffectSets compose{"tab_13", "res/common/animations/effect/compose_small/", {"tab_13"},
                                  "tab_14", "res/common/animations/effect/compose_big/", {"tab_14_1", "tab_14_2"}};
  static const chartEffectSets stren{"tab_11", "res/common/animations/effect/stren_small/", {"tab_11_1", "tab_11_2"},
                                "tab_12", "res/common/animations/effect/stren_big/",
                                {"tab_12_1", "tab_12_2_1", "tab_12_2_2"}};
  return type == 2 ? stren : compose;
}

// Without a bag nothing counts as held.
int64_t chartHeld(int64_t id) { return BagM ? BagM->getNumById(static_cast<int>(id)) : 0; }

Color4B chartOpaque(Color3B c) { return Color4B{c.r, c.g, c.b, 255}; }

}  // namespace

EquipCompChart::EquipCompChart(int64_t destID, std::vector<CompMaterial> materials, int type,
                               std::function<void(int64_t)> completeCallBack, bool horizontal)
    : destID_(destID),
      materials_(std::move(materials)),
      type_(type == 2 ? 2 : 1),
      completeCallBack_(std::move(completeCallBack)),
      horizontal_(horizontal) {}

std::shared_ptr<EquipCompChart> EquipCompChart::create(int64_t destID, std::vector<CompMaterial> materials, int type,
                                                       std::function<void(int64_t)> completeCallBack,
                                                       bool horizontal) {
  auto c = make<EquipCompChart>(destID, std::move(materials), type, std::move(completeCallBack), horizontal);
  c->build();
  return c;
}

void EquipCompChart::build() {
  const Color3B text = type_ == 2 ? kStrenText : kComposeText;
  const float side = EquipUI::kSide, small = side * kNodeScale;
  std::vector<const CompMaterial*> shown;
  for (const CompMaterial& m : materials_)
    if (m.ID != 0) shown.push_back(&m);
  const size_t n = shown.size();
  // The test for zero keeps the unsigned n - 1 from wrapping. Three materials give a width of 180,
  // with centres at -90, 0 and 90 from the row's middle.
  const float rowWidth = kNodeGap * static_cast<float>(n == 0 ? 0 : n - 1);
  // Centres of the target and of the materials' row.
  Vec2 target, row;
  if (horizontal_) {
    // The row's right edge comes to stand 20 left of the origin, however many materials there are.
    row = {-(rowWidth + small) / 2 - kSideGap / 2, 0};
    target = {rowWidth / 2 + kSideGap / 2 + side / 2 - small / 2, 0};
  } else {
    // The gap of 25 is split at y 0: the target's lower edge is at 12.5 and the row's upper edge
    // at -12.5, which leaves the origin free for the arrow.
    target = {0, kRowGap / 2 + side / 2};
    row = {0, -kRowGap / 2 - small / 2};
  }
  destUI_ = EquipUI::create(destID_);
  destUI_->setPosition(target.x - side / 2, target.y - side / 2);
  addChild(destUI_, 2);
  if (horizontal_) {
    LabelParams np;
    np.text = Goods(destID_).getName();
    np.size = 20;
    np.color = Color3B{255, 255, 255};
    auto name = MyLabel::newShadow(np);
    name->setPosition(target.x, target.y - side / 2 - 14);
    addChild(name, 2);
  }
  for (size_t i = 0; i < n; ++i) {
    const CompMaterial& m = *shown[i];
    const float cx = row.x - rowWidth / 2 + kNodeGap * static_cast<float>(i);
    EquipUIData d;
    d.ID = m.ID;
    d.callBack = m.callBack;
    Node node;
    node.ID = m.ID;
    node.Num = m.Num;
    node.TotalNum = m.TotalNum;
    node.ui = EquipUI::create(d);
    node.ui->setScale(kNodeScale);
    node.ui->setPosition(cx - small / 2, row.y - small / 2);
    node.ui->setTouchEnabled(static_cast<bool>(m.callBack));
    addChild(node.ui, 2);
    LabelParams hp;
    hp.size = kCountSize;
    hp.text = std::to_string(m.TotalNum);
    hp.color = m.TotalNum < m.Num ? kShort : text;
    node.held = MyLabel::create(hp);
    // The held count ends at cx and the needed one starts there, so "3" and "/5" read as 3/5 while
    // the first part can change colour alone.
    node.held->setAnchorPoint({1, 0.5f});
    node.held->setPosition(cx, row.y - small / 2 - 12);
    addChild(node.held, 3);
    LabelParams sp;
    sp.size = kCountSize;
    sp.text = "/" + std::to_string(m.Num);
    sp.color = text;
    node.need = MyLabel::create(sp);
    node.need->setAnchorPoint({0, 0.5f});
    node.need->setPosition(cx, row.y - small / 2 - 12);
    addChild(node.need, 3);
    childs_.push_back(std::move(node));
  }
  // One material gets an arrow, two or more a drawn Chart; with none, connector_ stays null.
  if (n == 1) {
    // Centred where it stands, and turned about its centre.
    auto arrow = ui::ImageView::create(kArrow);
    arrow->setAnchorPoint({0.5f, 0.5f});
    if (horizontal_) {
      arrow->setPosition((row.x + target.x) / 2, 0);
    } else {
      arrow->setRotation(-90);
      arrow->setScale(0.7f);
      arrow->setPosition(0, 0);
    }
    connector_ = arrow;
    addChild(arrow, 0);
  } else if (n >= 2) {
    auto chart = Chart::create(type_, static_cast<int>(n));
    chart->setPosition(row.x, row.y + small / 2 + Chart::kDrop);
    if (horizontal_) chart->setPosition(row.x, row.y + small / 2 + Chart::kDrop / 2);
    connector_ = chart;
    addChild(chart, 0);
  }
}

void EquipCompChart::createCompareLayout(std::function<void(ui::TouchEventType, int64_t)> cb) {
  // A second call replaces the earlier area. The new one shares the icon's position and lies above
  // it, at 4 against 2.
  if (compare_) compare_->removeFromParent();
  compare_ = ui::Layout::create();
  compare_->setContentSize({EquipUI::kSide, EquipUI::kSide});
  compare_->setPosition(destUI_->getPosition());
  compare_->setTouchEnabled(true);
  const int64_t id = destID_;
  compare_->addTouchEventListener([cb = std::move(cb), id](ui::Widget&, ui::TouchEventType t) {
    if (t == ui::TouchEventType::Moved || !cb) return;
    cb(t, id);
  });
  addChild(compare_, 4);
}

Vec2 EquipCompChart::topOf(size_t index) const {
  if (index >= childs_.size()) return convertToWorldSpace({0, 0});
  const EquipUI& ui = *childs_[index].ui;
  // The position is the icon's lower left corner, as build() set it, and the icon covers kSide
  // times 0.6 on the chart.
  const Vec2 p = ui.getPosition();
  return convertToWorldSpace({p.x + EquipUI::kSide * kNodeScale / 2, p.y + EquipUI::kSide * kNodeScale});
}

void EquipCompChart::refreshData() {
  for (Node& node : childs_) {
    node.TotalNum = chartHeld(node.ID);
    node.held->setString(std::to_string(node.TotalNum));
    node.held->setTextColor(chartOpaque(node.TotalNum < node.Num ? kShort : kRefreshed));
  }
}

void EquipCompChart::playEffect() {
  hasSuccessEffect_ = false;
  if (isPlaying_) return;
  isPlaying_ = true;
  // With no material to animate, the play goes straight to the target's effect.
  if (childs_.empty()) {
    startSuccessEffect();
    return;
  }
  const chartEffectSets& sets = chartEffectsOf(type_);
  // A step may end at once and its callbacks drop this chart.
  auto keep = ptr();
  // The flags are tested on each turn because a set without data calls startSuccessEffect() from
  // inside playSet(); the icons left over are then skipped.
  for (size_t i = 0; i < childs_.size() && isPlaying_ && !hasSuccessEffect_; ++i) {
    EquipUI& icon = *childs_[i].ui;
    const Size s = icon.getContentSize();
    playSet(icon, {s.width / 2, s.height / 2}, sets.smallSet, sets.smallDir, sets.smallMoves,
            &EquipCompChart::startSuccessEffect);
  }
}

void EquipCompChart::startSuccessEffect() {
  // Two materials with the two small strengthening movements make four armatures that each call
  // this at their end; the first passes and the others stop here.
  if (hasSuccessEffect_ || !isPlaying_) return;
  hasSuccessEffect_ = true;
  auto keep = ptr();
  const chartEffectSets& sets = chartEffectsOf(type_);
  const Size s = destUI_->getContentSize();
  playSet(*destUI_, {s.width / 2, s.height / 2}, sets.bigSet, sets.bigDir, sets.bigMoves, &EquipCompChart::finish);
}

void EquipCompChart::finish() {
  if (!isPlaying_) return;
  // Cleared before the callbacks, so code they reach sees the play as over. It also turns away the
  // later endings of the big step.
  isPlaying_ = false;
  // The callbacks may drop this chart (a redraw replaces it).
  auto keep = ptr();
  // Both are copied before either runs, so the first callback cannot replace or destroy the
  // second.
  auto success = successCallBack_;
  auto complete = completeCallBack_;
  if (success) success();
  if (complete) complete(destID_);
}

// Starts one armature per movement, all on the same spot and without waiting for each other. The
// first to complete carries the play on through `done`, and each takes itself off the host when it
// completes.
void EquipCompChart::playSet(engine::Node& host, Vec2 at, const char* set, const char* dir,
                             const std::vector<const char*>& movements, void (EquipCompChart::*done)()) {
  std::weak_ptr<EquipCompChart> self = std::static_pointer_cast<EquipCompChart>(ptr());
  // For the small compose set the picture is
  // res/common/animations/effect/compose_small/tab_13.png, with the .plist and .xml of the same
  // name beside it.
  BaseEffectFactory factory({std::string(dir) + set + ".png", std::string(dir) + set + ".plist",
                             std::string(dir) + set + ".xml", std::string(set)});
  for (const char* move : movements) {
    auto arm = factory.build();
    if (arm->isPlaceholder()) {
      // Without the effect's data nothing would ever end it: the step ends now.
      logInfo("EquipCompChart: effect %s has no animation data; its step ends at once", set);
      ((*this).*done)();
      return;
    }
    arm->setAnchorPoint({0.5f, 0.5f});
    arm->setPosition(at);
    arm->getAnimation().setMovementEventCallFunc(
        [self, done](Armature* a, MovementEventType type, const std::string&) {
          // Other movement events must not end the step.
          if (type != MovementEventType::COMPLETE) return;
          auto me = self.lock();
          if (a) a->removeFromParent();
          // If the chart is gone by now, the armature is still removed but no step follows.
          if (me) ((*me).*done)();
        });
    host.addChild(arm, 10);
    arm->getAnimation().play(move, 0);
    arm->getAnimation().setSpeedScale(24.0f / AniFPS);
  }
}

}  // namespace orv::app
