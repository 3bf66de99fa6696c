/*
 * Opens, registers, activates and closes screens on the layers of the running scene, and swaps
 * scenes through a loading scene. A screen is opened either at once by addCCSUI or in two steps:
 * addCCSUISync shows the overlay and addCCSUISyncCB later builds the screen. Both paths end in
 * registerScreen, and a new root layer then goes through dealActivityLayer, which shows one layer
 * and pauses the rest. Closing runs through destroyCCSUI or removeLayer, which must take names out
 * of all three registers together. The release switch set by destroyCCSUI decides whether
 * resources are released and a purge is scheduled.
 */
#include "app/ScenesM.h"

#include <algorithm>

#include "app/ScreenGlobals.h"
#include "app/ScreenResources.h"
#include "app/common/FullCollection.h"
#include "app/common/GlobalDefine.h"
#include "app/uitab/common/CacheM.h"
#include "app/uitab/common/KitScene.h"
#include "app/scenes/LoadingScene.h"
#include "app/uitab/common/UILoadingController.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app {

Scenes::Scenes() { resetScreenGlobals(); }

// Waiting timers call back into this object, so they are taken off the scheduler before it goes.
Scenes::~Scenes() { cancelPurges(); }

// Only forgets the screens: no layer is taken off its scene and no controller is told. The last
// scene name and the purge count are kept.
void Scenes::init() {
  uiRealName2UI_.clear();
  uiID2UI_.clear();
  uiLayer2UI_.clear();
  activityLayer_.reset();
  mainCityLayer_.reset();
  loadingTab_.reset();
  loadingController_.reset();
  syncFlag_ = false;
  clrRsFlag_ = false;
  cancelPurges();
  uiID_ = 0;
  nameFS_ = kNameSeparator;
  resetScreenGlobals();
}

// ---- scenes ----

void Scenes::enterScene(const std::string& sceneName) {
  auto* d = engine::Director::current();
  if (!d) {
    logError("ScenesM.enterScene(%s): no director", sceneName.c_str());
    return;
  }
  // Must come before lastSceneName_ is overwritten, since the loader is given the scene being
  // left; on the first entry that is nullopt.
  auto loader = engine::make<LoadingScene>(lastSceneName_, sceneName);
  if (d->getRunningScene()) d->replaceScene(loader, LoadingScene::kFadeSeconds, engine::Color3B::white());
  else d->runWithScene(loader);
  lastSceneName_ = sceneName;
}

// ---- names and registers ----

std::string Scenes::screenNameOf(const std::string& realName) {
  // "uiBag__12" gives "uiBag", and a name without the separator comes back whole. The cut is at
  // the first separator, so a screen name must not contain "__" itself, or lookups by screen name
  // would miss it.
  auto sep = realName.find(kNameSeparator);
  return sep == std::string::npos ? realName : realName.substr(0, sep);
}

std::string Scenes::nextRealName(const std::string& uiName) {
  // Raised before use, so the first screen after init gets 1. Callers read uiID_ right afterwards
  // as the screen's id; nothing may take another name in between.
  ++uiID_;
  return uiName + nameFS_ + std::to_string(uiID_);
}

// Writes all three registers in one go. Names are appended, so the front of a layer's list is the
// first screen registered there, which replaceSameName takes as the layer's head.
void Scenes::registerScreen(const UIControlPtr& ui, int id, const ScreenLayerPtr& layer) {
  const std::string& realName = ui->getRealName();
  uiRealName2UI_[realName] = ByRealName{id, ui, layer};
  uiID2UI_[id] = ById{realName, ui, layer};
  auto& entry = uiLayer2UI_[layer->layerId()];
  entry.layer = layer;
  entry.names.push_back(realName);
}

void Scenes::unregister(const std::string& realName) {
  auto it = uiRealName2UI_.find(realName);
  if (it == uiRealName2UI_.end()) return;
  // The id is read from the entry that the next statement destroys, so this order matters. The
  // layer's list of names is left to the caller.
  uiID2UI_.erase(it->second.id);
  uiRealName2UI_.erase(it);
}

engine::ui::WidgetPtr Scenes::loadScreenLayout(const std::string& uiName, const std::string& jsonFile,
                                               bool throughCache) {
  double started = clock().monotonicSeconds();
  engine::ui::WidgetPtr layout =
      throughCache && CacheM ? CacheM->getUIWidget(uiName, jsonFile) : engine::ui::loadLayout(jsonFile);
  // A layout that cannot be loaded was logged, with its file, by the loader.
  if (layout)
    logInfo("ScenesM: %s from %s in %.3f s", uiName.c_str(), jsonFile.c_str(), clock().monotonicSeconds() - started);
  return layout;
}

// ---- opening ----

