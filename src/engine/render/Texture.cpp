#include "engine/render/Texture.h"

namespace orv::engine {
namespace {
uint64_t gNextTextureId = 1;
}

Texture::Texture(std::string path, Image image)
    : path_(std::move(path)), image_(std::move(image)), width_(image_.width), height_(image_.height),
      id_(gNextTextureId++) {}

std::shared_ptr<Texture> Texture::placeholder(std::string path, int w, int h) {
  auto t = std::shared_ptr<Texture>(new Texture());
  t->path_ = std::move(path);
  t->width_ = w;
  t->height_ = h;
  t->placeholder_ = true;
  t->id_ = gNextTextureId++;
  return t;
}

}  // namespace orv::engine
