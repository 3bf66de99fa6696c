/*
 * Loads animation files together with their atlases and hands out the resulting armature data by
 * name. Blocking loads and finished texture loads both end in load(), which parses a description
 * once but requests its atlas every time. files_ remembers which armatures each file brought, so
 * removal can undo a load, while pending_ holds requests waiting for a texture. Access through
 * getInstance() first checks for a change of director, which empties all of this; generation_ then
 * makes late callbacks harmless.
 */
#include "engine/armature/ArmatureDataManager.h"

#include "base/Log.h"
#include "engine/armature/ArmatureDataParser.h"
#include "engine/armature/ArmatureFile.h"
#include "engine/core/Director.h"
#include "engine/probe/MissingResources.h"
#include "engine/resources/SpriteFrameCache.h"

namespace orv::engine {
namespace {

std::string withExtension(const std::string& path, const char* ext) {
  // The dot counts only after the last slash: "ui/hero.json" becomes "ui/hero.png", while
  // "pack.v2/hero" keeps its folder and becomes "pack.v2/hero.png".
  auto dot = path.rfind('.');
  auto slash = path.rfind('/');
  bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExt ? path.substr(0, dot) : path) + ext;
}

}  // namespace

ArmatureDataManager& ArmatureDataManager::getInstance() {
  static ArmatureDataManager instance;
  instance.bindToCurrentDirector();
  return instance;
}

void ArmatureDataManager::bindToCurrentDirector() {
  Director* d = Director::current();
  // The scheduler's generation identifies the director, with 0 standing for none.
  uint64_t key = d ? d->scheduler().generation() : 0;
  if (key == boundTo_) return;
  // The textures and frames we registered lived in the previous director's
  // caches (and its pending texture loads died with it).
  pending_.clear();
  files_.clear();
  armatures_.clear();
  ++generation_;
  boundTo_ = key;
}

bool ArmatureDataManager::isFileReady(const std::string& configFilePath) const {
  auto f = files_.find(configFilePath);
  // The record alone is not enough, since the frames can leave the cache while the description
  // stays.
  return f != files_.end() && spriteFrameCache().holdsFramesOf(f->second.plist);
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath) {
  return addArmatureFileInfo(withExtension(configFilePath, ".png"), withExtension(configFilePath, ".plist"),
                             configFilePath);
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& image, const std::string& plist,
                                              const std::string& config) {
  return load(image, plist, config, nullptr);
}

bool ArmatureDataManager::load(const std::string& image, const std::string& plist, const std::string& config,
                               TexturePtr texture) {
  // A description already read is not read again, but its atlas is: a scene
  // change may have released the frames and the texture while keeping the data.
  bool known = files_.count(config) > 0;
  std::optional<std::vector<ArmatureData>> parsed;
  if (!known) {
    auto text = readArmatureFile(config);
    if (!text) return false;
    parsed = parseArmatureFile(*text, config);
    if (!parsed) {
      // The parser named the fault; the figure stands empty.
      reportMissingResource(ResourceKind::Animation, config);
      return false;
    }
  }

  // An asynchronous load that ended without a texture also comes through here and asks for the
  // image again, this time directly.
  if (!texture) texture = textureCache().addImage(image);
  if (!spriteFrameCache().addSpriteFramesWithFile(plist, texture))
    logError("animation %s: its atlas %s did not load; its bones draw placeholders", config.c_str(), plist.c_str());
  // A known file has its atlas refreshed, but its entries in armatures_ are left as they are.
  if (known) return true;

  FileInfo info{image, plist, {}};
  for (auto& arm : *parsed) {
    // Armature names are shared across all files, so the file loaded last provides the data for a
    // name.
    auto it = armatures_.find(arm.name);
    if (it != armatures_.end() && it->second.file != config)
      logInfo("armature %s of %s replaces the one of %s", arm.name.c_str(), config.c_str(), it->second.file.c_str());
    info.armatures.push_back(arm.name);
    // Copied first, because the next line moves arm, and its name with it, into the shared data.
    std::string name = arm.name;
    armatures_[name] = {std::make_shared<const ArmatureData>(std::move(arm)), config};
  }
  files_[config] = std::move(info);
  return true;
}

ArmatureLoadId ArmatureDataManager::addArmatureFileInfoAsync(const std::string& configFilePath, LoadOwner owner,
                                                             std::function<void(bool)> done) {
  return addArmatureFileInfoAsync(withExtension(configFilePath, ".png"), withExtension(configFilePath, ".plist"),
                                  configFilePath, std::move(owner), std::move(done));
}

