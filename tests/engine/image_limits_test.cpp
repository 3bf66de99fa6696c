/*
 * Checks that pictures are judged by their headers before any pixel is decoded, and that the size
 * bounds hold on both sides. Small builders assemble PNG and JPEG bytes that claim any size,
 * however little data follows, while two real encoders supply files that must decode. The tests
 * climb in layers: the header reader alone, the bounds alone, decodeImage with both, and last a
 * sprite whose file is refused. Log captures tell a refusal by size from a failure for some other
 * reason.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "engine/backend/sdl/SdlLibrary.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/ImageHeader.h"
#include "engine/resources/TextureCache.h"
#include "platform/FileSystem.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::engine {
namespace {

// PNG stores its numbers with the high byte first: 30000 is 0x7530 and becomes 00 00 75 30.
std::string be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The length counts the data alone, while the CRC covers type and data together. An empty chunk
// such as IEND is therefore 12 bytes: length, type and CRC, 4 each.
std::string pngChunk(const std::string& type, const std::string& data) {
  std::string body = type + data;
  uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
  return be32(static_cast<uint32_t>(data.size())) + body + be32(crc);
}

// A well-formed PNG (RGBA, 8 bits) whose header claims w x h, with `idat`
// as its compressed data.
std::string craftedPng(uint32_t w, uint32_t h, const std::string& idat = "") {
  // The explicit length of 5 keeps the zero bytes, which would otherwise end the literal. With the
  // two sizes the header data comes to the 13 bytes IHDR must have.
  std::string ihdr = be32(w) + be32(h) + std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", idat) +
         pngChunk("IEND", "");
}

// Zlib data of `n` zero bytes: a picture of one colour, as small as a bomb.
std::string zeros(size_t n) {
  std::string raw(n, '\0');
  // compressBound gives room for the worst case; compress2 then stores the real length in `size`,
  // and the string is cut to it.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 9);
  out.resize(size);
  return out;
}

// High byte first, as JPEG wants: 640 is 0x0280 and becomes 02 80. Only the low 16 bits are kept,
// so 65535 is the largest size that survives.
std::string u16(uint32_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

// A JPEG start: SOI, an APP0 segment, then a start of frame `sof` claiming w x h.
std::string craftedJpeg(uint32_t w, uint32_t h, uint8_t sof = 0xC0) {
  // A segment's length includes its own two bytes: 2 + 14 = 16.
  std::string app0 = std::string("\xFF\xE0", 2) + u16(16) + std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
  // The length 17 is 2 for itself, 1 for the sample precision, 2 each for height and width, and 10
  // for the three components. Height comes before width in a JPEG frame.
  std::string frame = std::string("\xFF", 1) + static_cast<char>(sof) + u16(17) + "\x08" + u16(h) + u16(w) +
                      std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  return std::string("\xFF\xD8", 2) + app0 + std::string("\xFF\xFF", 2) /* fill */ + frame +
         std::string("\xFF\xD9", 2);
}

std::string realJpeg(int w, int h) {
  ensureSdlLibraries();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
  std::string buf(1 << 20, '\0');
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
  // The 0 leaves the stream open, so that its position, which is the number of bytes written, can
  // be read before it is closed.
  IMG_SaveJPG_RW(s, rw, 0, 90);
  buf.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return buf;
}

std::string realPng(int w, int h) {
  test::TempDir dir;
  EXPECT_TRUE(writePng(Image(w, h, {10, 20, 30, 255}), dir.file("p.png")));
  // A failed read gives an empty string, which then fails the decoding test that uses it.
  return fs::readFile(dir.file("p.png")).value_or("");
}