void Scenes::replaceSameName(const std::string& uiName) {
  // Looks only at the head of each layer, so a screen added to another's layer is not replaced.
  // The main city's layer is passed over, and a layer that several ids share is checked once.
  auto mainCity = mainCityLayer_.lock();
  std::vector<uint64_t> seen;
  for (auto& [id, entry] : uiID2UI_) {
    auto layer = entry.layer.lock();
    if (!layer || layer == mainCity) continue;
    uint64_t lid = layer->layerId();
    if (std::find(seen.begin(), seen.end(), lid) != seen.end()) continue;
    seen.push_back(lid);
    auto names = uiLayer2UI_.find(lid);
    if (names == uiLayer2UI_.end() || names->second.names.empty()) continue;
    // A copy, because destroyCCSUI erases the list this name stands in. It also changes the map
    // being walked, hence the return straight after it.
    const std::string head = names->second.names.front();
    if (screenNameOf(head) == uiName) {
      destroyCCSUI(head);
      return;
    }
  }
}

UIControlPtr Scenes::addCCSUI(UIControllerPtr controller, const std::string& jsonFile, const std::string& uiName,
                              const ScreenLayerPtr& parentLayer) {
  if (!controller) {
    logError("ScenesM.addCCSUI(%s): no controller", uiName.c_str());
    return nullptr;
  }
  auto* scene = runningScene();
  if (!parentLayer && !scene) {
    logError("ScenesM.addCCSUI(%s): no running scene", uiName.c_str());
    return nullptr;
  }
  // The layout comes first, so that a screen whose layout cannot be loaded
  // changes nothing: no replacement, no id, no layer.
  auto layout = loadScreenLayout(uiName, jsonFile, true);
  if (!layout) return nullptr;
  // Done before the new screen is registered, so the search cannot meet the new screen under the
  // same name.
  replaceSameName(uiName);

  std::string realName = nextRealName(uiName);
  int id = uiID_;
  layout->setName(realName);
  layout->setSwallowTouches(true);

  ScreenLayerPtr layer = parentLayer;
  bool root = !parentLayer;
  if (root) {
    layer = ScreenLayer::create(uiName);
    scene->addChild(layer, 0);
  }
  // Our widgets lay themselves out as their properties change, so the layout
  // needs no traversal before its wrapper exists.
  layer->addChild(layout);
  auto ui = UIControl::create(layout, std::move(controller), uiName, realName, layer, root);
  registerScreen(ui, id, layer);
  // A screen put on an existing layer adds no candidate, so the choice of the active layer is made
  // again only for a new one.
  if (root) dealActivityLayer();
  return ui;
}

ScreenLayerPtr Scenes::addCCSUISync(UIControllerPtr controller, const std::string& jsonFile,
                                    const std::string& uiName, SyncOptions options) {
  auto* scene = runningScene();
  if (!controller || !scene) {
    logError("ScenesM.addCCSUISync(%s): %s", uiName.c_str(), controller ? "no running scene" : "no controller");
    return nullptr;
  }
  // Loaded before the overlay in progress is closed, so a failure here leaves that one running.
  auto overlayLayout = engine::ui::loadLayout(kLoadingLayout);
  if (!overlayLayout) return nullptr;  // the loader named the file
  auto overlayLayer = ScreenLayer::create(UIControl::kLoadingName);
  overlayLayer->addChild(overlayLayout);
  scene->addChild(overlayLayer, MAXPRIORITY);

  // Has to run before loadingTab_ and loadingController_ are set below, or it would close the
  // overlay just made instead of the previous one.
  closeLoadingTab();

  auto loading =
      std::make_shared<UILoadingController>(options.bgOpacity, options.hidePercent, std::move(options.percentCB));
  auto wrapper =
      UIControl::create(overlayLayout, loading, UIControl::kLoadingName, UIControl::kLoadingName, overlayLayer, true);
  loadingTab_ = wrapper;
  loadingController_ = loading;

  bool root = !options.parentLayer;
  // A new layer is not yet in the scene here; addCCSUISyncCB attaches it once the screen's layout
  // has loaded.
  ScreenLayerPtr target = root ? ScreenLayer::create(uiName) : options.parentLayer;
  loading->setLoadingTab(std::move(controller), jsonFile, uiName, target, root, std::move(options.cb));
  return target;
}

