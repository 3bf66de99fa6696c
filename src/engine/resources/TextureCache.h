#pragma once
// Textures by file name. Loads are synchronous or "asynchronous": an async
// load is queued and decoded from the frame loop a few per frame, and its
// callback runs there too. A file that cannot be found or decoded gives a
// placeholder texture and one log line.
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace orv::engine {

using AsyncLoadId = uint64_t;

class TextureCache {
 public:
  // The cached texture, loading it now when needed. Never null: a missing
  // file gives its placeholder (also cached, so it is logged once).
  TexturePtr addImage(const std::string& path);
  // The cached texture or nullptr; loads nothing.
  TexturePtr getTextureForKey(const std::string& path) const;
  bool isMissing(const std::string& path) const;

  AsyncLoadId addImageAsync(const std::string& path, std::function<void(TexturePtr)> done);
  void cancelAsync(AsyncLoadId id);
  void cancelAllAsync();
  size_t pendingAsyncCount() const { return pending_.size(); }
  // Decodes up to `budget` queued loads and runs their callbacks.
  void poll(int budget = 2);

  void removeTextureForKey(const std::string& path);
  // Drops every texture that nothing but the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t size() const { return textures_.size(); }

  // Adds a texture made in memory (snapshots, rendered text) under a key.
  void addTexture(const std::string& key, TexturePtr tex);

 private:
  TexturePtr load(const std::string& path);
  struct Pending {
    AsyncLoadId id;
    std::string path;
    std::function<void(TexturePtr)> done;
  };
  std::unordered_map<std::string, TexturePtr> textures_;
  std::set<std::string> missingLogged_;
  std::deque<Pending> pending_;
  AsyncLoadId nextId_ = 1;
};

}  // namespace orv::engine
