#pragma once
// The rich-text paragraph's splitting of a text into pieces that fit a room.
// Every character is costed by one of three sample widths instead of being
// measured: "a" for narrow characters, " " for a blank, "你" for wide ones.
// Chinese breaks anywhere; a Latin word that does not fit moves to the next
// piece. The walk never reads past the end of the text, whatever its bytes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

struct SampleWidths {
  float a = 0;  // a narrow character
  float c = 0;  // a wide character
  float s = 0;  // a blank
};

struct TextPiece {
  std::string subStr;   // the piece
  std::string lastStr;  // the text after it
};

// Where the first piece of `text` ends, for a room of `room` points. 0 means
// the first word does not fit; with `splitFirstWord` such a word is cut right
// after the character that filled the room instead, so at least one
// character is taken.
size_t cutPiece(std::string_view text, float room, const SampleWidths& widths, bool splitFirstWord);

// Up to `count` pieces (all when absent); none for an empty text. The first
// piece may be empty; every later one holds at least one character.
std::vector<TextPiece> splitPieces(std::string_view text, float room, const SampleWidths& widths,
                                   std::optional<int> count = std::nullopt);

// The piece as a label shows it: without the line feed that ended it.
std::string_view withoutLineEnd(std::string_view piece);

}  // namespace orv::app
