#include "engine/resources/TextureCache.h"

#include "base/Log.h"
#include "platform/FileSystem.h"

namespace orv::engine {

TexturePtr TextureCache::load(const std::string& path) {
  auto bytes = fs::readResource(path);
  if (bytes) {
    if (auto img = decodeImage(*bytes)) return std::make_shared<Texture>(path, std::move(*img));
  }
  if (missingLogged_.insert(path).second)
    logError("image missing or unreadable, drawing a placeholder: %s", path.c_str());
  return Texture::placeholder(path);
}

TexturePtr TextureCache::addImage(const std::string& path) {
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second;
  auto tex = load(path);
  textures_[path] = tex;
  return tex;
}

TexturePtr TextureCache::getTextureForKey(const std::string& path) const {
  auto it = textures_.find(path);
  return it == textures_.end() ? nullptr : it->second;
}

bool TextureCache::isMissing(const std::string& path) const {
  auto it = textures_.find(path);
  return it != textures_.end() && it->second->isPlaceholder();
}

AsyncLoadId TextureCache::addImageAsync(const std::string& path, std::function<void(TexturePtr)> done) {
  AsyncLoadId id = nextId_++;
  pending_.push_back({id, path, std::move(done)});
  return id;
}

void TextureCache::cancelAsync(AsyncLoadId id) {
  for (auto it = pending_.begin(); it != pending_.end(); ++it)
    if (it->id == id) {
      pending_.erase(it);
      return;
    }
}

void TextureCache::cancelAllAsync() { pending_.clear(); }

void TextureCache::poll(int budget) {
  for (int i = 0; i < budget && !pending_.empty(); ++i) {
    Pending p = std::move(pending_.front());
    pending_.pop_front();
    TexturePtr tex = addImage(p.path);
    if (p.done) p.done(tex);
  }
}

void TextureCache::removeTextureForKey(const std::string& path) { textures_.erase(path); }

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.use_count() == 1) it = textures_.erase(it);
    else ++it;
  }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::addTexture(const std::string& key, TexturePtr tex) {
  if (tex) textures_[key] = std::move(tex);
}

}  // namespace orv::engine
