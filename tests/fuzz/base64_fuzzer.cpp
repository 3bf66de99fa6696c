// Base64 in both alphabets. Any bytes survive an encode and a decode; a text
// the decoder accepts is exactly what the encoder writes for its bytes (so
// each text stands for one byte string, and one alphabet's symbols are never
// taken for the other's).
#include <string>

#include "FuzzSupport.h"
#include "app/common/Base64.h"

namespace {
constexpr size_t kMaxInput = 1 << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  orv::fuzz::beginInput(size);
  orv::fuzz::ByteReader in(data, size);
  const bool form = in.u8() & 1;
  const std::string_view rest = in.rest();
  namespace b64 = orv::app::WmBase64;

  const std::string text = b64::encode(rest, form);
  FUZZ_CHECK(text.size() == (rest.size() + 2) / 3 * 4);
  FUZZ_CHECK(b64::decode(text, form) == std::string(rest));

  if (auto bytes = b64::decode(rest, form)) {
    FUZZ_CHECK(bytes->size() <= rest.size() / 4 * 3);
    FUZZ_CHECK(b64::encode(*bytes, form) == rest);
  }
  return 0;
}
