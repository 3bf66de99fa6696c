/*
 * Turns messages into length-prefixed frames and cuts a byte stream back into them. The writer
 * appends header and body to a string; the reader gathers input through feed and hands out one
 * frame per next call, so callers repeat next until it stops returning Frame. A read offset marks
 * what is consumed, which spares moving bytes after each frame.
 */
#include "world/FrameCodec.h"

namespace orv::devserver::world {
namespace {

void put32(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>((v >> 24) & 0xffu));
  out.push_back(static_cast<char>((v >> 16) & 0xffu));
  out.push_back(static_cast<char>((v >> 8) & 0xffu));
  out.push_back(static_cast<char>(v & 0xffu));
}

uint32_t get32(const char* p) {
  uint32_t v = 0;
  // The unsigned cast keeps a byte such as 0xFF from sign-extending over the higher bytes already
  // gathered.
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

}  // namespace

void appendFrame(std::string& out, int32_t msgId, uint32_t serial, std::string_view body) {
  put32(out, static_cast<uint32_t>(kFrameHeaderAfterLength + body.size()));
  put32(out, static_cast<uint32_t>(msgId));
  put32(out, serial);
  out.append(body);
}

std::string encodeFrame(int32_t msgId, uint32_t serial, std::string_view body) {
  std::string out;
  out.reserve(12 + body.size());
  appendFrame(out, msgId, serial, body);
  return out;
}

void FrameReader::feed(const char* data, std::size_t size) {
  // NeedMore in failed_ means no failure so far.
  if (failed_ != Result::NeedMore) return;
  if (pos_ == buf_.size()) {
    buf_.clear();
    // A large frame read leaves no large buffer behind on a session that goes on.
    if (buf_.capacity() > 16 * 1024) std::string().swap(buf_);
    pos_ = 0;
  } else if (pos_ >= 64 * 1024) {
    // Erasing shifts the unread tail to the front, so it waits until 64 KiB are consumed.
    buf_.erase(0, pos_);
    pos_ = 0;
  }
  buf_.append(data, size);
}

FrameReader::Result FrameReader::next(WireFrame& out) {
  if (failed_ != Result::NeedMore) return failed_;
  const std::size_t avail = buf_.size() - pos_;
  if (avail < 4) return Result::NeedMore;
  const char* p = buf_.data() + pos_;
  const uint32_t length = get32(p);
  if (length < kFrameHeaderAfterLength || length > maxLength_) {
    rejected_ = length;
    failed_ = length < kFrameHeaderAfterLength ? Result::TooShort : Result::TooLong;
    buf_.clear();
    buf_.shrink_to_fit();
    pos_ = 0;
    return failed_;
  }
  // Nothing is consumed here, so the same header is read again after more input.
  if (avail < 4 + static_cast<std::size_t>(length)) return Result::NeedMore;
  out.msgId = static_cast<int32_t>(get32(p + 4));
  out.serial = get32(p + 8);
  out.body.assign(p + 12, length - kFrameHeaderAfterLength);
  // A 5-byte body has length 13 and advances pos_ by 17.
  pos_ += 4 + static_cast<std::size_t>(length);
  return Result::Frame;
}

}  // namespace orv::devserver::world
