/*
 * Encodes messages as length-prefixed frames and cuts a received byte stream back into them. Feed
 * appends raw bytes to a buffer; the caller then calls Next until it stops answering Frame, since
 * one Feed may complete several.
 */
#include "native/QzNetFrame.h"

namespace orv {
namespace {

void putU32(std::string& out, uint32_t v) {
  const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
  out.append(b, 4);
}

uint32_t getU32(const char* p) {
  // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended into the
  // higher bits.
  auto u = [&](int i) { return static_cast<uint32_t>(static_cast<unsigned char>(p[i])); };
  return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
}

}  // namespace

void AppendQzFrame(std::string& out, int32_t msgID, uint32_t serial, std::string_view body) {
  out.reserve(out.size() + kQzFrameLengthBytes + kQzFrameMinLength + body.size());
  putU32(out, static_cast<uint32_t>(kQzFrameMinLength + body.size()));
  putU32(out, static_cast<uint32_t>(msgID));
  putU32(out, serial);
  out.append(body);
}

void QzFrameDecoder::Feed(const char* data, size_t size) {
  // Once a frame has been rejected, further bytes are dropped until Reset.
  if (failed_ != Status::NeedMore) return;
  // Drop consumed bytes before growing, so the buffer stays near one frame.
  if (pos_ > 0 && (pos_ == buf_.size() || pos_ >= 64 * 1024)) {
    buf_.erase(0, pos_);
    pos_ = 0;
  }
  buf_.append(data, size);
}

QzFrameDecoder::Status QzFrameDecoder::Next(QzFrame& out) {
  if (failed_ != Status::NeedMore) return failed_;
  const size_t avail = buf_.size() - pos_;
  if (avail < kQzFrameLengthBytes) return Status::NeedMore;
  const char* p = buf_.data() + pos_;
  const uint32_t length = getU32(p);
  // Checked before the body is awaited, so a bad length fails on its four bytes alone and the
  // subtraction below cannot go under zero.
  if (length < kQzFrameMinLength || length > maxLength_) {
    rejected_ = length;
    failed_ = length < kQzFrameMinLength ? Status::Malformed : Status::Oversize;
    return failed_;
  }
  // pos_ has not moved, so the next call reads the same length again.
  if (avail < kQzFrameLengthBytes + length) return Status::NeedMore;
  out.msgID = static_cast<int32_t>(getU32(p + 4));
  out.serial = getU32(p + 8);
  out.body.assign(p + kQzFrameLengthBytes + kQzFrameMinLength, length - kQzFrameMinLength);
  pos_ += kQzFrameLengthBytes + length;
  return Status::Frame;
}

// The length cap survives a reset.
void QzFrameDecoder::Reset() {
  buf_.clear();
  pos_ = 0;
  rejected_ = 0;
  failed_ = Status::NeedMore;
}

}  // namespace orv
