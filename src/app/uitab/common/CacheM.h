#pragma once
// The pre-warm cache: ready-made copies of what the busiest screens need, so
// that opening them does not stall. It holds a fixed list of layouts,
// textures and skeletal-animation effects and a pool of hero cards (one per
// hero of the hero table), filled a little at a time while a loading overlay
// is up; once the main city has loaded it also keeps a copy of every other
// layout opened, so that a screen opened again is cloned instead of read
// from its file. What it loads for itself is held for the life of the
// process; its to-do lists only shrink.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ServiceRef.h"
#include "engine/armature/Armature.h"
#include "engine/render/Texture.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class HeroImg;

class Cache {
 public:
  // A content reload forgets the held layouts (their files may have changed).
  Cache();
  ~Cache();
  Cache(const Cache&) = delete;
  Cache& operator=(const Cache&) = delete;

  static constexpr double kStepInterval = 0.05;  // process seconds between steps
  static constexpr size_t kTexturesPerStep = 11;
  static constexpr int kHeroCardsPerStep = 3;  // builds up to one more than this
  static constexpr const char* kEffectFolder = "res/common/animations/effect/";

  // The rows the cache starts with.
  static const std::vector<std::pair<std::string, std::string>>& prewarmedLayouts();  // screen name, file
  static const std::vector<std::string>& prewarmedTextures();
  static const std::vector<std::pair<std::string, std::string>>& prewarmedAnimations();  // name, folder

  // Fills the to-do lists and takes the number of hero cards from the hero table.
  void init();
  // The same with a number of hero cards of the caller's choice.
  void init(size_t heroNum);

  // One pre-warm step (at most one per 0.05 s of process time): one layout,
  // up to four hero cards, up to 11 textures and one animation.
  void loadCache();
  // A layout for a new screen: a clone of the one held under uiName, or a
  // fresh load (then held for later once the main city has loaded). Also
  // left in the screen global uiWidget. None when the file cannot be loaded.
  engine::ui::WidgetPtr getUIWidget(const std::string& uiName, const std::string& jsonFile);
  // Holds a copy of the layout under uiName once the main city has loaded,
  // unless one is held already.
  void addUIWidgetCache(const std::string& uiName, const engine::ui::Widget& layout);
  // The i-th hero card (from 1), building the pool up to it first; none when
  // i is beyond the number of heroes.
  engine::ui::WidgetPtr getHeroImg(int i);
  // The i-th pooled card, or, past the pool's limit, a fresh card of the
  // caller's own (with touch on and an empty handler, as the pool hands
  // them out): a grid never goes without a card.
  std::shared_ptr<HeroImg> heroImgOrFresh(int i);
  // Forgets every held layout, so the next screen loads its file again
  // (after a resource update replaced layout files).
  void dropHeldLayouts() { uiWidgetCacheLst_.clear(); }

  // ---- state ----
  bool holdsLayout(const std::string& uiName) const { return uiWidgetCacheLst_.count(uiName) > 0; }
  size_t layoutsToDo() const { return uiWidgetCachePropLst_.size(); }
  size_t texturesToDo() const { return texturePropLst_.size(); }
  size_t animationsToDo() const { return armaturePropLst_.size(); }
  size_t heldTextures() const { return heldTextures_.size(); }
  size_t heldAnimations() const { return heldArmatures_.size(); }
  size_t heroCards() const { return heroImgLst_.size(); }
  size_t heroNum() const { return heroNum_; }
  size_t loadHeroImgIdx() const { return loadHeroImgIdx_; }

 private:
  // Builds hero cards after the last one built, stopping after the
  // (count + 1)-th card or at heroNum.
  void buildHeroImgs(int count);

  std::map<std::string, engine::ui::WidgetPtr> uiWidgetCacheLst_;
  std::vector<std::pair<std::string, std::string>> uiWidgetCachePropLst_;
  std::vector<std::string> texturePropLst_;
  std::vector<std::pair<std::string, std::string>> armaturePropLst_;
  std::vector<engine::TexturePtr> heldTextures_;
  std::vector<engine::ArmaturePtr> heldArmatures_;
  std::vector<engine::ui::WidgetPtr> heroImgLst_;
  size_t heroNum_ = 0;
  size_t loadHeroImgIdx_ = 0;
  double lastLoadUICacheTime_ = 0;
  int reloadListener_ = 0;
};

inline ServiceRef<Cache> CacheM{"CacheM"};

}  // namespace orv::app
