/*
 * Changes scenes by way of a scene in between, with the work spread over frames. Entering queues
 * start for one frame later; start releases the old scene's resources and then opens four loading
 * chains, one per kind of resource. The chains share a counter of items taken up, and checkDone
 * queues the switch once it reaches the total. Release has to come first: it stops running
 * actions, which could include the queued switch, and it would drop resources that both scenes
 * list.
 */
#include "app/scenes/LoadingScene.h"

#include "app/common/FullCollection.h"
#include "app/scenes/SceneResourceOps.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "platform/FileSystem.h"

namespace orv::app {
namespace {

// Replaces everything from the last dot on: hero.xml with .png gives hero.png, and a name without
// a dot just gains the ending.
std::string withExtension(const std::string& file, const std::string& ext) {
  auto dot = file.rfind('.');
  return (dot == std::string::npos ? file : file.substr(0, dot)) + ext;
}

SceneResourceLists listsOf(const std::string& name) {
  const SceneClass* cls = SceneRegistry::instance().find(name);
  if (!cls) {
    // Empty lists let the loader go on; the unknown name is met again in checkDone, when the scene
    // has to be made.
    logError("scene %s is not known; it has no resource lists", name.c_str());
    return {};
  }
  return cls->resources ? cls->resources() : SceneResourceLists{};
}

}  // namespace

LoadingScene::LoadingScene(std::optional<std::string> lastSceneName, std::string nextSceneName)
    : lastSceneName_(std::move(lastSceneName)), nextSceneName_(std::move(nextSceneName)) {
  setName("LoadingScene");
}

void LoadingScene::onEnter() {
  engine::Scene::onEnter();
  // A second entry must not start another release and load.
  if (entered_) return;
  entered_ = true;
  layer_ = engine::Layer::create();
  addChild(layer_);
  // One frame later: release the old scene's lists, then load the new ones.
  double oneFrame = engine::Director::current() ? engine::Director::current()->getDeltaTime() : 0;
  runAction(engine::Sequence::create(engine::DelayTime::create(oneFrame),
                                     engine::CallFunc::create([this] { start(); })));
}

void LoadingScene::start() {
  releasePrevious();
  // (A loading animation could be shown here; none is.)
  loadNext();
}

void LoadingScene::releasePrevious() {
  // Without a previous scene nothing is released, no actions are stopped and no collection runs.
  if (!lastSceneName_) return;
  SceneResourceLists prev = listsOf(*lastSceneName_);
  auto& ops = SceneResourceOps::current();
  auto& textures = engine::textureCache();
  auto& frames = engine::spriteFrameCache();
  for (auto& xml : prev.animations) {
    textures.removeTextureForKey(withExtension(xml, ".png"));
    frames.removeSpriteFramesFromFile(withExtension(xml, ".plist"));
    if (ops.removeArmature) ops.removeArmature(xml);
  }
  for (auto& s : prev.sounds)
    if (ops.unloadSound) ops.unloadSound(s);
  for (auto& t : prev.textures) textures.removeTextureForKey(t);
  for (auto& a : prev.atlases) {
    frames.removeSpriteFramesFromFile(a);
    textures.removeTextureForKey(withExtension(a, ".png"));
  }
  if (auto* d = engine::Director::current()) d->scheduler().stopAllActions();
  fullCollection();
}

void LoadingScene::loadNext() {
  next_ = listsOf(nextSceneName_);
  haveLoadingNum_ = 0;
  // The total must be set before the chains start, since takeSound calls checkDone itself: with a
  // total of 0 the first sound would already queue the switch.
  needLoadNum_ = static_cast<int>(next_.total());
  takeAnimation(0);
  takeSound(0);
  takeTexture(0);
  takeAtlas(0);
  // Covers the cases where no callback is needed: empty lists give 0 of 0, so the switch is queued
  // at once. With 3 sounds and 1 texture the count is already 4 of 4 here, so the switch does not
  // wait for the texture.
  checkDone();
}

engine::LoadOwner LoadingScene::preloadOwner() const {
  // Items still loading when the next scene is entered finish into the
  // caches after the switch; only their callbacks die with the loader.
  return engine::LoadOwner{alive_.watch(), true};
}

void LoadingScene::takeAnimation(size_t i) {
  if (i >= next_.animations.size()) return;
  // An item counts when it is taken up, not when it has finished. The callback tests the count and
  // then takes the next item, so this chain loads one animation at a time.
  ++haveLoadingNum_;
  auto& ops = SceneResourceOps::current();
  auto next = guarded(alive_, [this, i] {
    checkDone();
    takeAnimation(i + 1);
  });
  if (ops.loadArmatureAsync) {
    ops.loadArmatureAsync(next_.animations[i], preloadOwner(), next);
  } else {
    // Without the armature hook just the animation's image is loaded.
    engine::textureCache().addImageAsync(withExtension(next_.animations[i], ".png"), preloadOwner(),
                                         [next](engine::TexturePtr) mutable { next(); });
  }
}

void LoadingScene::takeSound(size_t i) {
  // Sounds load at once, so this chain runs to its end within the load step.
  for (; i < next_.sounds.size(); ++i) {
    ++haveLoadingNum_;
    // The sound was counted above even if there is no preload hook; otherwise the total could not
    // be reached.
    if (auto& pre = SceneResourceOps::current().preloadEffect) pre(next_.sounds[i]);
    checkDone();
  }
}

void LoadingScene::takeTexture(size_t i) {
  if (i >= next_.textures.size()) return;
  ++haveLoadingNum_;
  engine::textureCache().addImageAsync(next_.textures[i], preloadOwner(),
                                       guarded(alive_, [this, i](engine::TexturePtr) {
                                         // With two textures and nothing else, the first callback
                                         // sees 1 of 2 and starts the second load; the second
                                         // callback sees 2 of 2 and queues the switch.
                                         checkDone();
                                         takeTexture(i + 1);
                                       }));
}

void LoadingScene::takeAtlas(size_t i) {
  if (i >= next_.atlases.size()) return;
  ++haveLoadingNum_;
  std::string plist = fs::fullPathFor(next_.atlases[i]);
  std::string png = withExtension(next_.atlases[i], ".png");
  engine::textureCache().addImageAsync(png, preloadOwner(),
                                       guarded(alive_, [this, i, plist](engine::TexturePtr tex) {
                                         // The frames are cut from the loaded image, so they are
                                         // registered in the callback and not when the load
                                         // starts.
                                         engine::spriteFrameCache().addSpriteFramesWithFile(plist, tex);
                                         checkDone();
                                         takeAtlas(i + 1);
                                       }));
}

void LoadingScene::checkDone() {
  // Several chains end up here, and nextRequested_ makes sure the switch is queued once, by the
  // first call that finds the count complete.
  if (nextRequested_ || haveLoadingNum_ < needLoadNum_) return;
  nextRequested_ = true;
  logInfo("loading res finished!");
  double oneFrame = engine::Director::current() ? engine::Director::current()->getDeltaTime() : 0;
  std::string name = nextSceneName_;
  runAction(engine::Sequence::create(engine::DelayTime::create(oneFrame), engine::CallFunc::create([name] {
                                       const SceneClass* cls = SceneRegistry::instance().find(name);
                                       auto* d = engine::Director::current();
                                       // A failure leaves the loader as the current scene;
                                       // nextRequested_ stays set, so there is no second attempt.
                                       if (!cls || !cls->make || !d) {
                                         logError("scene %s cannot be made", name.c_str());
                                         return;
                                       }
                                       d->replaceScene(cls->make(), kFadeSeconds, engine::Color3B::white());
                                     })));
}

}  // namespace orv::app
