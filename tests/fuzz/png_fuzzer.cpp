// Picture files from any bytes, through the decoder every texture load uses
// (pictures in the writable folder come from updates). A picture that
// decodes has a sensible size and exactly its pixels.
#include <string>

#include "FuzzSupport.h"
#include "engine/render/Image.h"

namespace {
constexpr size_t kMaxInput = 1 << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  orv::fuzz::beginInput(size);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto img = orv::engine::decodeImage(bytes);
  if (!img) return 0;
  FUZZ_CHECK(img->width > 0 && img->height > 0);
  FUZZ_CHECK(img->rgba.size() == static_cast<size_t>(img->width) * static_cast<size_t>(img->height) * 4);
  FUZZ_CHECK(img->pixel(img->width - 1, img->height - 1).has_value());
  FUZZ_CHECK(!img->pixel(img->width, 0).has_value());
  return 0;
}
