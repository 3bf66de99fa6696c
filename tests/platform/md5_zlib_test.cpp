/*
 * Covers two helpers: MD5 digests of strings and files, and zlib packing and unpacking of whole
 * strings. The digests are held against fixed vectors first, after which md5Hex serves as the
 * yardstick for md5HexOfFile. The zlib tests make their input with zlibDeflate and then cut, flip
 * or extend it, as zlibInflate must return the exact original or nothing.
 */
#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/Md5.h"
#include "platform/Zlib.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::platform {
namespace {

TEST(Md5, MatchesTheReferenceVectors) {
  // The lengths matter because MD5 works in 64-byte blocks: the 62-character input leaves no room
  // for its padding and length in the first block, and the 80-digit one spans two blocks by
  // itself.
  const std::pair<std::string, std::string> vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "9098b617171e5464c43a69093fed6963"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [input, digest] : vectors) EXPECT_EQ(md5Hex(input), digest) << '"' << input << '"';
}

TEST(Md5, FileDigestEqualsTheDigestOfItsBytes) {
  test::TempDir dir;
  std::string big;
  // As 7 is odd, i * 7 runs through all 256 byte values, including NUL and line ends, so a read
  // that stops at or translates any of them changes the digest.
  for (int i = 0; i < 200000; ++i) big.push_back(static_cast<char>(i * 7));  // spans several read pieces
  ASSERT_TRUE(fs::writeFileAtomic(dir.file("big.bin"), big));
  ASSERT_TRUE(fs::writeFileAtomic(dir.file("empty.bin"), ""));
  EXPECT_EQ(md5HexOfFile(dir.file("big.bin")), md5Hex(big));
  EXPECT_EQ(md5HexOfFile(dir.file("empty.bin")), "d41d8cd98f00b204e9800998ecf8427e");
  // A missing file gives nothing, which keeps it apart from an empty file and its valid digest.
  EXPECT_EQ(md5HexOfFile(dir.file("missing.bin")), std::nullopt);
}

TEST(Md5, DigestsCompareWithoutLetterCase) {
  EXPECT_TRUE(md5Equal("900150983CD24FB0D6963F7D28E17F72", "9098b617171e5464c43a69093fed6963"));
  EXPECT_FALSE(md5Equal("9098b617171e5464c43a69093fed6963", "90d3ec88cd651c2a7c2617215c4a0222"));
  EXPECT_FALSE(md5Equal("", ""));  // a missing digest matches nothing
}

TEST(Zlib, RoundTripsAnyBytes) {
  std::string allBytes;
  for (int i = 0; i < 256; ++i) allBytes.push_back(static_cast<char>(i));
  const std::string inputs[] = {"", "local bLog={\n}\nreturn bLog\n", allBytes, std::string(1 << 20, 'r')};
  for (const auto& in : inputs) {
    auto packed = zlibDeflate(in);
    ASSERT_TRUE(packed) << in.size();
    // Guards the index below; a zlib stream starts with a two-byte header, which raw deflate data
    // lacks.
    ASSERT_GE(packed->size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>((*packed)[0]), 0x78) << "zlib header expected";
    EXPECT_EQ(zlibInflate(*packed), in) << in.size();
  }
}

TEST(Zlib, InflateRefusesBombsAndBrokenStreams) {
  const size_t bombSize = 16u << 20;
  auto bomb = zlibDeflate(std::string(bombSize, '\0'));
  ASSERT_TRUE(bomb);
  ASSERT_LT(bomb->size(), 64u * 1024u);
  auto good = zlibDeflate("a battle log that is long enough to be cut in the middle");
  ASSERT_TRUE(good);

  test::LogCapture log;
  // The output would be 16 MiB against a cap of 1 MiB, although the packed input is under 64 KiB,
  // so the size of the input gives no warning.
  EXPECT_EQ(zlibInflate(*bomb, 1u << 20), std::nullopt);
  EXPECT_TRUE(log.contains("cap"));
  EXPECT_EQ(zlibInflate(*bomb, bombSize).value_or("").size(), bombSize);  // exactly at the cap is fine

  // Dropping only the last byte leaves the packed data whole and shortens the checksum behind it,
  // so a stream must be refused even when all its content could be unpacked.
  const std::string broken[] = {"", "not zlib at all", good->substr(0, good->size() / 2),
                                good->substr(0, good->size() - 1)};
  for (const auto& b : broken) EXPECT_EQ(zlibInflate(b), std::nullopt) << b.size();
  std::string flipped = *good;
  // One flipped bit in the middle either breaks the decoding or yields other bytes that fail the
  // checksum.
  flipped[flipped.size() / 2] ^= 0x20;
  EXPECT_EQ(zlibInflate(flipped), std::nullopt);
}

// A complete stream followed by anything at all is not one stream.
TEST(Zlib, BytesAfterTheEndOfTheStreamAreRefused) {
  auto good = zlibDeflate("a battle log");
  // Even empty input packs into a stream with a header and a checksum, so it can be followed by
  // extra bytes like any other.
  auto empty = zlibDeflate("");
  ASSERT_TRUE(good && empty);
  struct Case {
    const char* name;
    std::string input;
    bool accepted;
  } cases[] = {
      {"the stream alone", *good, true},
      {"an empty stream alone", *empty, true},
      {"one extra zero byte", *good + std::string(1, '\0'), false},
      {"junk", *good + "junk", false},
      {"a second stream", *good + *good, false},
      {"an empty stream, then bytes", *empty + "x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    auto out = zlibInflate(c.input);
    EXPECT_EQ(out.has_value(), c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(log.errors().empty());
    } else {
      // The message is checked so that a refusal for some other reason, such as a broken stream,
      // does not pass for this one.
      EXPECT_TRUE(log.contains("follow the end of the stream"));
    }
  }
  EXPECT_EQ(zlibInflate(*good), "a battle log");
}

}  // namespace
}  // namespace orv::platform
