/*
 * Spreads the cost of filling the cache over many calls: init copies the fixed rows into to-do
 * lists and sets the number of hero cards, and each loadCache step takes work off the front of
 * those lists. getUIWidget and getHeroImg can be called before the lists are empty, since each
 * tries to make what it misses on the spot. Held layouts go out as clones, while hero cards go out
 * as the pooled objects themselves. init must run before the first step, because the lists and
 * heroNum_ start empty and zero.
 */
#include "app/uitab/common/CacheM.h"

#include "app/ScreenGlobals.h"
#include "app/ScreenTable.h"
#include "app/common/ContentReload.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/HeroImg.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app {
namespace {

engine::ui::WidgetPtr cloneLayout(const engine::ui::Widget& layout) {
  return std::dynamic_pointer_cast<engine::ui::Widget>(layout.clone());
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& Cache::prewarmedLayouts() {
  static const std::vector<std::pair<std::string, std::string>> rows = {
      {"uiHeroPanel", screen_layout::HeroPanel},
      {"heroAttr", "res/uitab/uiHeroAttr/uiHeroAttr.json"},
      {"uiChptSelect", screen_layout::ChapterMap},
      {"uiBattle", "res/uitab/uiBattle/uiBattle.json"},
      {"uiBag", screen_layout::Bag},
      {"uiAltar", screen_layout::Altar},
      {"uiTaskController", screen_layout::Task},
      {"uiFreePK", screen_layout::FreePK},
      {"UIEscortController", screen_layout::Escort},
      {"uiAttr", "res/uitab/uiHeroAttr/uiAttr.json"},
      {"uiEquip", "res/uitab/uiHeroAttr/uiEquip.json"},
  };
  return rows;
}

const std::vector<std::string>& Cache::prewarmedTextures() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> out;
    for (const char* name : {"10.png", "101.png", "102.png", "103.png", "20.png", "21.png", "30.png", "31.png",
                             "32.png", "40.png", "41.png", "42.png", "43.png", "44.png", "50.png"})
      out.push_back(std::string("res/common/texture/color/name/") + name);
    for (const char* name :
         {"career_1.png", "career_1_bg.png", "career_2.png", "career_2_bg.png", "career_3.png", "career_3_bg.png",
          "progress_viplv.png", "button/chex_box_arrow.png", "groove.png", "gem.png", "decorate/power_word.png",
          "decorate/equip_word.png", "division.png", "head/hero_lvl_bg.png", "background/bg_25.png",
          "button/add_1.png", "button/add_2.png", "decorate/superscript_2.png", "GuideStencil_2.png"})
      out.push_back(std::string("res/common/texture/") + name);
    return out;
  }();
  return files;
}

const std::vector<std::pair<std::string, std::string>>& Cache::prewarmedAnimations() {
  static const std::vector<std::pair<std::string, std::string>> rows = {
      {"tab_23", "goods_select/"}, {"tab_5", "color_star_up/"}, {"tab_6", "upStarAndGrade/"},
      {"tab_4", "finger_jump/"},   {"tab_32", "finger_jump/"},
  };
  return rows;
}

// The listener captures this, so the destructor has to remove it by the id kept here, or a later
// reload would call into a destroyed cache. Only held layouts go; rows still on the to-do list
// load as before.
Cache::Cache() : reloadListener_(addContentReloadListener([this] { dropHeldLayouts(); })) {}

Cache::~Cache() { removeContentReloadListener(reloadListener_); }

void Cache::init() { init(props::heroprop().rowCount()); }

void Cache::init(size_t heroNum) {
  // From zero, the first step runs once process time has reached 0.05 s. heldTextures_ and
  // heldArmatures_ are not reset here, unlike the layouts and the card pool.
  lastLoadUICacheTime_ = 0;
  loadHeroImgIdx_ = 0;
  uiWidgetCachePropLst_ = prewarmedLayouts();
  texturePropLst_ = prewarmedTextures();
  armaturePropLst_ = prewarmedAnimations();
  uiWidgetCacheLst_.clear();
  // Cleared together with loadHeroImgIdx_: the index must equal the pool's size, as buildHeroImgs
  // counts from the index and getHeroImg from the size.
  heroImgLst_.clear();
  heroNum_ = heroNum;
}

