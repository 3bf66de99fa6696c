#pragma once
// Wire format of the game-server session, one frame per message:
//
//   offset  size  field
//   0       4     length  unsigned, big-endian: the number of bytes that follow
//                         (8 + body size); at least 8, at most the frame cap
//   4       4     msgID   signed, big-endian: the message id
//   8       4     serial  unsigned, big-endian: the sender's running message
//                         number: 1 for the first message a session object
//                         sends (and after its Reset), then counting on
//                         across reconnects, so a request resent on a new
//                         connection never repeats a serial the server saw;
//                         after 2^32 - 1 it wraps to 1 (0 is never sent)
//   12      n     body    UTF-8 JSON text (may be empty)
//
// A length below 8 or above the cap cannot be resynchronised from, so the
// receiver treats it as fatal for the connection.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

inline constexpr size_t kQzFrameLengthBytes = 4;
inline constexpr uint32_t kQzFrameMinLength = 8;  // msgID + serial

struct QzFrame {
  int32_t msgID = 0;
  uint32_t serial = 0;
  std::string body;
};

// Appends one encoded frame to `out`.
void AppendQzFrame(std::string& out, int32_t msgID, uint32_t serial, std::string_view body);

// Cuts a byte stream into frames. Bytes may arrive in any pieces: a frame split
// over many reads, or many frames in one.
class QzFrameDecoder {
 public:
  enum class Status { NeedMore, Frame, Oversize, Malformed };

  explicit QzFrameDecoder(uint32_t maxLength) : maxLength_(maxLength) {}

  void Feed(const char* data, size_t size);
  // Takes the next complete frame into `out`. After Oversize or Malformed the
  // decoder stays failed (and keeps answering the same) until Reset().
  Status Next(QzFrame& out);
  // The length field of the rejected frame.
  uint32_t RejectedLength() const { return rejected_; }
  void Reset();
  void SetMaxLength(uint32_t maxLength) { maxLength_ = maxLength; }

 private:
  std::string buf_;
  size_t pos_ = 0;  // start of the unread bytes in buf_
  uint32_t maxLength_;
  uint32_t rejected_ = 0;
  Status failed_ = Status::NeedMore;
};

}  // namespace orv
