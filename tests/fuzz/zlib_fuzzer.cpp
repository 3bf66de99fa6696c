// zlib inflate on any bytes, and deflate of any bytes. Deflated data inflates
// back to itself; inflated data deflates and inflates back to the same bytes;
// the output cap holds; a stream that inflates is a complete stream and
// nothing else, so one more byte after it is refused.
#include <string>

#include "FuzzSupport.h"
#include "platform/Zlib.h"

namespace {
constexpr size_t kMaxInput = 256 * 1024;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  orv::fuzz::beginInput(size);
  orv::fuzz::ByteReader in(data, size);
  // Small caps reach the cap path with small inputs.
  const uint8_t choice = in.u8();
  const size_t cap = size_t{1} << (choice % 24);
  const int level = choice / 24 % 11 - 1;  // zlib's -1 (default) to 9
  const std::string_view rest = in.rest();
  using orv::platform::zlibDeflate;
  using orv::platform::zlibInflate;

  auto packed = zlibDeflate(rest, level);
  FUZZ_CHECK(packed.has_value());
  FUZZ_CHECK(zlibInflate(*packed, rest.size()) == std::string(rest));
  if (!rest.empty()) FUZZ_CHECK(!zlibInflate(*packed, rest.size() - 1));

  auto out = zlibInflate(rest, cap);
  if (!out) return 0;
  FUZZ_CHECK(out->size() <= cap);
  std::string longer(rest);
  longer += '\0';
  FUZZ_CHECK(!zlibInflate(longer, cap));
  auto again = zlibDeflate(*out);
  FUZZ_CHECK(again && zlibInflate(*again, out->size()) == *out);
  return 0;
}