UIControlPtr Scenes::addCCSUISyncCB(UIControllerPtr controller, const std::string& jsonFile,
                                    const std::string& uiName, const ScreenLayerPtr& layer, bool rootFlag,
                                    const std::function<void()>& cb) {
  auto* scene = runningScene();
  if (!controller || !layer || (!layer->getParent() && !scene)) {
    logError("ScenesM.addCCSUISyncCB(%s): no controller, layer or running scene", uiName.c_str());
    return nullptr;
  }
  // Bypasses the layout cache. A failure returns before an id is used up or the layer is attached.
  auto layout = loadScreenLayout(uiName, jsonFile, false);
  if (!layout) return nullptr;
  std::string realName = nextRealName(uiName);
  int id = uiID_;
  layout->setName(realName);
  layout->setSwallowTouches(true);
  if (!layer->getParent()) scene->addChild(layer, 0);
  layer->addChild(layout);
  auto ui = UIControl::create(layout, std::move(controller), uiName, realName, layer, rootFlag);
  registerScreen(ui, id, layer);
  if (rootFlag) dealActivityLayer();
  // Last, so the callback finds the screen registered and, for a root screen, its layer already
  // active.
  if (cb) cb();
  return ui;
}

void Scenes::closeLoadingTab() {
  // Both are locked before the members are cleared, which keeps them usable below while a nested
  // call already finds no overlay in progress.
  auto wrapper = loadingTab_.lock();
  auto controller = loadingController_.lock();
  loadingTab_.reset();
  loadingController_.reset();
  if (controller) controller->abandon();
  if (!wrapper) return;
  wrapper->unscheduleUpdate();
  auto layer = wrapper->getLayer();
  if (!layer) return;
  layer->setVisible(false);
  // The layer is hidden at once but leaves the scene only when this action runs, not inside the
  // call. The overlay is in no register, so dealActivityLayer neither shows nor pauses it.
  layer->runAction(engine::Sequence::create(engine::DelayTime::create(0.001), engine::RemoveSelf::create()));
}

// ---- choosing the active layer ----

void Scenes::dealActivityLayer() {
  // The highest positive z-order wins, and on a tie the screen with the lower id; without a
  // positive one the newest screen's layer is taken. Ids 3, 5 and 8 at z 0, 2 and 2 activate the
  // layer of 5; all at z 0, that of 8.
  ScreenLayerPtr fallback;
  ScreenLayerPtr winner;
  for (auto& [id, entry] : uiID2UI_) {
    auto layer = entry.layer.lock();
    if (!layer) continue;
    fallback = layer;  // ascending ids: the last one met is the newest
    int z = layer->getLocalZOrder();
    if (z > 0 && (!winner || z > winner->getLocalZOrder())) winner = layer;
  }
  ScreenLayerPtr active = winner ? winner : fallback;
  activityLayer_ = active;

  // A wrapper's pause or resume may open or close screens: work on a copy.
  auto layers = uiLayer2UI_;
  for (auto& [lid, entry] : layers) {
    auto layer = entry.layer.lock();
    if (!layer) continue;
    bool isActive = layer == active;
    if (isActive) {
      layer->setVisible(true);
      layer->resumeRecursive();
    } else {
      layer->setVisible(false);
      layer->pauseRecursive();
    }
    for (auto& name : entry.names) {
      // Asked of the live registers, not the copy, so a screen closed by an earlier pause or
      // resume is skipped.
      auto ui = screenOf(name);
      if (!ui) continue;
      if (isActive) ui->onResume();
      else ui->onPause();
    }
  }
}

// ---- closing ----

void Scenes::destroyCCSUI(const std::string& realName, bool onlyThis) {
  auto it = uiRealName2UI_.find(realName);
  if (it == uiRealName2UI_.end()) return;
  // Off while an overlay preloads and for a single-screen close, so removeLayer then releases
  // nothing and removeUnusedRes below returns at once.
  clrRsFlag_ = !syncFlag_ && !onlyThis;
  auto layer = it->second.layer.lock();
  bool layerRemoved = false;
  if (onlyThis) {
    // The bars a screen loaded stand on its layer beside it; on a layer it
    // shares with the screen beneath, they would outlive it there.
    std::vector<std::string> bars;
    if (auto ui = it->second.ui.lock())
      if (auto* c = ui->getControler())
        for (const auto* slot : {&c->uiResMenu, &c->uiMainMenu, &c->uiChatMenu})
          if (auto bar = slot->lock(); bar && bar->getLayer() == layer) bars.push_back(bar->getRealName());
    for (const std::string& bar : bars) destroyCCSUI(bar, true);
    // Destroying the bars changes this map and runs their exits, so the entry is looked up again
    // before it is used.
    it = uiRealName2UI_.find(realName);
    if (it == uiRealName2UI_.end()) return;
    // The wrapper exits as its layout leaves the layer, then the screen
    // leaves the registers and its layer's list.
    if (auto ui = it->second.ui.lock())
      if (auto* layout = ui->getWidget()) layout->removeFromParent();
    unregister(realName);
    auto entry = layer ? uiLayer2UI_.find(layer->layerId()) : uiLayer2UI_.end();
    if (entry != uiLayer2UI_.end()) {
      std::erase(entry->second.names, realName);
      // The last screen takes its layer with it; while others remain, the layer stays and the
      // active layer is not chosen again.
      if (entry->second.names.empty()) {
        uiLayer2UI_.erase(entry);
        layer->removeFromParent();
        layerRemoved = true;
      }
    }
  } else if (layer) {
    removeLayer(layer->layerId());
    layerRemoved = true;
  } else {
    unregister(realName);  // its layer is gone already
  }
  removeUnusedRes(0);
  if (layerRemoved) dealActivityLayer();
  fullCollection();
}

