/*
 * Creates the battle's armatures, keeps them by number and lifts chosen hero layers while a mask
 * is shown. armLst_ owns the arms and heroLayerArm_ only watches them by layer, so an arm has to
 * leave both. toTopPauseOther and resumeRef are a counted pair that also pauses other arms; toTop
 * and notToTop lift without pausing. Both ways add MAXPRIORITY to a layer's order and later write
 * the old order back, which overwrites any change made in between.
 */
#include "app/uitab/uiBattle/UIBArmM.h"

#include "app/common/GlobalDefine.h"
#include "base/Log.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/probe/MissingResources.h"

namespace orv::app {
namespace {

// Two null nodes do not count as the same, so an arm without a layer never matches a top layer
// that is gone.
bool sameNode(const std::shared_ptr<engine::Node>& a, const std::shared_ptr<engine::Node>& b) {
  return a && b && a.get() == b.get();
}

// Registers the file set folder + name; true when it is there. A set read
// before whose frames were released between battles takes its atlas again.
bool loadFileSet(const std::string& base) {
  auto& manager = engine::ArmatureDataManager::getInstance();
  if (manager.isFileReady(base + ".xml")) return true;
  return manager.addArmatureFileInfo(base + ".png", base + ".plist", base + ".xml");
}

}  // namespace

UIBSingleArmPtr UIBArmM::createArm(const std::string& folder, const std::string& name,
                                   const std::shared_ptr<engine::Node>& heroLayer) {
  auto& manager = engine::ArmatureDataManager::getInstance();
  std::string armName = name;
  // Both tests are needed, as the files may load and still hold no armature of this name.
  if (!loadFileSet(folder + name) || !manager.getArmatureData(name)) {
    // The log names a missing path once, while the report below is made at each request.
    if (missingLogged_.insert(folder + name).second) {
      logError("battle animation %s%s is missing; its folder's placeholder stands in", folder.c_str(), name.c_str());
    }
    engine::reportMissingResource(engine::ResourceKind::Animation, folder + name);
    // If the placeholder cannot be loaded either, the wanted name is kept and the arm is still
    // created and registered.
    if (loadFileSet(folder + kPlaceholderName)) armName = kPlaceholderName;
  }
  auto arm = engine::make<UIBSingleArm>();
  int id = ++singleID_;
  // shared_from_this needs a manager that a shared_ptr already owns.
  arm->initS(shared_from_this(), armName, id);
  armLst_[id] = arm;
  if (heroLayer) {
    arm->setHeroLayer(heroLayer);
    heroLayerArm_[heroLayer][id] = arm;
    if (sameNode(heroLayer, topArmLayer_.lock())) arm->setLocalZOrder(MAXPRIORITY);
  }
  return arm;
}

// The number does not tell which layer the arm is on, so all are searched, and layers that are
// gone or have no arms left are dropped. erase returns the next position, so the loop steps on
// only when nothing was erased.
void UIBArmM::removeSelf(int id) {
  armLst_.erase(id);
  for (auto it = heroLayerArm_.begin(); it != heroLayerArm_.end();) {
    it->second.erase(id);
    if (it->second.empty() || it->first.expired()) it = heroLayerArm_.erase(it);
    else ++it;
  }
}

UIBSingleArmPtr UIBArmM::arm(int id) const {
  auto it = armLst_.find(id);
  return it == armLst_.end() ? nullptr : it->second;
}

bool UIBArmM::hasArmsFor(const std::shared_ptr<engine::Node>& layer) const {
  if (!layer) return false;
  auto it = heroLayerArm_.find(layer);
  if (it == heroLayerArm_.end()) return false;
  // An entry alone proves nothing, as its arms are held weakly and may all be gone.
  for (const auto& [id, arm] : it->second) {
    if (!arm.expired()) return true;
  }
  return false;
}

void UIBArmM::pause() {
  for (auto& [id, arm] : armLst_) arm->pause();
}

// Without force, an arm on a hero layer that a spotlight paused stays paused. With force that mark
// is cleared too, which resumeRef relies on when the last spotlight ends.
void UIBArmM::resume(bool force) {
  for (auto& [id, arm] : armLst_) {
    if (force) {
      arm->skillPause = false;
      arm->resume();
    } else if (!arm->heroLayer() || !arm->skillPause) {
      arm->resume();
    }
  }
}

void UIBArmM::toTopPauseOther(const std::shared_ptr<UIBArmView>& caster, std::shared_ptr<UIBArmView> target) {
  if (!caster) return;
  auto layer = caster->heroLayer();
  if (!hasArmsFor(layer)) return;
  // A caster starting a second spotlight ends its first, so that the count
  // and the records stay one to one and the mask can come back.
  if (topLst_.count(layer)) resumeRef(caster);
  if (!target) target = caster;
  auto targetLayer = target->heroLayer();
  ++pauseRef_;

  Spotlight rec;
  rec.caster = caster;
  // Both orders are read before any layer moves. If caster and target share a layer of order 5, it
  // is raised twice, yet both records hold 5 and it returns to 5.
  rec.order = layer->getLocalZOrder();
  rec.target = Target{target, targetLayer, targetLayer ? targetLayer->getLocalZOrder() : 0};
  for (const auto& ext : caster->skillExtEffectArms()) {
    if (!ext) continue;
    rec.extArms.emplace_back(ext, ext->getLocalZOrder());
    ext->setLocalZOrder(ext->getLocalZOrder() + MAXPRIORITY);
  }
  topLst_[layer] = std::move(rec);
  if (targetLayer) targetLayer->setLocalZOrder(targetLayer->getLocalZOrder() + MAXPRIORITY);
  layer->setLocalZOrder(layer->getLocalZOrder() + MAXPRIORITY);
  caster->setTopFlag(true);
  target->setTopFlag(true);

  if (auto mask = getMask()) {
    mask->setVisible(true);
    mask->setTouchEnabled(true);
    mask->setSwallowTouches(true);
    mask->setOpacity(kMaskOpacity);
  }
  for (auto& [id, arm] : armLst_) {
    // Only the caster's layer is exempt, so the arms of a target on another layer are paused as
    // well.
    if (sameNode(arm->heroLayer(), layer)) continue;
    arm->pause();
    arm->skillPause = true;
  }
}

// Records are found by the caster's layer, so a view that is merely the target of a spotlight does
// not end it.
void UIBArmM::resumeRef(const std::shared_ptr<UIBArmView>& view) {
  if (pauseRef_ <= 0 || !view) return;
  auto layer = view->heroLayer();
  if (!layer) return;
  auto it = topLst_.find(layer);
  if (it == topLst_.end()) return;
  // The record is moved out before the erase, which would destroy the orders still needed below.
  Spotlight rec = std::move(it->second);
  topLst_.erase(it);

  layer->setLocalZOrder(rec.order);
  // Targets and effect arms are held weakly, and those gone by now are passed over.
  if (auto targetLayer = rec.target.layer.lock()) targetLayer->setLocalZOrder(rec.target.order);
  for (auto& [weakArm, order] : rec.extArms) {
    if (auto ext = weakArm.lock()) ext->setLocalZOrder(order);
  }
  if (auto caster = rec.caster.lock()) caster->setTopFlag(false);
  if (auto target = rec.target.view.lock()) target->setTopFlag(false);
  // With two spotlights, the first to end takes the count from 2 to 1 and leaves the mask and the
  // pauses in place; the second undoes them.
  if (--pauseRef_ > 0) return;

  if (auto mask = getMask()) {
    mask->setLocalZOrder(0);
    mask->setTouchEnabled(false);
    mask->setVisible(false);
    mask->setSwallowTouches(false);
  }
  resume(true);
  topLst_.clear();
}

void UIBArmM::toTop(const std::vector<std::shared_ptr<UIBArmView>>& views) {
  // Must come first: a layer of order 5 that is still lifted would be recorded at 5 + MAXPRIORITY
  // and never get back to 5.
  notToTop();
  for (const auto& view : views) {
    if (!view) continue;
    auto layer = view->heroLayer();
    if (!hasArmsFor(layer)) continue;
    topNoPauseLst_.push_back(Highlight{view, layer, layer->getLocalZOrder()});
    layer->setLocalZOrder(layer->getLocalZOrder() + MAXPRIORITY);
    view->setTopFlag(true);
  }
  if (auto mask = getMask()) {
    // A layer of order 0 is lifted to MAXPRIORITY, one above the mask. Unlike in a spotlight, the
    // mask takes no touches.
    mask->setLocalZOrder(MAXPRIORITY - 1);
    mask->setVisible(true);
    mask->setTouchEnabled(false);
    mask->setOpacity(kMaskOpacity);
  }
}

void UIBArmM::notToTop() {
  for (auto& h : topNoPauseLst_) {
    if (auto layer = h.layer.lock()) layer->setLocalZOrder(h.order);
    if (auto view = h.view.lock()) view->setTopFlag(false);
  }
  topNoPauseLst_.clear();
  if (auto mask = getMask()) {
    mask->setLocalZOrder(0);
    mask->setVisible(false);
  }
}

void UIBArmM::clrAll() {
  // The map is emptied before any arm leaves its parent, so a removeSelf call made on the way
  // cannot disturb the loop, and the local map keeps the arms alive until the end.
  auto arms = std::move(armLst_);
  armLst_.clear();
  heroLayerArm_.clear();
  for (auto& [id, arm] : arms) arm->removeFromParent();
}

}  // namespace orv::app