void Cache::loadCache() {
  double now = clock().processSeconds();
  if (now - lastLoadUICacheTime_ < kStepInterval) return;
  lastLoadUICacheTime_ = now;

  if (!uiWidgetCachePropLst_.empty()) {
    // The row is copied out before the erase, and erased before the load, so a file that fails is
    // not tried again here; getUIWidget still loads it on request.
    auto [name, file] = uiWidgetCachePropLst_.front();
    uiWidgetCachePropLst_.erase(uiWidgetCachePropLst_.begin());
    if (auto layout = engine::ui::loadLayout(file)) uiWidgetCacheLst_[name] = layout;
  }

  buildHeroImgs(kHeroCardsPerStep);

  auto& textures = engine::textureCache();
  // The 34 rows go as 11, 11, 11 and 1 over four steps; the minimum keeps the last erase inside
  // the list.
  size_t n = std::min(kTexturesPerStep, texturePropLst_.size());
  for (size_t i = 0; i < n; ++i) {
    auto tex = textures.addImage(texturePropLst_[i]);
    if (tex && !tex->isPlaceholder()) heldTextures_.push_back(tex);
  }
  texturePropLst_.erase(texturePropLst_.begin(), texturePropLst_.begin() + static_cast<std::ptrdiff_t>(n));

  if (!armaturePropLst_.empty()) {
    auto [name, folder] = armaturePropLst_.front();
    armaturePropLst_.erase(armaturePropLst_.begin());
    std::string base = kEffectFolder + folder + name;
    if (engine::ArmatureDataManager::getInstance().addArmatureFileInfo(base + ".png", base + ".plist",
                                                                       base + ".xml"))
      heldArmatures_.push_back(engine::Armature::create(name));
  }
}

engine::ui::WidgetPtr Cache::getUIWidget(const std::string& uiName, const std::string& jsonFile) {
  engine::ui::WidgetPtr layout;
  if (auto it = uiWidgetCacheLst_.find(uiName); it != uiWidgetCacheLst_.end()) {
    // The caller gets its own clone, so the held layout stays as it was loaded. On a miss the
    // loaded layout itself goes out and a copy is held.
    layout = cloneLayout(*it->second);
  } else {
    layout = engine::ui::loadLayout(jsonFile);
    if (layout) addUIWidgetCache(uiName, *layout);
  }
  screenGlobals().uiWidget = layout;
  return layout;
}

void Cache::addUIWidgetCache(const std::string& uiName, const engine::ui::Widget& layout) {
  // loadCache writes to the map directly, so this gate does not stop the pre-warm rows, which may
  // load while LoadComplete is still false.
  if (!screenGlobals().LoadComplete || uiWidgetCacheLst_.count(uiName)) return;
  if (auto copy = cloneLayout(layout)) uiWidgetCacheLst_[uiName] = copy;
}

void Cache::buildHeroImgs(int count) {
  size_t built = 0;
  // With count 3 and 10 heroes, successive steps build 4, 4 and 2 cards, then none.
  while (built < static_cast<size_t>(count) + 1 && loadHeroImgIdx_ + built < heroNum_) {
    heroImgLst_.push_back(HeroImg::create());
    ++built;
  }
  loadHeroImgIdx_ += built;
}

engine::ui::WidgetPtr Cache::getHeroImg(int i) {
  // Checked before the cast, which would turn a negative i into a huge size.
  if (i < 1) return nullptr;
  size_t want = static_cast<size_t>(i);
  // Asking for card 10 with 4 in the pool passes 6, which builds up to 7, so the pool ends at 11
  // if there are that many heroes.
  if (heroImgLst_.size() < want) buildHeroImgs(static_cast<int>(want - heroImgLst_.size()));
  if (heroImgLst_.size() < want) return nullptr;
  auto& card = heroImgLst_[want - 1];
  card->setTouchEnabled(true);
  card->addTouchEventListener(engine::ui::Widget::TouchEventListener([](engine::ui::Widget&, engine::ui::TouchEventType) {}));
  return card;
}

std::shared_ptr<HeroImg> Cache::heroImgOrFresh(int i) {
  if (auto pooled = std::dynamic_pointer_cast<HeroImg>(getHeroImg(i))) return pooled;
  logInfo("CacheM: the card pool has no card %d; a fresh card is made", i);
  auto card = HeroImg::create();
  card->addTouchEventListener(engine::ui::Widget::TouchEventListener([](engine::ui::Widget&, engine::ui::TouchEventType) {}));
  return card;
}

}  // namespace orv::app
