/*
 * Checks the wire format of net frames in both directions: AppendQzFrame writes them, and
 * QzFrameDecoder is fed bytes in pieces and drained with Next until it asks for more. A length
 * outside the limits puts the decoder into a failed state that lasts until Reset.
 */
#include <gtest/gtest.h>

#include "native/QzNetFrame.h"
#include "support/ScriptedTcpPeer.h"

namespace orv {
namespace {

using Status = QzFrameDecoder::Status;

// Covers an empty body, a negative id, the highest serial, non-ASCII bytes and a body that makes
// the length field equal the cap.
std::vector<QzFrame> sampleFrames(uint32_t cap) {
  return {{1001, 1, "{\"Ext\":0}"},
          {1008, 2, ""},
          {-1, 0xffffffffu, "\xe4\xb8\xad\xe6\x96\x87"},
          {42, 3, std::string(cap - kQzFrameMinLength, 'x')}};  // exactly at the cap
}

TEST(QzNetFrame, EncodesTheDocumentedLayout) {
  std::string out;
  AppendQzFrame(out, 1007, 5, "ab");
  EXPECT_EQ(out, test::encodePeerFrame(1007, 5, "ab"));
  // The big-endian length 10 counts id, serial and body but not its own 4 bytes. The explicit 14
  // keeps the embedded zeros, and the split literal stops \x05 from absorbing "ab" as hex digits.
  EXPECT_EQ(out, std::string("\0\0\0\x0a\0\0\x03\xef\0\0\0\x05" "ab", 14));
}

TEST(QzNetFrame, DecodesAnyCutOfTheStream) {
  const uint32_t cap = 300;
  const auto frames = sampleFrames(cap);
  std::string stream;
  for (auto& f : frames) AppendQzFrame(stream, f.msgID, f.serial, f.body);

  // Sizes 1 and 3 cut inside headers, while the whole stream at once must yield several frames
  // from one Feed.
  for (size_t chunk : {stream.size(), size_t{1}, size_t{3}, size_t{13}, size_t{64}}) {
    SCOPED_TRACE(chunk);
    QzFrameDecoder dec(cap);
    std::vector<QzFrame> got;
    for (size_t at = 0; at < stream.size(); at += chunk) {
      dec.Feed(stream.data() + at, std::min(chunk, stream.size() - at));
      QzFrame f;
      Status st;
      while ((st = dec.Next(f)) == Status::Frame) got.push_back(f);
      ASSERT_EQ(st, Status::NeedMore);
    }
    ASSERT_EQ(got.size(), frames.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].msgID, frames[i].msgID);
      EXPECT_EQ(got[i].serial, frames[i].serial);
      EXPECT_EQ(got[i].body, frames[i].body);
    }
  }
}

TEST(QzNetFrame, RejectsLengthsOutsideTheLimitsUntilReset) {
  struct Case {
    uint32_t length;
    // With a cap of 300, 301 is the first oversize length; 7 is one short of the 8 bytes of id and
    // serial.
    Status expected;
  } cases[] = {{0, Status::Malformed}, {7, Status::Malformed}, {301, Status::Oversize}, {0xffffffffu, Status::Oversize}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    QzFrameDecoder dec(300);
    std::string bytes = test::encodePeerFrame(5, 1, "ok") + test::peerFrameHeader(c.length, 6, 2);
    dec.Feed(bytes.data(), bytes.size());
    QzFrame f;
    ASSERT_EQ(dec.Next(f), Status::Frame);
    EXPECT_EQ(dec.Next(f), c.expected);
    EXPECT_EQ(dec.RejectedLength(), c.length);
    std::string good = test::encodePeerFrame(7, 3, "");
    dec.Feed(good.data(), good.size());
    EXPECT_EQ(dec.Next(f), c.expected);  // no resynchronising inside a broken stream
    dec.Reset();
    dec.Feed(good.data(), good.size());
    EXPECT_EQ(dec.Next(f), Status::Frame);
    EXPECT_EQ(f.msgID, 7);
  }
}

}  // namespace
}  // namespace orv
