#pragma once
// The text-template column kinds. A template is data: literal texts,
// references to the call's arguments by position, and references to a
// level-formula column of a row of the same table (resolved at load).
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "app/props/core/FormulaColumns.h"

namespace orv::app::props {

// A level-formula column of the same row (no keys) or of the row with `keys`.
struct FormulaRef {
  std::string column;
  std::vector<int> keys;
  const LevelFormula* target = nullptr;  // set when the table is loaded
};

using SegmentItem = std::variant<std::string, double>;
using Segment = std::vector<SegmentItem>;

// A list of segments, each a short list of texts and numbers; the numbers come
// from formula columns at the level the template is read at.
class SegmentTemplate {
 public:
  using Item = std::variant<std::string, double, FormulaRef>;

  std::vector<Segment> render(double level) const;
  std::size_t segmentCount() const { return segments.size(); }

  template <class F>
  void forEachRef(F&& visit) {
    for (auto& seg : segments)
      for (auto& item : seg)
        if (auto* ref = std::get_if<FormulaRef>(&item)) visit(*ref);
  }

  std::vector<std::vector<Item>> segments;
};

// A list of literal texts; the reader puts its own values between pieces.
struct PieceTemplate {
  std::vector<std::string> pieces;
};

// Parts joined into one text; arguments may appear in any order and more than once.
class JoinedTemplate {
 public:
  struct Arg {
    int position = 1;  // from 1
  };
  using Part = std::variant<std::string, Arg, FormulaRef>;

  // Formula parts are evaluated at the first argument read as a number; an
  // argument that is missing, or a formula with no value, adds nothing.
  std::string render(std::span<const std::string> args) const;

  template <class F>
  void forEachRef(F&& visit) {
    for (auto& part : parts)
      if (auto* ref = std::get_if<FormulaRef>(&part)) visit(*ref);
  }

  std::vector<Part> parts;
};

// Whole numbers without a fraction, others with up to ten significant digits.
std::string formatNumber(double v);

// A value of a level description or a per-level step: the decimal with at
// most 14 significant digits, without trailing zeros and without a point
// when whole ("25.6", "300", "-0.15"); empty for a value that is no number.
std::string formatDescriptionNumber(double v);

// The segments read as one text: every element in order.
std::string segmentsText(const std::vector<Segment>& segments);

}  // namespace orv::app::props