TEST(ImageLimitsTest, HeadersAreReadWithoutDecoding) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<ImageHeader> want;
  };
  std::string notIhdrFirst = craftedPng(10, 10);
  // The first chunk's type sits at offset 12, after the 8-byte signature and the 4-byte length.
  notIhdrFirst.replace(12, 4, "gAMA");
  // The PNGs here have empty image data, so a reader that tried to decode them would fail. A PNG
  // side is limited to 31 bits, hence 0x7fffffff passes and 0x80000000 does not. Cutting at 20
  // bytes (8 + 4 + 4 + 4) keeps the width but loses the height. A JPEG scan before any frame ends
  // the search, even though a valid frame follows it.
  const Case cases[] = {
      {"PNG", craftedPng(30000, 30000), ImageHeader{ImageFormat::Png, 30000, 30000}},
      {"PNG at the largest size the format has", craftedPng(0x7fffffff, 1),
       ImageHeader{ImageFormat::Png, 0x7fffffff, 1}},
      {"PNG beyond the format's range", craftedPng(0x80000000u, 1), std::nullopt},
      {"PNG of width 0", craftedPng(0, 10), std::nullopt},
      {"PNG whose first chunk is not IHDR", notIhdrFirst, std::nullopt},
      {"PNG cut inside its header", craftedPng(10, 10).substr(0, 20), std::nullopt},
      {"baseline JPEG after an APP0 segment and fill bytes", craftedJpeg(640, 480),
       ImageHeader{ImageFormat::Jpeg, 640, 480}},
      {"progressive JPEG", craftedJpeg(65535, 65535, 0xC2), ImageHeader{ImageFormat::Jpeg, 65535, 65535}},
      {"JPEG whose height comes later", craftedJpeg(640, 0), std::nullopt},
      {"JPEG with scan data before any frame",
       std::string("\xFF\xD8\xFF\xDA\x00\x02", 6) + craftedJpeg(10, 10).substr(2), std::nullopt},
      {"JPEG segment longer than the file", std::string("\xFF\xD8\xFF\xE0\xFF\xFF", 6), std::nullopt},
      {"JPEG cut after its start", std::string("\xFF\xD8", 2), std::nullopt},
      {"GIF", std::string("GIF89a\x10\x00\x10\x00\x00\x00\x00", 13), std::nullopt},
      {"BMP", std::string("BM") + std::string(60, '\x01'), std::nullopt},
      {"text", "not a picture at all", std::nullopt},
      {"nothing", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = readImageHeader(c.bytes);
    // Has to stop the test on a mismatch, as both optionals are dereferenced below.
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (!got) continue;
    EXPECT_EQ(got->format, c.want->format);
    EXPECT_EQ(got->width, c.want->width);
    EXPECT_EQ(got->height, c.want->height);
  }
}

TEST(ImageLimitsTest, LimitsHoldOnEitherSideOfTheBounds) {
  struct Case {
    int64_t w, h;
    bool within;
  };
  // Two bounds act together: a side of at most 4096 and at most 4096 * 2048 = 8388608 pixels. 2896
  // squared is 8386816 and fits; 2897 squared is 8392609 and does not, though both sides are short
  // enough.
  const Case cases[] = {
      {4096, 1, true},     {4097, 1, false},    {1, 4096, true},     {1, 4097, false},
      {4096, 2048, true},  {4096, 2049, false}, {2048, 4096, true},  {2049, 4096, false},
      {2896, 2896, true},  {2897, 2897, false}, {30000, 30000, false}, {1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_EQ(withinImageLimits({ImageFormat::Png, c.w, c.h}), c.within);
  }
}

TEST(ImageLimitsTest, OversizedPicturesAreRefusedBeforeDecodingWithOneLine) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* said;
  };
  // The bomb of the field report: a small file whose picture would take
  // gigabytes once decoded.
  const Case cases[] = {
      {"a PNG claiming 30000 x 30000", craftedPng(30000, 30000, zeros(4 << 20)), "30000 x 30000"},
      {"a PNG one pixel too wide", craftedPng(4097, 1, zeros(4097 * 4 + 1)), "4097 x 1"},
      {"a PNG one row over the pixel count", craftedPng(4096, 2049), "4096 x 2049"},
      {"a JPEG claiming 30000 x 30000", craftedJpeg(30000, 30000), "30000 x 30000"},
      {"a GIF", std::string("GIF89a\x10\x00\x10\x00\x00\x00\x00", 13), "not a PNG or JPEG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    EXPECT_FALSE(decodeImage(c.bytes));
    // Exactly one line: an attempt to decode that failed and logged as well would add a second.
    ASSERT_EQ(log.errors().size(), 1u);
    // Some of these files hold no usable image data and could not decode anyway, so it is the text
    // that shows the header was the reason.
    EXPECT_NE(log.errors()[0].find(c.said), std::string::npos) << log.errors()[0];
  }
}

TEST(ImageLimitsTest, PicturesUpToTheBoundsDecode) {
  struct Case {
    const char* name;
    std::string bytes;
    int w, h;
  };
  const Case cases[] = {
      {"a PNG as wide as allowed", realPng(4096, 1), 4096, 1},
      {"a PNG as high as allowed", realPng(1, 4096), 1, 4096},
      {"a JPEG", realJpeg(33, 17), 33, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    auto img = decodeImage(c.bytes);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, c.w);
    EXPECT_EQ(img->height, c.h);
    EXPECT_TRUE(log.errors().empty());
  }
}

class ImageLimitsOnScreen : public test::EngineFixture {};

TEST_F(ImageLimitsOnScreen, AnOversizedUpdateDrawsAsAPlaceholder) {
  // Updates land in the writable folder, which is searched before the package.
  test::ScopedWritableDir files;
  // This file takes precedence over the package's picture at the same path.
  files.write("res/maincity/bg.png", craftedPng(30000, 30000, zeros(1 << 20)));
  test::LogCapture log;
  auto bg = Sprite::create("res/maincity/bg.png");
  EXPECT_TRUE(bg->isPlaceholder());
  EXPECT_TRUE(log.contains("30000 x 30000"));
  scene->addChild(bg);
  frame();
  // The refused file is remembered as missing, just as an absent one would be.
  EXPECT_TRUE(director->textureCache().isMissing("res/maincity/bg.png"));
}

}  // namespace
}  // namespace orv::engine
