/*
 * Shows a squad level-up as a dim layer and a panel of old and new values, and keeps track of
 * those on screen. The scene owns the nodes; this class and the closing callback hold weak
 * references only. Taps and the back key share one closure, which takes both nodes away and then
 * tells the caller.
 */
#include "app/uitab/common/LevelUpPanels.h"

#include <functional>
#include <memory>
#include <string>

#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/props/heroupgradeprop.h"
#include "app/uitab/common/BackKeyTakers.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/UpgradePanel.h"
#include "base/Log.h"
#include "engine/ui/Layout.h"

namespace orv::app {

bool LevelUpPanels::show(const LevelUpInfo& info, std::function<void()> closed) {
  engine::Scene* scene = runningScene();
  // `closed` is dropped without being run in this case, so the caller has to carry on by itself.
  if (!scene) return false;  // the record says so and goes on
  const auto& levels = props::heroupgradeprop();
  std::vector<UpgradeRow> rows = {
      UpgradeRow::value(getLangTxt("战队等级"), info.oldLvl, info.nowLvl),
      UpgradeRow::value(getLangTxt("当前体力"), info.oldVit, info.nowVit),
      UpgradeRow::value(getLangTxt("体力上限"), levels.getPlayerMaxVit(info.oldLvl), levels.getPlayerMaxVit(info.nowLvl)),
      UpgradeRow::value(getLangTxt("英雄等级上限"), getOwnerHeroMaxLvl(info.oldLvl), getOwnerHeroMaxLvl(info.nowLvl)),
  };
  const engine::Size size = screenSize();
  auto dim = engine::ui::Layout::create();
  dim->setName("levelUpDim");
  dim->setContentSize(size);
  dim->setBackGroundColor({0, 0, 0});
  dim->setBackGroundColorOpacity(kDimOpacity);
  dim->setTouchEnabled(true);
  auto panel = TeamUpgradePanel::create(std::move(rows), std::nullopt, info.nowLvl);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(size.width / 2, size.height / 2);
  panel->setTouchEnabled(true);
  // Weak, because dim's own listener holds the closure: a strong reference would be a cycle that
  // keeps dim alive for ever.
  std::weak_ptr<engine::Node> dimRef = dim, panelRef = panel;
  // A tap on the dim closes the panel, and so does the back key: both once.
  auto close = std::make_shared<std::function<void()>>([dimRef, panelRef, closed = std::move(closed)] {
    auto d = dimRef.lock();
    // A dim without a parent has been closed already, which is what makes a second tap or back key
    // do nothing. The locked `d` also keeps the listener's closure alive until the callback below
    // has returned.
    if (!d || !d->getParent()) return;
    d->removeFromParent();
    if (auto p = panelRef.lock()) p->removeFromParent();
    // Runs after both nodes are gone, so a callback that calls show() again doesn't find this
    // panel counted in shown().
    if (closed) closed();
  });
  dim->addTouchEventListener([close](engine::ui::Widget&, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Ended) (*close)();
  });
  takeBackKey(dim, [close] { (*close)(); });
  scene->addChild(dim, kDepth);
  scene->addChild(panel, kDepth);
  panels_.emplace_back(dimRef, panelRef);
  return true;
}

size_t LevelUpPanels::shown() const {
  size_t n = 0;
  // Entries of closed panels stay in panels_ until removeAll, so the parent is checked and not
  // just the size taken.
  for (auto& [d, p] : panels_)
    if (auto node = d.lock(); node && node->getParent()) ++n;
  return n;
}

// Takes the nodes off directly and not through the closing closure, so the `closed` callbacks
// don't run; the destructor comes this way too.
void LevelUpPanels::removeAll() {
  for (auto& [d, p] : panels_) {
    if (auto node = d.lock()) node->removeFromParent();
    if (auto node = p.lock()) node->removeFromParent();
  }
  panels_.clear();
}

}  // namespace orv::app
