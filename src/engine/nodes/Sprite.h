#pragma once
// An image on screen: a whole texture or a sprite frame of an atlas. A
// missing image draws as a labelled placeholder of its content size.
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SpriteFrameCache.h"

namespace orv::engine {

class Sprite : public Node {
 public:
  Sprite() = default;
  // Loads the texture through the texture cache.
  static std::shared_ptr<Sprite> create(const std::string& path);
  static std::shared_ptr<Sprite> createWithTexture(TexturePtr tex);
  // A frame of a loaded atlas; a frame that is not loaded draws as a placeholder.
  static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& name);
  static std::shared_ptr<Sprite> createWithSpriteFrame(SpriteFramePtr frame);
  const char* typeName() const override { return "Sprite"; }

  void setTexture(const std::string& path);
  void setTexture(TexturePtr tex);
  void setSpriteFrame(SpriteFramePtr frame);
  void setSpriteFrame(const std::string& name);
  const TexturePtr& getTexture() const { return texture_; }
  const SpriteFramePtr& getSpriteFrame() const { return frame_; }
  // The name shown on a placeholder (the missing file or frame).
  const std::string& getSourceName() const { return sourceName_; }
  bool isPlaceholder() const;

  void setFlippedX(bool f) { flipX_ = f; }
  void setFlippedY(bool f) { flipY_ = f; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }
  void setBlendMode(BlendMode b) { blend_ = b; }
  BlendMode getBlendMode() const { return blend_; }

  // One pixel of the source image at a point of the node's own space; nothing
  // outside the image or for a placeholder.
  std::optional<Color4B> pixelAt(Vec2 local) const;

  void draw(Renderer& r, const DrawState& s) override;

 protected:
  NodePtr makeEmptyCopy() const override { return make<Sprite>(); }
  void copyPropertiesTo(Node& copy) const override;

 private:
  TexturePtr texture_;
  SpriteFramePtr frame_;
  Rect source_;
  std::string sourceName_;
  bool flipX_ = false, flipY_ = false;
  BlendMode blend_ = BlendMode::Alpha;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace orv::engine
