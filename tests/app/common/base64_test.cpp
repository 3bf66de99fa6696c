#include <gtest/gtest.h>

#include <optional>

#include "app/common/Base64.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

TEST(WmBase64, Rfc4648VectorsInBothAlphabets) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (bool form : {false, true}) {
    for (auto [plain, coded] : vectors) {
      EXPECT_EQ(WmBase64::encode(plain, form), coded) << plain;
      EXPECT_EQ(WmBase64::decode(coded, form), plain) << coded;
    }
  }
}

TEST(WmBase64, ValueSixtyTwoIsPlusOrHashAndEachDecoderTakesOnlyItsOwn) {
  const std::string bytes = "\xFB\xEF\xBE";  // four 6-bit values of 62
  EXPECT_EQ(WmBase64::encode(bytes), "++++");
  EXPECT_EQ(WmBase64::encode(bytes, true), "####");
  EXPECT_EQ(WmBase64::decode("++++"), bytes);
  EXPECT_EQ(WmBase64::decode("####", true), bytes);
  test::LogCapture log;
  EXPECT_EQ(WmBase64::decode("####"), std::nullopt);
  EXPECT_EQ(WmBase64::decode("++++", true), std::nullopt);
  EXPECT_EQ(log.errors().size(), 2u);
  // Value 63 is "/" in both.
  EXPECT_EQ(WmBase64::encode("\xFF\xFF\xFF", true), "////");
  EXPECT_EQ(WmBase64::decode("////", true), "\xFF\xFF\xFF");
}

TEST(WmBase64, MalformedTextGivesNothingAndALogLine) {
  const char* bad[] = {
      "Zm9vY",     // length 5
      "Zg=",       // length 3
      "Zg=a",      // padding before the end
      "=Zm9",      //
      "Zm9v====",  // a whole group of padding
      "Z===",      // three padding symbols
      "Zg==Zg==",  // padding inside the text
      "Zm9v\nYmFy", "Zm 9", "Zm-9", "Zm_9", "Zm9\xFF",
  };
  for (const char* text : bad) {
    test::LogCapture log;
    EXPECT_EQ(WmBase64::decode(text), std::nullopt) << text;
    ASSERT_EQ(log.errors().size(), 1u) << text;
    EXPECT_EQ(log.errors()[0].find("Zm"), std::string::npos) << "the log line must not echo the text";
  }
}

TEST(WmBase64, EveryByteStringSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  for (bool form : {false, true}) {
    for (size_t len = 0; len <= all.size(); ++len) {
      std::string bytes = all.substr(all.size() - len);  // ends in the high bytes, starts anywhere
      std::string coded = WmBase64::encode(bytes, form);
      ASSERT_EQ(coded.size() % 4, 0u);
      ASSERT_EQ(WmBase64::decode(coded, form), bytes) << "length " << len;
    }
  }
}

// A padded last group carries bits below its last byte; an encoder leaves
// them zero, and a text that sets them is refused rather than read as the
// whole-part rule would read it.
TEST(WmBase64, LeftoverBitsOfTheLastGroupMustBeZero) {
  struct Case {
    const char* text;
    std::optional<std::string> bytes;
  } cases[] = {
      {"QQ==", "A"},  {"QR==", std::nullopt}, {"QX==", std::nullopt}, {"Q/==", std::nullopt},
      {"QUI=", "AB"}, {"QUJ=", std::nullopt}, {"QUL=", std::nullopt}, {"QU/=", std::nullopt},
      {"Zm9vQQ==", "fooA"}, {"Zm9vQR==", std::nullopt}, {"////", "\xFF\xFF\xFF"},
      {"/w==", "\xFF"}, {"//8=", "\xFF\xFF"},
  };
  for (bool form : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      test::LogCapture log;
      EXPECT_EQ(WmBase64::decode(c.text, form), c.bytes);
      EXPECT_EQ(log.errors().size(), c.bytes ? 0u : 1u);
    }
  }
}

}  // namespace
}  // namespace orv::app
