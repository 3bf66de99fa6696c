/*
 * Keeps textures by path and loads them at once through addImage() or in later frames through
 * addImageAsync() and poll(). A queued load's requests move from queue_ to delivering_ when poll()
 * finishes it, so cancelling, dropping and counting look in both places. Both routes end in
 * addImage(), which stores placeholders too, so a failed path is not read again until its entry is
 * removed. Callbacks run inside poll() and may cancel, queue more loads or destroy the cache.
 */
#include "engine/resources/TextureCache.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/probe/MissingResources.h"
#include "engine/render/ImageHeader.h"
#include "platform/FileSystem.h"

namespace orv::engine {

TexturePtr TextureCache::load(const std::string& path) {
  auto bytes = fs::readResource(path);
  if (bytes && decodeOnDemand_ && bytes->size() <= kMaxImageFileBytes) {
    // The header is checked now, as a decode would check it; a file that
    // fails it takes the decoding road below and its line.
    auto header = readImageHeader(*bytes);
    if (header && withinImageLimits(*header)) {
      // The closure owns the file's bytes until the decode; bytes is not read again because this
      // branch returns.
      auto decode = [path, file = std::move(*bytes)]() -> std::optional<Image> {
        auto img = decodeImage(file);
        if (!img) {
          logError("image unreadable, drawing our own skin: %s", path.c_str());
          reportMissingResource(ResourceKind::Picture, path);
        }
        // An empty result makes Texture::image() turn the texture into a placeholder.
        return img;
      };
      return Texture::decodedOnDemand(path, static_cast<int>(header->width), static_cast<int>(header->height),
                                      std::move(decode));
    }
  }
  if (bytes) {
    if (auto img = decodeImage(*bytes)) return std::make_shared<Texture>(path, std::move(*img));
  }
  if (missingLogged_.insert(path).second)
    logError("image missing or unreadable, drawing our own skin: %s", path.c_str());
  reportMissingResource(ResourceKind::Picture, path);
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

namespace {
// Whether a request still has a use: someone to call back or a cache to fill.
bool wanted(const LoadOwner& owner) { return owner.fillsCache || owner.ownerAlive(); }
}  // namespace

AsyncLoadId TextureCache::addImageAsync(const std::string& path, LoadOwner owner,
                                        std::function<void(TexturePtr)> done) {
  AsyncLoadId id = nextId_++;
  auto found = queuedByPath_.find(path);
  if (found == queuedByPath_.end()) {
    // pollCount_ marks the poll this load has to outwait; later requests for the path join it and
    // share its place in the queue.
    queue_.push_back(Load{path, {}, pollCount_});
    found = queuedByPath_.emplace(path, std::prev(queue_.end())).first;
  }
  found->second->requests.push_back(Request{id, std::move(owner), std::move(done)});
  return id;
}

void TextureCache::eraseLoad(std::list<Load>::iterator it) {
  // The path lives in the list node, so the index entry goes first.
  queuedByPath_.erase(it->path);
  queue_.erase(it);
}

void TextureCache::cancelAsync(AsyncLoadId id) {
  // Marked, not erased: poll() may be stepping through this vector by index.
  for (auto& r : delivering_)
    if (r.id == id) r.over = true;
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    auto& reqs = it->requests;
    auto r = std::find_if(reqs.begin(), reqs.end(), [id](const Request& q) { return q.id == id; });
    if (r == reqs.end()) continue;
    reqs.erase(r);
    if (reqs.empty()) eraseLoad(it);
    return;
  }
}

void TextureCache::cancelAllAsync() {
  for (auto& r : delivering_) r.over = true;
  queue_.clear();
  queuedByPath_.clear();
}

void TextureCache::dropLoadsOf(const std::weak_ptr<const void>& owner) {
  auto mine = [&owner](const Request& r) { return !r.owner.fillsCache && r.owner.ownedBy(owner); };
  for (auto& r : delivering_)
    if (mine(r)) r.over = true;
  for (auto it = queue_.begin(); it != queue_.end();) {
    std::erase_if(it->requests, mine);
    // Taken first, because eraseLoad() invalidates it.
    auto next = std::next(it);
    if (it->requests.empty()) eraseLoad(it);
    it = next;
  }
}

bool TextureCache::isPending(AsyncLoadId id) const {
  for (auto& r : delivering_)
    if (r.id == id) return !r.over && wanted(r.owner);
  for (auto& load : queue_)
    for (auto& r : load.requests)
      if (r.id == id) return wanted(r.owner);
  return false;
}

size_t TextureCache::pendingAsyncCount() const {
  size_t n = 0;
  for (auto& r : delivering_)
    if (!r.over && wanted(r.owner)) ++n;
  for (auto& load : queue_)
    for (auto& r : load.requests)
      if (wanted(r.owner)) ++n;
  return n;
}

bool TextureCache::stillWanted(Load& load) {
  std::erase_if(load.requests, [](const Request& r) { return !wanted(r.owner); });
  return !load.requests.empty();
}

void TextureCache::poll() {
  if (polling_) return;  // a callback that polls again waits for the next frame
  polling_ = true;
  uint64_t thisPoll = ++pollCount_;
  auto alive = life_.watch();
  int finished = 0;
  int64_t decodedPixels = 0;
  // With poll 5 running, a load queued before it carries 4 or less and may go, while one queued by
  // a callback carries 5 and waits. The pixel bound is tested before each load: of three uncached
  // 1024 by 600 pictures, two bring the sum to 1228800, past 1048576, and the third waits.
  while (!queue_.empty() && queue_.front().queuedInPoll < thisPoll && finished < kMaxLoadsPerFrame &&
         decodedPixels < kDecodePixelsPerFrame) {
    // Out of the index before any callback runs, so a new request for this path starts a fresh
    // load instead of joining one already taken.
    queuedByPath_.erase(queue_.front().path);
    Load load = std::move(queue_.front());
    queue_.pop_front();
    if (!stillWanted(load)) continue;  // everyone has gone: never decoded
    bool cached = textures_.count(load.path) > 0;
    TexturePtr tex = addImage(load.path);
    if (!cached && !tex->isPlaceholder()) decodedPixels += int64_t{tex->width()} * tex->height();
    ++finished;
    delivering_ = std::move(load.requests);
    for (size_t i = 0; i < delivering_.size(); ++i) {
      if (delivering_[i].over) continue;
      // Set before the call, so isPending() already answers false for this request inside its own
      // callback.
      delivering_[i].over = true;
      if (!delivering_[i].owner.ownerAlive() || !delivering_[i].done) continue;
      // Held in a local so that the running function outlives delivering_ if the callback destroys
      // the cache.
      auto done = std::move(delivering_[i].done);
      done(tex);
      // From here no member may be touched, polling_ included.
      if (alive.expired()) return;  // the callback ended the cache's director
    }
    delivering_.clear();
  }
  polling_ = false;
}

void TextureCache::removeTextureForKey(const std::string& path) { textures_.erase(path); }

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the cache's own reference; a sprite frame's reference is enough to keep its
    // texture here.
    if (it->second.use_count() == 1) it = textures_.erase(it);
    else ++it;
  }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::addTexture(const std::string& key, TexturePtr tex) {
  // Null is refused because isMissing() dereferences entries unchecked.
  if (tex) textures_[key] = std::move(tex);
}

}  // namespace orv::engine
