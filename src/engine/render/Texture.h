#pragma once
// A texture: decoded pixels kept in memory (the drawing backends upload them
// on first use, and shader effects and pixel reads work from them). A texture
// whose file was missing is a placeholder: it has a size but no pixels and
// draws as a labelled box.
//
// A texture may be decoded on demand: its size is known from the file's
// header and its pixels are decoded when first asked for (a renderer
// uploading it, a hit test reading a pixel), so that a director that draws
// nothing never decodes the pictures it shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace orv::engine {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  static constexpr int kPlaceholderSize = 64;

  Texture(std::string path, Image image);
  static std::shared_ptr<Texture> placeholder(std::string path, int w = kPlaceholderSize, int h = kPlaceholderSize);
  // Pixels that `decode` makes when first asked for; a decode that fails
  // leaves a placeholder of the same size.
  using Decoder = std::function<std::optional<Image>()>;
  static std::shared_ptr<Texture> decodedOnDemand(std::string path, int w, int h, Decoder decode);

  const std::string& path() const { return path_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  bool isPlaceholder() const { return placeholder_; }
  // Decodes a texture decoded on demand first.
  const Image& image() const;
  // Whether its pixels are in memory (a placeholder has none to decode).
  bool isDecoded() const { return !decode_; }
  // Unique for the life of the process; backends key their uploads by it.
  uint64_t id() const { return id_; }

 private:
  Texture() = default;
  std::string path_;
  // Decoding on demand fills the pixels, or makes a placeholder, once.
  mutable Image image_;
  mutable Decoder decode_;
  int width_ = 0, height_ = 0;
  mutable bool placeholder_ = false;
  uint64_t id_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace orv::engine
