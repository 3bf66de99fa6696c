/*
 * Reads JSON atlas descriptions into named SpriteFrames that share one texture, and looks them up
 * by name. frames_ holds the frames of every atlas in a single namespace, while framesByFile_
 * remembers which names each description gave, so that an atlas can be removed or checked as a
 * whole. Since a frame holds its texture, unused frames have to go before
 * TextureCache::removeUnusedTextures() can release the atlas picture.
 */
#include "engine/resources/SpriteFrameCache.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/probe/MissingResources.h"
#include "engine/resources/TextureCache.h"
#include "platform/FileSystem.h"

namespace orv::engine {

std::string SpriteFrameCache::texturePathFor(const std::string& plist) {
  auto dot = plist.rfind('.');
  return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  return addSpriteFramesWithFile(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, TexturePtr texture) {
  auto text = fs::readResource(plist);
  if (!text) {
    logError("atlas description not found: %s", plist.c_str());
    return false;
  }
  // The false turns parse exceptions off; bad JSON comes back as a discarded value, tested next.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("frames") || !j["frames"].is_object()) {
    logError("atlas description is malformed: %s", plist.c_str());
    return false;
  }
  if (!texture) {
    std::string texPath = texturePathFor(plist);
    if (j.contains("texture") && j["texture"].is_string()) {
      std::string rel = j["texture"].get<std::string>();
      auto slash = plist.rfind('/');
      // The name is taken relative to the description's folder: "ui/a.plist" naming "b.png" loads
      // "ui/b.png".
      texPath = slash == std::string::npos ? rel : plist.substr(0, slash + 1) + rel;
    }
    texture = textures_.addImage(texPath);
  }
  auto num = [](const nlohmann::json& o, const char* k, float def) {
    auto it = o.find(k);
    return it != o.end() && it->is_number() ? it->get<float>() : def;
  };
  auto& names = framesByFile_[plist];
  for (auto& [name, f] : j["frames"].items()) {
    if (!f.is_object()) {
      logError("atlas %s: frame %s is not an object", plist.c_str(), name.c_str());
      continue;
    }
    auto frame = std::make_shared<SpriteFrame>();
    frame->texture = texture;
    frame->name = name;
    frame->rect = Rect(num(f, "x", 0), num(f, "y", 0), num(f, "w", 0), num(f, "h", 0));
    frame->rotated = f.contains("rotated") && f["rotated"].is_boolean() && f["rotated"].get<bool>();
    frame->offset = Vec2(num(f, "offsetX", 0), num(f, "offsetY", 0));
    // Falls back to the packed size, so rect has to be filled in first.
    frame->originalSize = Size(num(f, "sourceW", frame->rect.size.width), num(f, "sourceH", frame->rect.size.height));
    // A name already present, from this atlas or another, now yields the new frame; holders of the
    // old one keep it alive.
    frames_[name] = frame;
    names.push_back(name);
  }
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFramePtr frame, const std::string& name) {
  if (frame) frames_[name] = std::move(frame);
}

SpriteFramePtr SpriteFrameCache::getSpriteFrame(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second;
}

SpriteFramePtr SpriteFrameCache::frameForPicture(const std::string& name) {
  if (auto f = getSpriteFrame(name)) return f;
  if (missingLogged_.insert(name).second) logError("sprite frame not loaded, drawing our own skin: %s", name.c_str());
  reportMissingResource(ResourceKind::Picture, name);
  return nullptr;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto it = framesByFile_.find(plist);
  if (it == framesByFile_.end()) return;
  for (auto& n : it->second) frames_.erase(n);
  framesByFile_.erase(it);
}

bool SpriteFrameCache::holdsFramesOf(const std::string& plist) const {
  auto it = framesByFile_.find(plist);
  // An atlas that gave no frames counts as not held, the same as one never loaded.
  if (it == framesByFile_.end() || it->second.empty()) return false;
  for (const std::string& name : it->second)
    if (!frames_.count(name)) return false;
  return true;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  for (auto it = frames_.begin(); it != frames_.end();) {
    // A count of 1 is the map's own reference. framesByFile_ keeps the name, which is how
    // holdsFramesOf() notices the loss.
    if (it->second.use_count() == 1) it = frames_.erase(it);
    else ++it;
  }
}

void SpriteFrameCache::removeAll() {
  frames_.clear();
  framesByFile_.clear();
}

}  // namespace orv::engine
