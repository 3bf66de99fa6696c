/*
 * Builds textures with pixels, with a decoder to run later, or with a size alone, and numbers them
 * from one shared counter. The first image() call on a deferred texture runs its decoder, which
 * either fills the pixels or turns the texture into a placeholder.
 */
#include "engine/render/Texture.h"

namespace orv::engine {
namespace {
uint64_t gNextTextureId = 1;
}

Texture::Texture(std::string path, Image image)
    : path_(std::move(path)), image_(std::move(image)), width_(image_.width), height_(image_.height),
      id_(gNextTextureId++) {}

std::shared_ptr<Texture> Texture::decodedOnDemand(std::string path, int w, int h, Decoder decode) {
  auto t = std::shared_ptr<Texture>(new Texture());
  t->path_ = std::move(path);
  t->width_ = w;
  t->height_ = h;
  t->decode_ = std::move(decode);
  t->id_ = gNextTextureId++;
  return t;
}

const Image& Texture::image() const {
  if (decode_) {
    // Emptying decode_ before the call makes this a single attempt; whatever the decoder captured
    // is freed with the local.
    Decoder decode = std::move(decode_);
    decode_ = nullptr;
    auto img = decode();
    // The header promised this size; pixels of another are not this picture.
    if (img && img->width == width_ && img->height == height_) image_ = std::move(*img);
    else placeholder_ = true;
  }
  return image_;
}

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
