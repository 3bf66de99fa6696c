// The JSON reader against nlohmann's own strict parser, which it replaces
// for speed: the two must accept the same texts and give the same values,
// number kinds included.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/JsonParser.h"
#include "support/JsonIdentical.h"

namespace orv {
namespace {

using nlohmann::json;

// The nesting bound for every parseJsonText call here. The texts compared with the reference stay
// far below it, so a text the reference refuses must come back as Invalid, not TooDeep.
constexpr size_t kDepth = 1000;

// With exceptions switched off, json::parse returns a discarded value for a bad text, and that
// decides which outcome is expected of parseJsonText. A failing ASSERT_TRUE leaves just this
// helper, before the empty value is dereferenced, and the caller goes on with its next text.
// Messages show at most 80 bytes of the input.
void expectSameAsReference(const std::string& text) {
  const json reference = json::parse(text, nullptr, false);
  const JsonParseResult ours = parseJsonText(text, kDepth);
  if (reference.is_discarded()) {
    EXPECT_FALSE(ours.value.has_value()) << "accepted: " << text.substr(0, 80);
    EXPECT_EQ(ours.fault, JsonParseFault::Invalid) << text.substr(0, 80);
    return;
  }
  ASSERT_TRUE(ours.value.has_value()) << "refused: " << text.substr(0, 80);
  EXPECT_EQ(ours.fault, JsonParseFault::None);
  EXPECT_TRUE(test::jsonIdentical(*ours.value, reference)) << text.substr(0, 80) << " gave " << ours.value->dump();
}

TEST(JsonParser, AgreesWithTheReferenceOnEdgeTexts) {
  // No outcomes are listed, since the reference decides each one. The 400 nines overflow a double,
  // whereas 400 digits after the point only add precision. The \x7f literal is split in two
  // because the b after it is a hex digit and would be read as part of the escape.
  const std::vector<std::string> texts = {
      // numbers: kinds, limits and the forms the grammar refuses
      "0", "-0", "-0.0", "5", "-5", "9223372036854775807", "9223372036854775808", "-9223372036854775808",
      "-9223372036854775809", "18446744073709551615", "18446744073709551616", "1e308", "1.7976931348623157e308",
      "1e309", "-1e309", "1e-400", "4.9e-324", "2.2250738585072011e-308", "1E5", "1e+5", "0.1", "123.456e-7",
      "01", "-", "+1", ".5", "1.", "1e", "1e+", "--1", "0x10", "1.5.5", "NaN", "Infinity", "-Infinity",
      std::string(400, '9'), "0." + std::string(400, '1'),
      // literals and structure
      "true", "false", "null", "tru", "nul", "True", "[]", "{}", "[ ]", "{ }", " \t\r\n[1] \n", "[1,]", "[,1]",
      "{\"a\":1,}", "{,}", "{\"a\" 1}", "{\"a\":}", "{1:2}", "[1 2]", "[1]]", "[[1]", "{\"a\":1}x", "", " ",
      "{\"a\":1,\"a\":2}", "{\"b\":[1,{\"c\":null}],\"a\":{}}", "[\"\",\"\"]",
      // strings, escapes and UTF-8
      "\"abc\"", "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\\u0000\"", "\"\\u00e9\\u4e2d\"", "\"\\uD83D\\uDE00\"",
      "\"\\uD83D\"", "\"\\uDE00\"", "\"\\uD83Dx\"", "\"\\uD83D\\u0041\"", "\"\\u12\"", "\"\\u12G4\"", "\"\\x\"",
      "\"\\'\"", "\"a\nb\"", "\"a\tb\"", std::string("\"a\x7f" "b\""), "\"unterminated", "\"\xe4\xb8\xad\"",
      "\"\xc3\xa9\"", "\"\xf0\x9f\x98\x80\"", "\"\xc0\xaf\"", "\"\xc1\xbf\"", "\"\xe0\x80\xaf\"",
      "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xf5\x80\x80\x80\"", "\"\xff\"", "\"\x80\"", "\"\xe4\xb8\"",
      "\"\xf0\x9f\x98\"",
      // byte-order marks
      "\xEF\xBB\xBF{}", "\xEF\xBB{}", "\xEF\xBB\xBF", " \xEF\xBB\xBF{}",
  };
  for (const auto& t : texts) expectSameAsReference(t);
}

TEST(JsonParser, ANulByteDoesNotEndTheText) {
  // nlohmann stops at the NUL and gives 5; whatever follows a value is refused.
  EXPECT_EQ(parseJsonText(std::string("5 \0junk", 8), kDepth).fault, JsonParseFault::Invalid);
  // The explicit length of 3 keeps the NUL in the text; built from the pointer alone, the string
  // would end before it.
  EXPECT_EQ(parseJsonText(std::string("{}\0", 3), kDepth).fault, JsonParseFault::Invalid);
  // Written as an escape, the NUL is legal: these ten bytes of text decode to the three bytes a,
  // NUL, b.
  EXPECT_EQ(*parseJsonText(std::string("\"a\\u0000b\"", 10), kDepth).value, std::string("a\0b", 3));
}

// The unclosed run of brackets must report TooDeep although it is also malformed, which shows that
// the bound acts on the way down and not after the whole text has been read.
TEST(JsonParser, NestingIsBoundedWhileReading) {
  auto nested = [](size_t n) { return std::string(n, '[') + std::string(n, ']'); };
  EXPECT_TRUE(parseJsonText(nested(kDepth), kDepth).value.has_value());
  EXPECT_EQ(parseJsonText(nested(kDepth + 1), kDepth).fault, JsonParseFault::TooDeep);
  // Far deeper than any stack allows, and never closed: refused at the bound.
  EXPECT_EQ(parseJsonText(std::string(1'000'000, '['), kDepth).fault, JsonParseFault::TooDeep);
  EXPECT_EQ(parseJsonText(std::string(200'000, '{'), kDepth).fault, JsonParseFault::Invalid)
      << "an object needs a key before it can nest";
  std::string objects;
  // The loop runs to kDepth inclusive and so opens 1001 objects. The text is otherwise well
  // formed, leaving depth as its one fault.
  for (size_t i = 0; i <= kDepth; ++i) objects += "{\"a\":";
  EXPECT_EQ(parseJsonText(objects + "1" + std::string(kDepth + 1, '}'), kDepth).fault, JsonParseFault::TooDeep);
}

// Random documents, written compact and pretty, then cut and flipped: the
// reader and the reference must agree on every one.
class DocumentMaker {
 public:
  explicit DocumentMaker(uint32_t seed) : rng_(seed) {}

  json make(int depth) {
    // Cases 0 to 4 are scalars, 5 is an array and 6 an object. From depth 5 on only scalars can be
    // drawn, which ends the recursion with at most five containers inside each other.
    switch (pick(depth > 4 ? 5 : 7)) {
      case 0: return nullptr;
      case 1: return pick(2) == 0;
      case 2: return static_cast<int64_t>(rng_()) - (int64_t{1} << 31) * pick(3);
      // Scaling by a power of two from -20 to 19 yields fractions as well as large values: a draw
      // of 2000000003 with a pick of 19 gives 3 * 2^-1 = 1.5.
      case 3: return std::ldexp(static_cast<double>(rng_()) - 2e9, static_cast<int>(pick(40)) - 20);
      case 4: return text();
      case 5: {
        json a = json::array();
        for (unsigned i = pick(5); i > 0; --i) a.push_back(make(depth + 1));
        return a;
      }
      default: {
        json o = json::object();
        // text() may repeat a key or return an empty one; a repeat overwrites, so the object can
        // end up with fewer members than drawn.
        for (unsigned i = pick(5); i > 0; --i) o[text()] = make(depth + 1);
        return o;
      }
    }
  }

  // Damages one spot of the copy: cuts the end off, overwrites a byte or inserts one. The result
  // may still be valid JSON, which is fine because the reference judges it. An empty text has no
  // byte to pick and comes back unchanged.
  std::string mutate(std::string s) {
    if (s.empty()) return s;
    static const char kBytes[] = "{}[],:\"\\ -0123456789.eEtfnu\x01\x7f\xc3\xa9\xed\xff";
    switch (pick(3)) {
      case 0: s.resize(pick(static_cast<unsigned>(s.size()))); break;
      case 1: s[pick(static_cast<unsigned>(s.size()))] = kBytes[pick(sizeof kBytes - 1)]; break;
      default: s.insert(pick(static_cast<unsigned>(s.size())), 1, kBytes[pick(sizeof kBytes - 1)]); break;
    }
    return s;
  }

 private:
  // Gives 0 to n - 1, and 0 for n = 0, where the remainder would be undefined.
  unsigned pick(unsigned n) { return n == 0 ? 0 : static_cast<unsigned>(rng_() % n); }
  std::string text() {
    // Each piece is complete UTF-8, since dump() throws on invalid bytes. The count of ten must
    // match the pick(10) below.
    static const char* const kPieces[] = {"a", "Hero", "\xe5\x8b\x87", "\"", "\\", "\n", "\x01", "\xf0\x9f\x98\x80", " ", "/"};
    std::string s;
    for (unsigned i = pick(4); i > 0; --i) s += kPieces[pick(10)];
    return s;
  }
  std::mt19937 rng_;
};

TEST(JsonParser, AgreesWithTheReferenceOnRandomDocumentsAndTheirDamage) {
  DocumentMaker maker(20261226);
  for (int i = 0; i < 1500; ++i) {
    const json doc = maker.make(0);
    const std::string compact = doc.dump();
    const std::string pretty = doc.dump(2);
    expectSameAsReference(compact);
    expectSameAsReference(pretty);
    expectSameAsReference(maker.mutate(compact));
    expectSameAsReference(maker.mutate(maker.mutate(pretty)));
    // Stops at the first document with a mismatch, so one defect does not flood the output with up
    // to 1500 rounds.
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace orv
