#pragma once
// A texture: decoded pixels kept in memory (the drawing backends upload them
// on first use, and shader effects and pixel reads work from them). A texture
// whose file was missing is a placeholder: it has a size but no pixels and
// draws as a labelled box.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace orv::engine {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  static constexpr int kPlaceholderSize = 64;

  Texture(std::string path, Image image);
  static std::shared_ptr<Texture> placeholder(std::string path, int w = kPlaceholderSize, int h = kPlaceholderSize);

  const std::string& path() const { return path_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  bool isPlaceholder() const { return placeholder_; }
  const Image& image() const { return image_; }
  // Unique for the life of the process; backends key their uploads by it.
  uint64_t id() const { return id_; }

 private:
  Texture() = default;
  std::string path_;
  Image image_;
  int width_ = 0, height_ = 0;
  bool placeholder_ = false;
  uint64_t id_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace orv::engine