ArmatureLoadId ArmatureDataManager::addArmatureFileInfoAsync(const std::string& image, const std::string& plist,
                                                             const std::string& config, LoadOwner owner,
                                                             std::function<void(bool)> done) {
  // A load dropped along with its requester leaves its entry behind in pending_, so each new
  // request sweeps those out.
  forgetDroppedLoads();
  ArmatureLoadId id = nextId_++;
  // Captured by value, so the callback can tell whether the manager was cleared or rebound in the
  // meantime.
  uint64_t gen = generation_;
  // A load for the requester alone lets the texture cache drop it with its
  // requester. One that fills the cache is the manager's own, so that the
  // animation is registered even when nobody is left to be told.
  LoadOwner textureOwner = owner.fillsCache ? LoadOwner{life_.watch(), true} : owner;
  Pending p{0, image, plist, config, std::move(owner), std::move(done)};
  p.textureLoad = textureCache().addImageAsync(
      image, std::move(textureOwner),
      guarded(life_, [this, id, gen](TexturePtr tex) { onTextureLoaded(id, gen, std::move(tex)); }));
  // onTextureLoaded() finds the request through this entry, so a callback takes effect only if it
  // runs after this line.
  pending_[id] = std::move(p);
  return id;
}

void ArmatureDataManager::onTextureLoaded(ArmatureLoadId id, uint64_t generation, TexturePtr texture) {
  if (generation != generation_) return;
  auto it = pending_.find(id);
  if (it == pending_.end()) return;  // cancelled
  // Taken out of the map before load() and done run, so done may start or cancel other loads
  // freely.
  Pending p = std::move(it->second);
  pending_.erase(it);
  bool ok = load(p.image, p.plist, p.config, std::move(texture));
  // The file is registered by now in any case; a requester that is gone is just not told.
  if (p.done && p.requester.ownerAlive()) p.done(ok);
}

void ArmatureDataManager::forgetDroppedLoads() {
  auto& textures = textureCache();
  std::erase_if(pending_, [&](const auto& entry) { return !textures.isPending(entry.second.textureLoad); });
}

bool ArmatureDataManager::isLoading(ArmatureLoadId id) const {
  auto it = pending_.find(id);
  // An entry can outlast its texture load, so the texture cache has the final word.
  return it != pending_.end() && textureCache().isPending(it->second.textureLoad);
}

size_t ArmatureDataManager::pendingAsyncCount() const {
  auto& textures = textureCache();
  size_t n = 0;
  for (const auto& [id, p] : pending_)
    if (textures.isPending(p.textureLoad)) ++n;
  return n;
}

void ArmatureDataManager::cancelAsync(ArmatureLoadId id) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  // A cancelled request ends silently: its done callback is not called.
  textureCache().cancelAsync(it->second.textureLoad);
  pending_.erase(it);
}

void ArmatureDataManager::cancelAllAsync() {
  for (auto& [id, p] : pending_) textureCache().cancelAsync(p.textureLoad);
  pending_.clear();
  // Any callback still on its way carries the old generation and is ignored.
  ++generation_;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& config) {
  // Waiting loads of this file go first; otherwise one finishing later would register the file
  // again.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->second.config == config) {
      textureCache().cancelAsync(it->second.textureLoad);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  auto f = files_.find(config);
  if (f == files_.end()) return;
  for (const auto& name : f->second.armatures) {
    auto a = armatures_.find(name);
    // If a.json and b.json both define "hero" and b.json was loaded last, removing a.json leaves
    // "hero" in place.
    if (a != armatures_.end() && a->second.file == config) armatures_.erase(a);
  }
  spriteFrameCache().removeSpriteFramesFromFile(f->second.plist);
  textureCache().removeTextureForKey(f->second.image);
  files_.erase(f);
}

ArmatureDataPtr ArmatureDataManager::getArmatureData(const std::string& name) const {
  auto it = armatures_.find(name);
  // The caller shares ownership, so the data outlives removal from the manager for as long as an
  // armature holds it.
  return it == armatures_.end() ? nullptr : it->second.data;
}

std::vector<std::string> ArmatureDataManager::getArmatureNames() const {
  std::vector<std::string> out;
  for (const auto& [name, r] : armatures_) out.push_back(name);
  return out;
}

void ArmatureDataManager::clear() {
  // Cancels waiting loads so that none refills the maps. Frames and textures already loaded stay
  // in their caches, unlike with removeArmatureFileInfo().
  cancelAllAsync();
  files_.clear();
  armatures_.clear();
}

}  // namespace orv::engine
