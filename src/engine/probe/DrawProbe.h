#pragma once
// What a frame showed, as a person would read it: every line of text drawn
// on screen, with the label it belongs to and where it landed. Labels report
// themselves as they draw; a tool that checks frames (the crawler: text over
// text, text off its box, the wrong language) installs a probe. Nothing is
// reported while no probe is installed, nor while drawing goes off screen
// (snapshots).
#include <optional>
#include <string_view>

#include "engine/core/Geometry.h"

namespace orv::engine {

class Node;
class Renderer;

class DrawProbe {
 public:
  virtual ~DrawProbe() = default;
  // One line of `label`'s text. `box` is its drawn box in world coordinates
  // (the line's height and drawn width); `clip` is the clip in force, if
  // any, which a person sees only the inside of. `ink` is the box of the
  // line's visible pixels (its glyphs, their outline and shadow), narrower
  // than `box` by the font's leading; absent where the text service drew no
  // pixels (headless metrics, a bitmap font).
  virtual void textLine(const Node& label, std::string_view line, const Rect& box, const std::optional<Rect>& clip,
                        const std::optional<Rect>& ink) = 0;
};

// Installs a probe (nullptr: none) and returns the previous one.
DrawProbe* setDrawProbe(DrawProbe* probe);
DrawProbe* drawProbe();

// Reports a line drawn by `label` through `r` (nothing off screen or without
// a probe). A label drawn by a widget that holds it outside the tree (rich
// text's pieces, a bitmap font's stand-in) reports as that widget.
void reportTextLine(const Renderer& r, const Node& label, std::string_view line, const Rect& worldBox,
                    const std::optional<Rect>& worldInk = std::nullopt);

// While alive, texts drawn count as `owner`'s.
class DrawnTextOwner {
 public:
  explicit DrawnTextOwner(const Node& owner);
  ~DrawnTextOwner();
  DrawnTextOwner(const DrawnTextOwner&) = delete;
  DrawnTextOwner& operator=(const DrawnTextOwner&) = delete;

 private:
  const Node* previous_;
};

}  // namespace orv::engine
