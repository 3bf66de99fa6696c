// The game-server frame decoder on any byte stream. The stream is decoded
// once in one piece and once cut into pieces of varying size; both must give
// the same frames and end the same way, and the frames, encoded again, must
// give back the bytes they were read from.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "native/QzNetConfig.h"
#include "native/QzNetFrame.h"

namespace {

using orv::QzFrame;
using orv::QzFrameDecoder;
using Status = QzFrameDecoder::Status;

struct Outcome {
  std::vector<QzFrame> frames;
  Status end = Status::NeedMore;
  uint32_t rejected = 0;
};

// Feeds the stream in pieces whose sizes come from `pieces` (0 = all at once).
Outcome decode(std::string_view stream, uint32_t cap, uint8_t pieces) {
  QzFrameDecoder dec(cap);
  Outcome out;
  uint32_t step = pieces;
  size_t at = 0;
  do {
    size_t n = stream.size() - at;
    if (pieces != 0) {
      step = step * 1103515245u + 12345u;
      n = std::min<size_t>(n, 1 + (step >> 16) % 37);
    }
    dec.Feed(stream.data() + at, n);
    at += n;
    QzFrame f;
    Status st;
    while ((st = dec.Next(f)) == Status::Frame) out.frames.push_back(f);
    out.end = st;
  } while (at < stream.size() && out.end == Status::NeedMore);
  out.rejected = dec.RejectedLength();
  // A failed decoder keeps failing until it is reset, and then decodes again.
  if (out.end != Status::NeedMore) {
    QzFrame f;
    FUZZ_CHECK(dec.Next(f) == out.end);
    dec.Reset();
    std::string ok;
    orv::AppendQzFrame(ok, 7, 1, "");  // fits every cap
    dec.Feed(ok.data(), ok.size());
    FUZZ_CHECK(dec.Next(f) == Status::Frame && f.msgID == 7 && f.body.empty());
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::fuzz::beginInput(size);
  orv::fuzz::ByteReader in(data, size);
  static const uint32_t kCaps[] = {orv::kQzFrameMinLength, 64, 4096, orv::QzNetConfig{}.maxFrameBytes};
  const uint32_t cap = kCaps[in.u8() % 4];
  const uint8_t pieces = in.u8();
  const std::string_view stream = in.rest();

  const Outcome whole = decode(stream, cap, 0);
  const Outcome cut = decode(stream, cap, pieces == 0 ? 1 : pieces);
  FUZZ_CHECK(whole.end == cut.end);
  FUZZ_CHECK(whole.rejected == cut.rejected);
  FUZZ_CHECK(whole.frames.size() == cut.frames.size());

  std::string again;
  for (size_t i = 0; i < whole.frames.size(); ++i) {
    const QzFrame& a = whole.frames[i];
    const QzFrame& b = cut.frames[i];
    FUZZ_CHECK(a.msgID == b.msgID && a.serial == b.serial && a.body == b.body);
    FUZZ_CHECK(orv::kQzFrameMinLength + a.body.size() <= cap);
    orv::AppendQzFrame(again, a.msgID, a.serial, a.body);
  }
  FUZZ_CHECK(stream.substr(0, again.size()) == again);
  // What is left is an incomplete frame, or the frame that was refused.
  const std::string_view left = stream.substr(again.size());
  if (whole.end == Status::NeedMore) {
    if (left.size() >= orv::kQzFrameLengthBytes) {
      const auto* p = reinterpret_cast<const unsigned char*>(left.data());
      const uint32_t length = uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
      FUZZ_CHECK(length >= orv::kQzFrameMinLength && length <= cap);
      FUZZ_CHECK(left.size() < orv::kQzFrameLengthBytes + length);
    }
  } else {
    FUZZ_CHECK(whole.end == (whole.rejected < orv::kQzFrameMinLength ? Status::Malformed : Status::Oversize));
  }
  return 0;
}
