#pragma once
// Named rectangles of atlas textures. An atlas is described by a file
// "X.plist" next to its texture "X.png"; the description is JSON:
//   {"texture": "X.png",            (optional; defaults to the .png beside it)
//    "frames": {"icon.png": {"x": 0, "y": 0, "w": 32, "h": 32,
//                            "rotated": false, "offsetX": 0, "offsetY": 0,
//                            "sourceW": 32, "sourceH": 32}, ...}}
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Texture.h"

namespace orv::engine {

class TextureCache;

struct SpriteFrame {
  TexturePtr texture;
  Rect rect;            // in texture pixels, top-left origin
  bool rotated = false;  // stored turned 90 degrees clockwise in the atlas
  Vec2 offset;
  Size originalSize;
  std::string name;
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

class SpriteFrameCache {
 public:
  explicit SpriteFrameCache(TextureCache& textures) : textures_(textures) {}

  // Loads an atlas description and its texture. Returns false (and logs the
  // file) when the description is missing or malformed.
  bool addSpriteFramesWithFile(const std::string& plist);
  // Same, with a texture that is already loaded.
  bool addSpriteFramesWithFile(const std::string& plist, TexturePtr texture);
  void addSpriteFrame(SpriteFramePtr frame, const std::string& name);
  SpriteFramePtr getSpriteFrame(const std::string& name) const;
  // The frame a picture is made from. A name that is not loaded gives
  // nullptr and one log line for that name however many pictures ask.
  SpriteFramePtr frameForPicture(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& plist);
  // Whether every frame the atlas description gave is still held (the
  // release of unused frames between scenes may have taken some).
  bool holdsFramesOf(const std::string& plist) const;
  void removeUnusedSpriteFrames();
  void removeAll();
  size_t size() const { return frames_.size(); }

  // The texture path that belongs to an atlas description X.plist (X.png).
  static std::string texturePathFor(const std::string& plist);

 private:
  TextureCache& textures_;
  std::unordered_map<std::string, SpriteFramePtr> frames_;
  std::map<std::string, std::vector<std::string>> framesByFile_;
  std::unordered_set<std::string> missingLogged_;
};

}  // namespace orv::engine
