#pragma once
// Where the letters of each line a frame draws stand: the box of a line's
// visible pixels (glyphs, outline and shadow), narrower than its line box by
// the font's leading. Two lines read apart when their inks keep off each
// other, however their line boxes meet. Needs a text service that draws
// pixels (the shipped fonts' TtfTextService).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/probe/DrawProbe.h"

namespace orv::test {

struct DrawnInk {
  std::string line;
  engine::Rect ink;
  const engine::Node* label = nullptr;  // valid while the drawn tree stands
};

// The inks of the lines drawn while `drawFrame` runs.
inline std::vector<DrawnInk> drawnInks(const std::function<void()>& drawFrame) {
  struct Inks : engine::DrawProbe {
    std::vector<DrawnInk> lines;
    void textLine(const engine::Node& label, std::string_view line, const engine::Rect&,
                  const std::optional<engine::Rect>&, const std::optional<engine::Rect>& ink) override {
      if (ink) lines.push_back({std::string(line), *ink, &label});
    }
  } inks;
  engine::DrawProbe* before = engine::setDrawProbe(&inks);
  drawFrame();
  engine::setDrawProbe(before);
  return inks.lines;
}

// The lines `root` draws, itself or below.
inline std::vector<DrawnInk> inksUnder(const std::vector<DrawnInk>& inks, const engine::Node& root) {
  std::vector<DrawnInk> out;
  for (const auto& d : inks)
    if (d.label == &root || root.isAncestorOf(d.label)) out.push_back(d);
  return out;
}

// The ink of the first drawn line that reads `line`, if any.
inline std::optional<engine::Rect> inkOfLine(const std::vector<DrawnInk>& inks, std::string_view line) {
  for (const auto& d : inks)
    if (d.line == line) return d.ink;
  return std::nullopt;
}

}  // namespace orv::test
