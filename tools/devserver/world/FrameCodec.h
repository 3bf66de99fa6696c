#pragma once
// The game session's framing as the world writes and reads it, kept apart
// from the client's own code so that a fault in one cannot hide in the other:
//
//   length  u32 big-endian: the bytes that follow (8 + body), 8 .. the cap
//   msgID   i32 big-endian
//   serial  u32 big-endian: the sender's running number
//   body    JSON text (empty for the exit message)
//
// The reader judges a frame by its length field before it keeps any of its
// body, so a peer announcing gigabytes costs four bytes of memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv::devserver::world {

inline constexpr uint32_t kFrameHeaderAfterLength = 8;

struct WireFrame {
  int32_t msgId = 0;
  uint32_t serial = 0;
  std::string body;
};

// Appends one frame; the caller keeps the body within the cap.
void appendFrame(std::string& out, int32_t msgId, uint32_t serial, std::string_view body);
std::string encodeFrame(int32_t msgId, uint32_t serial, std::string_view body);

class FrameReader {
 public:
  enum class Result { NeedMore, Frame, TooLong, TooShort };

  explicit FrameReader(uint32_t maxLength) : maxLength_(maxLength) {}

  // Takes bytes as they came (any split, any number of frames at once).
  // Refused once the reader has failed.
  void feed(const char* data, std::size_t size);
  // The next whole frame. TooLong and TooShort stick: nothing after a bad
  // length can be trusted to start a frame.
  Result next(WireFrame& out);
  // The length field that failed the reader.
  uint32_t rejectedLength() const { return rejected_; }
  // Bytes held and not yet handed out.
  std::size_t buffered() const { return buf_.size() - pos_; }

 private:
  std::string buf_;
  std::size_t pos_ = 0;
  uint32_t maxLength_;
  uint32_t rejected_ = 0;
  Result failed_ = Result::NeedMore;
};

}  // namespace orv::devserver::world