void Scenes::removeLayer(uint64_t layerId) {
  auto entry = uiLayer2UI_.find(layerId);
  if (entry == uiLayer2UI_.end()) return;
  // A copy, since the register entry is erased before the layer is detached. Whatever runs as the
  // screens exit then finds them already unregistered.
  LayerScreens screens = entry->second;
  for (auto& name : screens.names) {
    auto ui = screenOf(name);
    if (ui && clrRsFlag_) releaseScreenResources(*ui->getControler());
    unregister(name);
  }
  uiLayer2UI_.erase(layerId);
  // Every screen on the layer exits as the layer leaves the scene.
  if (auto layer = screens.layer.lock()) layer->removeFromParent();
}

void Scenes::back2MainCity() {
  auto mainCity = mainCityLayer_.lock();
  // The ids are gathered first because removeLayer erases from the map being walked. Without a
  // main city layer, every layer is closed.
  std::vector<uint64_t> others;
  for (auto& [lid, entry] : uiLayer2UI_)
    if (!mainCity || lid != mainCity->layerId()) others.push_back(lid);
  for (auto lid : others) removeLayer(lid);
  dealActivityLayer();
}

void Scenes::destroyAllUI() {
  std::vector<uint64_t> all;
  for (auto& [lid, entry] : uiLayer2UI_) all.push_back(lid);
  for (auto lid : all) removeLayer(lid);
  // With no screen left to choose from, this empties activityLayer_.
  dealActivityLayer();
}

// ---- purge ----

void Scenes::removeUnusedRes(double delay) {
  if (!clrRsFlag_) return;
  auto* s = engine::Scheduler::current();
  if (!s) return;
  // Timer ids count only within the scheduler generation that issued them; older ones are dropped
  // without being unscheduled.
  if (!schedulerIdLst_.empty() && s->generation() != schedulerGeneration_) schedulerIdLst_.clear();
  schedulerGeneration_ = s->generation();
  schedulerIdLst_.push_back(s->schedule(guarded(alive_, [this](float) { runPurge(); }), delay));
}

void Scenes::runPurge() {
  // Drops the requests still waiting, so three closes in one frame queue three timers but the
  // first to fire does the only purge.
  cancelPurges();
  ++purges_;
  purgeUnusedTextures();
}

void Scenes::cancelPurges() {
  auto* s = engine::Scheduler::current();
  // In another generation the same id could belong to someone else's timer, so nothing is
  // unscheduled then.
  if (s && s->generation() == schedulerGeneration_)
    for (auto id : schedulerIdLst_) s->unschedule(id);
  schedulerIdLst_.clear();
}

// ---- queries ----

UIControlPtr Scenes::getCurCCSUI() const {
  for (auto it = uiID2UI_.rbegin(); it != uiID2UI_.rend(); ++it)
    if (auto ui = it->second.ui.lock()) return ui;
  return nullptr;
}

// Null means either an unknown name or a layer that no longer exists.
ScreenLayerPtr Scenes::getCCSUI(const std::string& realName) const {
  auto it = uiRealName2UI_.find(realName);
  return it == uiRealName2UI_.end() ? nullptr : it->second.layer.lock();
}

UIControlPtr Scenes::screenOf(const std::string& realName) const {
  auto it = uiRealName2UI_.find(realName);
  return it == uiRealName2UI_.end() ? nullptr : it->second.ui.lock();
}

std::vector<std::string> Scenes::realNamesOf(const std::string& uiName) const {
  std::vector<std::string> out;
  // Entries whose wrapper is gone still count here, unlike in openScreens.
  for (auto& [id, entry] : uiID2UI_)
    if (screenNameOf(entry.name) == uiName) out.push_back(entry.name);
  return out;
}

std::vector<std::string> Scenes::openScreens() const {
  std::vector<std::string> out;
  for (auto& [id, entry] : uiID2UI_)
    if (!entry.ui.expired()) out.push_back(entry.name);
  return out;
}

std::vector<std::string> Scenes::screensOnLayer(const ScreenLayer& layer) const {
  auto it = uiLayer2UI_.find(layer.layerId());
  return it == uiLayer2UI_.end() ? std::vector<std::string>{} : it->second.names;
}

}  // namespace orv::app
