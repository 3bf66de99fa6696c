/*
 * Loads what a screen needs before it is created, then hands the screen over and closes the
 * overlay. setLoadingTab() keeps the request and start() runs a little later: sounds are taken in
 * one go, while animations, textures and atlases each form a chain in which one load's completion
 * starts the next. Completed items are counted by oneDone(), whose checkDone() creates the screen
 * once the total is reached. onUpdate() moves the shown percent and counts an item itself when
 * nothing completes for too long. haveFinish_ turns away completions that arrive after the finish
 * or abandon().
 */
#include "app/uitab/common/UILoadingController.h"

#include <cmath>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalHelpers.h"
#include "app/uitab/common/CacheM.h"
#include "app/props/loadingtipsprop.h"
#include "app/scenes/SceneResourceOps.h"
#include "app/uitab/common/KitStandIns.h"
#include "base/Log.h"
#include "base/OwnRandom.h"
#include "base/Runtime.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFile.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/probe/MissingResources.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "platform/FileSystem.h"

namespace orv::app {
namespace {

// No menu or no hook reads as 0, the same as no battle kind.
int preparedPvpType() { return MenuM && MenuM->hooks().battlePvpType ? MenuM->hooks().battlePvpType() : 0; }

// The co-operative battle kinds keep their bar, picture and tip even when
// the caller asks to hide the percent.
bool isCooperativeKind(int pvp) { return pvp == EPVP_DevilInvade || pvp == EPVP_UnionIns; }

}  // namespace

Random& UILoadingController::random() {
  // A sequence of its own, seeded from the random source in force, so that
  // a run on a fixed seed shows the same pictures and tips.
  static OwnRandom r("loadingScreen");
  // Being static, the sequence runs on from one overlay to the next instead of starting over.
  return r.get();
}

UILoadingController::UILoadingController(std::optional<uint8_t> bgOpacity, bool hidePercent,
                                         std::function<void(int)> percentCB)
    : loadingCBColorOc_(bgOpacity),
      hidePercent_(hidePercent),
      getPercCB_(std::move(percentCB)),
      lastLoadTime_(clock().processSeconds()) {
  // Set while an overlay loads; finishAsCurrent() takes it back, and only for the overlay still in
  // charge.
  if (ScenesM) ScenesM->setSyncFlag(true);
}

UILoadingController::~UILoadingController() = default;

// ---- widgets ----

void UILoadingController::onEnter() {
  auto* root = uiWidget();
  if (!root) return;
  auto* panel = root->getName() == kPanelName ? dynamic_cast<engine::ui::Layout*>(root)
                                               : root->seekByNameAs<engine::ui::Layout>(kPanelName);
  if (panel) panel_ = std::static_pointer_cast<engine::ui::Layout>(panel->ptr());
  else logError("%s has no %s", Scenes::kLoadingLayout, kPanelName);
  if (auto* label = root->seekByNameAs<engine::ui::TextBMFont>(kLabelName)) {
    label->setScale(0.5f);
    label->setVisible(false);
    label_ = std::static_pointer_cast<engine::ui::TextBMFont>(label->ptr());
  }
  if (loadingCBColorOc_ && panel) panel->setBackGroundColorOpacity(*loadingCBColorOc_);

  loading_ = UpdateDownload::create();
  if (auto* ui = uiC())
    if (auto layer = ui->getLayer()) layer->addChild(loading_);
  loading_->desc()->setVisible(false);
  loading_->dlData()->setVisible(false);
  loading_->setBackGroundColorOpacity(0);
  loading_->setPosition(loading_->getPositionX(), loading_->getPositionY() - kBarDrop);
  int pvp = preparedPvpType();
  // Hidden only when the caller asks for it and the battle is not co-operative; the widget still
  // exists, so percentStep() can go on feeding it.
  loading_->setVisible(!(hidePercent_ && !isCooperativeKind(pvp)));
}

void UILoadingController::showBackgroundAndTip() {
  int pvp = preparedPvpType();
  // An ordinary screen gets a picture when no battle is prepared (pvp 0) and the main city gets
  // none; a prepared battle gets none either unless it is co-operative, which shows one even for
  // the main city.
  bool show = (tabUiName_ != Menu::kMainCityName && pvp <= 0) || isCooperativeKind(pvp);
  auto panel = panel_.lock();
  if (!show || !panel) return;
  engine::Size area = panel->getContentSize();
  auto picture = engine::Sprite::create(kPictureFolder + std::to_string(randomRangOf(random(), 1, kPictureCount)) +
                                        ".png");
  picture->setName(kBackgroundName);
  picture->setAnchorPoint({0.5f, 0.5f});
  picture->setPosition(area.width / 2, area.height / 2);
  panel->addChild(picture, -1);
  background_ = picture;
  // The panel's own colour gives way to the picture, whatever opacity onEnter() set.
  panel->setBackGroundColorOpacity(0);

  const auto& tips = props::loadingtipsprop();
  int64_t id = randomRangOf(random(), 1, static_cast<int64_t>(tips.rowCount()));
  // The range test comes before the narrowing to int; an id without a row leaves the picture
  // without a tip.
  const auto* row = id >= 1 && id <= INT32_MAX ? tips.getProp(static_cast<int>(id)) : nullptr;
  if (!row) {
    logError("loadingtipsprop has no tip %lld", static_cast<long long>(id));
    return;
  }
  auto label = makeTipLabel(row->Msg.pick());
  label->setName(kTipName);
  float y = loading_ ? loading_->getPositionY() : UpdateDownload::kBottom;  // the bar's centre
  label->setPosition(area.width / 2, y);
  panel->addChild(label);
  tip_ = label;
}

// ---- the work ----

void UILoadingController::setLoadingTab(UIControllerPtr controller, std::string jsonFile, std::string uiName,
                                        ScreenLayerPtr parentLayer, bool rootFlag, std::function<void()> cb) {
  tabController_ = std::move(controller);
  tabJsonfile_ = std::move(jsonFile);
  tabUiName_ = std::move(uiName);
  tabParentLayer_ = std::move(parentLayer);
  tabRootFlag_ = rootFlag;
  tabCbFunc_ = std::move(cb);
  showBackgroundAndTip();
  auto* s = engine::Scheduler::current();
  if (!s) {
    logError("UILoadingController: no scheduler; %s is never loaded", tabUiName_.c_str());
    return;
  }
  s->scheduleOnce(guarded(alive_, [this](float) { start(); }), kStartDelay);
}

void UILoadingController::start() {
  // abandon() may have come during the delay, and a second start would load everything again.
  if (haveFinish_ || started_) return;
  started_ = true;
  if (tabController_) {
    animations_ = tabController_->getSyncAnimations();
    sounds_ = tabController_->getSyncSounds();
    textures_ = tabController_->getSyncTextures();
    atlases_ = tabController_->getSyncAtlas();
  }
  haveLoadNum_ = 0;
  // The total has to stand before the first take: a missing animation calls oneDone() at once, and
  // against a total of 0 that would finish the overlay early.
  needLoadNum_ = static_cast<int>(animations_.size() + sounds_.size() + textures_.size() + atlases_.size());
  takeAnimations(0);
  takeSounds();
  takeTexture(0);
  takeAtlas(0);
  // Covers a screen with nothing to load, where no oneDone() ever comes.
  checkDone();
}

void UILoadingController::takeAnimations(size_t i) {
  for (; i < animations_.size(); ++i) {
    // oneDone() in the previous round may have finished the overlay and cleared the controller.
    if (haveFinish_ || !tabController_) return;
    const std::string xml = animations_[i];
    if (!engine::armatureFileExists(xml)) {
      logError(" loadRes arm filePath:%s not exist!", xml.c_str());
      // Skipped here, so the engine's loader never hears of it: the screen
      // shows nothing where the figure stands, and an audit must be told.
      engine::reportMissingResource(engine::ResourceKind::Animation, xml);
      // A missing file counts as done too, or the overlay would have to wait for the stall step in
      // onUpdate().
      oneDone();
      continue;
    }
    tabController_->aniXmlLst.push_back(xml);
    auto next = guarded(alive_, [this, i] {
      if (haveFinish_) return;
      oneDone();
      takeAnimations(i + 1);
    });
    // A loader set in SceneResourceOps takes the engine's place; the engine's success flag is
    // ignored, so a failed load counts as well.
    auto& ops = SceneResourceOps::current();
    if (ops.loadArmatureAsync) ops.loadArmatureAsync(xml, loadOwner(), next);
    else engine::ArmatureDataManager::getInstance().addArmatureFileInfoAsync(xml, loadOwner(),
                                                                               [next](bool) mutable { next(); });
    return;  // the next item follows this one's completion
  }
}

void UILoadingController::takeSounds() {
  for (const auto& name : sounds_) {
    if (haveFinish_ || !tabController_) return;
    std::string full = fs::fullPathFor(name);
    // An unchanged name is taken as not found, just like an empty path.
    if (full.empty() || full == name) {
      logError(" loadRes sound filePath:%s not exist!", name.c_str());
      engine::reportMissingResource(engine::ResourceKind::Sound, name);
    } else {
      if (Audio) Audio->preloadSound(name);
      tabController_->soundLst[name] = name;
    }
    oneDone();
  }
}

void UILoadingController::takeTexture(size_t i) {
  if (haveFinish_ || i >= textures_.size()) return;
  engine::textureCache().addImageAsync(textures_[i], loadOwner(), guarded(alive_, [this, i](engine::TexturePtr) {
                                         if (haveFinish_) return;
                                         oneDone();
                                         takeTexture(i + 1);
                                       }));
}

void UILoadingController::takeAtlas(size_t i) {
  if (haveFinish_ || !tabController_ || i >= atlases_.size()) return;
  std::string full = fs::fullPathFor(atlases_[i]);
  tabController_->atlasPlistLst.push_back(full);
  std::string png = engine::SpriteFrameCache::texturePathFor(atlases_[i]);
  engine::textureCache().addImageAsync(png, loadOwner(), guarded(alive_, [this, i, full](engine::TexturePtr tex) {
                                         if (haveFinish_) return;
                                         // Frames are added only now, since they refer to the
                                         // texture that has just arrived.
                                         engine::spriteFrameCache().addSpriteFramesWithFile(full, tex);
                                         oneDone();
                                         takeAtlas(i + 1);
                                       }));
}

void UILoadingController::oneDone() {
  ++haveLoadNum_;
  lastLoadTime_ = clock().processSeconds();
  checkDone();
}

bool UILoadingController::isCurrentOverlay() const {
  return ScenesM && ScenesM->loadingController().get() == this;
}

void UILoadingController::checkDone() {
  // Later calls do nothing once finished; the count may pass the total through stall steps, hence
  // no test for equality.
  if (haveFinish_ || haveLoadNum_ < needLoadNum_) return;
  auto self = shared_from_this();  // creating the screen may close this overlay
  if (getPercCB_) getPercCB_(100);
  if (haveFinish_) return;  // closed from the percent callback
  // Copies: the screen's onEnter or its callback may abandon this overlay.
  UIControllerPtr controller = tabController_;
  ScreenLayerPtr layer = tabParentLayer_;
  std::function<void()> cb = tabCbFunc_;
  if (ScenesM) ScenesM->addCCSUISyncCB(controller, tabJsonfile_, tabUiName_, layer, tabRootFlag_, cb);
  finishAsCurrent();
}

void UILoadingController::finishAsCurrent() {
  // The screen's callback may have opened the next overlay already; that
  // one's flag and layer are not this overlay's to touch.
  bool current = isCurrentOverlay();
  if (current) ScenesM->setSyncFlag(false);
  // Set before the layer is closed, so whatever the closing triggers finds the work finished.
  haveFinish_ = true;
  tabParentLayer_.reset();  // on the scene by now, or never to be
  tabController_.reset();
  tabCbFunc_ = nullptr;
  if (current) ScenesM->closeLoadingTab();
}

// Leaves the sync flag and the layer alone; late completions stop at haveFinish_, and the next
// onUpdate() closes the layer if it is still this overlay's.
void UILoadingController::abandon() {
  haveFinish_ = true;
  tabParentLayer_.reset();
  tabController_.reset();
  tabCbFunc_ = nullptr;
}

void UILoadingController::onUpdate(double) {
  if (haveFinish_) {
    if (isCurrentOverlay()) ScenesM->closeLoadingTab();
    return;
  }
  percentStep();
  if (CacheM) CacheM->loadCache();
  double now = clock().processSeconds();
  // One item is written off per stall: with 3 of 5 done, two stalls in a row bring the count to 5
  // and the screen is created without waiting longer.
  if (now - lastLoadTime_ > kStallSeconds) {
    ++haveLoadNum_;
    lastLoadTime_ = now;
    checkDone();
  }
}

void UILoadingController::percentStep() {
  double now = clock().processSeconds();
  if (now - lastUpTime_ < kPercentInterval) return;
  if (loading_) loading_->setData(needLoadNum_, haveLoadNum_);
  int real = needLoadNum_ > 0 ? static_cast<int>(std::floor(haveLoadNum_ * 100.0 / needLoadNum_)) : 100;
  // The number creeps up by one a step to 50 regardless of progress, then runs at most 10 ahead:
  // with real at 45 it stops at 55.
  if (upPercent_ < 50 || upPercent_ - real < 10) ++upPercent_;
  // A jump makes up any lag: at 30 with 3 of 4 items done it goes straight to 75.
  if (upPercent_ < real) upPercent_ = real;
  if (upPercent_ > 100) upPercent_ = 100;
  // dotNum_ % 4 + 1 makes the tail cycle through one to four dots.
  if (auto label = label_.lock())
    label->setString("loading " + std::to_string(upPercent_) + std::string(static_cast<size_t>(dotNum_ % 4 + 1), '.'));
  lastUpTime_ = now;
  ++dotNum_;
  if (getPercCB_) getPercCB_(upPercent_);
}

}  // namespace orv::app
