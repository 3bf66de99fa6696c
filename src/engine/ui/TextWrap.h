#pragma once
// Line breaking for labels and rich text. Latin text breaks between words (a
// word wider than a whole line is cut where it no longer fits); CJK text,
// kana and full-width forms break between any two characters; a line feed
// always ends a line. Widths come from a measuring function, so the rules
// hold for real fonts and for the fixed headless metrics alike.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::engine::ui {

using MeasureFn = std::function<float(std::string_view)>;

struct LineFit {
  size_t take = 0;        // bytes that go on this line (trailing blanks left out)
  size_t consume = 0;     // bytes used up, including the blanks or line feed after it
  bool hardBreak = false;  // a line feed ended the line
};

// How much of `text` fits in `room`. On a line that already holds something
// (`lineEmpty` false) a first word that does not fit takes nothing, so the
// caller opens a new line; on an empty line at least one character is taken.
LineFit fitLine(std::string_view text, float room, bool lineEmpty, const MeasureFn& measure);

// The lines of `text` wrapped at `maxWidth`; 0 or less breaks only at line feeds.
std::vector<std::string> wrapText(std::string_view text, float maxWidth, const MeasureFn& measure);

// Characters that may be broken before and after anywhere.
bool breaksAnywhere(char32_t cp);

// UTF-8 helpers (invalid bytes count as one character each).
size_t countCodePoints(std::string_view s);
// The first `n` characters of `s`.
std::string_view firstCodePoints(std::string_view s, size_t n);
void appendUtf8(std::string& out, char32_t cp);

}  // namespace orv::engine::ui
