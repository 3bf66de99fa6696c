#pragma once
// Textures by file name. Loads are synchronous or asynchronous: an async
// load is queued and finished from the frame loop, where its callback runs
// too. A file that cannot be found or decoded gives a placeholder texture
// and one log line.
//
// Async loads belong to their requesters (see LoadOwner.h). Requests for one
// file share one load. Work per frame is bounded: a frame finishes queued
// loads in order, at most kMaxLoadsPerFrame of them, and stops once it has
// decoded kDecodePixelsPerFrame pixels. A picture is never split, so the one
// that crosses the pixel bound is the last of its frame and everything behind
// it waits for the next frame. Loads queued while a frame's loads are being
// finished (by their callbacks) wait for the next frame as well.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/LifeToken.h"
#include "engine/render/Texture.h"
#include "engine/resources/LoadOwner.h"

namespace orv::engine {

using AsyncLoadId = uint64_t;

class TextureCache {
 public:
  static constexpr int kMaxLoadsPerFrame = 8;
  static constexpr int64_t kDecodePixelsPerFrame = 1024 * 1024;

  // The cached texture, loading it now when needed. Never null: a missing
  // file gives its placeholder (also cached, so it is logged once).
  TexturePtr addImage(const std::string& path);
  // The cached texture or nullptr; loads nothing.
  TexturePtr getTextureForKey(const std::string& path) const;
  bool isMissing(const std::string& path) const;

  // Queues a load of `path` for `owner`; `done` runs on a later frame with
  // the texture while the owner lives (see LoadOwner.h for what happens when
  // it does not).
  AsyncLoadId addImageAsync(const std::string& path, LoadOwner owner, std::function<void(TexturePtr)> done);
  void cancelAsync(AsyncLoadId id);
  void cancelAllAsync();
  // Drops the queued requests of one requester that do not fill the cache
  // (the director calls it for every node of a scene being left).
  void dropLoadsOf(const std::weak_ptr<const void>& owner);
  // Whether the request may still call back (queued, or its load is being
  // finished and its turn has not come yet).
  bool isPending(AsyncLoadId id) const;
  // Requests that may still call back or still fill the cache.
  size_t pendingAsyncCount() const;
  bool hasQueuedLoads() const { return !queue_.empty(); }
  // Finishes queued loads within the per-frame bounds and runs their callbacks.
  void poll();

  void removeTextureForKey(const std::string& path);
  // Drops every texture that nothing but the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t size() const { return textures_.size(); }

  // Adds a texture made in memory (snapshots, rendered text) under a key.
  void addTexture(const std::string& key, TexturePtr tex);

  // Whether loads leave decoding to the first reader of the pixels (a
  // director that draws nothing); off, a load decodes at once, so that
  // preloading and the per-frame budget of async loads spread the work.
  void setDecodeOnDemand(bool on) { decodeOnDemand_ = on; }

 private:
  TexturePtr load(const std::string& path);
  struct Request {
    AsyncLoadId id = 0;
    LoadOwner owner;
    std::function<void(TexturePtr)> done;
    bool over = false;  // called back or cancelled
  };
  struct Load {
    std::string path;
    std::vector<Request> requests;
    uint64_t queuedInPoll = 0;  // the poll count when it was queued
  };
  // Drops requests nobody waits for; whether any request still wants the load.
  static bool stillWanted(Load& load);
  void eraseLoad(std::list<Load>::iterator it);

  std::unordered_map<std::string, TexturePtr> textures_;
  std::set<std::string> missingLogged_;
  std::list<Load> queue_;  // oldest first
  std::unordered_map<std::string, std::list<Load>::iterator> queuedByPath_;
  std::vector<Request> delivering_;  // requests of the load being finished
  bool polling_ = false;
  bool decodeOnDemand_ = false;
  uint64_t pollCount_ = 0;
  AsyncLoadId nextId_ = 1;
  LifeToken life_;
};

}  // namespace orv::engine
