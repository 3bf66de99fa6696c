#include "crawl/HiddenText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "crawl/Checks.h"
#include "crawl/Controls.h"
#include "engine/armature/Armature.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"

namespace orv::crawl {
namespace {

using engine::Node;
using engine::Rect;

// A pixel is the text's ink where drawing the text changes it by more than
// this (the four channels' differences summed): the faint rim of an
// anti-aliased letter is left out, as a person does not read by it.
constexpr int kInkChange = 60;
// An ink pixel still reads where what is drawn over it leaves at least this
// share of the change the text makes there: under a see-through shade the
// letter still stands out, under a picture it is gone.
constexpr double kStillSeen = 0.3;
// Covers meeting a line by less than this many points each way touch it.
constexpr float kMeets = 1;

// A plain colour over the whole screen drawn see-through: the veil a dialog
// lays over what it stands in front of, on purpose, so that the player sees
// where he is. What he reads is the dialog; what lies under it is not meant
// to be read through the veil, and textsOnTop already leaves it when the
// dialog takes the touches.
bool isVeil(const Node& n) {
  const Rect box = worldBox(n);
  if (box.size.width < 0.9f * kScreenW || box.size.height < 0.9f * kScreenH) return false;
  int alpha = -1;
  if (auto* l = dynamic_cast<const engine::ui::Layout*>(&n)) {
    if (!l->getBackGroundImage().empty()) return false;
    if (l->getBackGroundColorType() == engine::ui::Layout::BackGroundColorType::Solid)
      alpha = l->getBackGroundColorOpacity();
  } else if (auto* c = dynamic_cast<const engine::LayerColor*>(&n)) {
    alpha = c->getOpacity();
  }
  return alpha >= 0 && alpha * n.getDisplayedOpacity() / 255 < 250;
}

// Whether a node paints something of its own over what was drawn before it:
// a picture, a control's face, a figure, a filled panel. Texts are not
// covers here (one text over another is an overflow), nor a bare container.
bool paints(const Node& n) {
  if (n.getDisplayedOpacity() == 0) return false;
  if (dynamic_cast<const engine::ui::ImageView*>(&n) || dynamic_cast<const engine::ui::Button*>(&n) ||
      dynamic_cast<const engine::ui::CheckBox*>(&n) || dynamic_cast<const engine::ui::LoadingBar*>(&n) ||
      dynamic_cast<const engine::Sprite*>(&n) || dynamic_cast<const engine::ProgressTimer*>(&n) ||
      dynamic_cast<const engine::Armature*>(&n))
    return !isVeil(n);
  if (auto* l = dynamic_cast<const engine::ui::Layout*>(&n))
    return (l->getBackGroundColorType() != engine::ui::Layout::BackGroundColorType::None ||
            !l->getBackGroundImage().empty()) &&
           !isVeil(n);
  if (dynamic_cast<const engine::LayerColor*>(&n)) return !isVeil(n);
  return false;
}

// The node to hide so that only a line's own text goes: a button reports
// its title's lines as its own, and hiding it would take its face too.
Node* textNodeOf(Node& label) {
  if (auto* b = dynamic_cast<engine::ui::Button*>(&label))
    return const_cast<engine::ui::Text*>(b->getTitleRenderer());
  return &label;
}

int change(const engine::Image& a, const engine::Image& b, size_t i) {
  int d = 0;
  for (size_t c = 0; c < 4; ++c) d += std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c]));
  return d;
}

// Hides nodes for one drawing and shows them again. The node's own flag
// alone: a widget told it is hidden would have its parent lay out again.
class Hidden {
 public:
  explicit Hidden(std::vector<Node*> nodes) : nodes_(std::move(nodes)) {
    for (Node* n : nodes_) {
      was_.push_back(n->isVisible());
      n->Node::setVisible(false);
    }
  }
  ~Hidden() {
    for (size_t i = 0; i < nodes_.size(); ++i) nodes_[i]->Node::setVisible(was_[i]);
  }
  Hidden(const Hidden&) = delete;
  Hidden& operator=(const Hidden&) = delete;

 private:
  std::vector<Node*> nodes_;
  std::vector<bool> was_;
};

struct Cover {
  size_t rank;
  Node* node;
  Rect box;
};

// How much of a line's ink the covers hide: the share of all of it, and
// whether some letter's width of it lost most of its ink (a digit at the
// end of a count hides little of a long line, and the count reads wrong).
struct HiddenInk {
  double share = 0;
  bool letterLost = false;
};

// A letter's width, as a share of the line's height.
constexpr double kLetterWidth = 0.5;
// A letter is lost where more than this share of its ink is hidden.
constexpr double kLetterLost = 0.5;
// A slice with less ink than this holds no letter (a comma, a dot's rim).
constexpr size_t kLetterInk = 12;

// The ink the covers hide of a line in `area`, or nothing when the line
// shows no ink at all (a blank line, a text drawn clear).
std::optional<HiddenInk> hiddenInk(Node& text, const std::vector<Node*>& covers, const Rect& area,
                                   const AreaPainter& paint) {
  std::optional<engine::Image> seen, without, bare, bareWithout;
  seen = paint(area);
  {
    Hidden h({&text});
    without = paint(area);
  }
  {
    Hidden h(covers);
    bare = paint(area);
    Hidden t({&text});
    bareWithout = paint(area);
  }
  if (!seen || !without || !bare || !bareWithout || seen->width <= 0) return std::nullopt;
  const size_t pixels = seen->rgba.size() / 4;
  if (without->rgba.size() != pixels * 4 || bare->rgba.size() != pixels * 4 || bareWithout->rgba.size() != pixels * 4)
    return std::nullopt;
  const size_t width = static_cast<size_t>(seen->width);
  const size_t slice = std::max<size_t>(4, static_cast<size_t>(kLetterWidth * area.size.height));
  std::vector<std::pair<size_t, size_t>> slices(width / slice + 1);  // ink, hidden
  size_t ink = 0, hidden = 0;
  for (size_t i = 0; i < pixels; ++i) {
    const int own = change(*bare, *bareWithout, i);
    if (own < kInkChange) continue;
    ++ink;
    auto& s = slices[(i % width) / slice];
    ++s.first;
    if (change(*seen, *without, i) < kStillSeen * own) {
      ++hidden;
      ++s.second;
    }
  }
  if (ink == 0) return std::nullopt;
  HiddenInk out;
  out.share = static_cast<double>(hidden) / static_cast<double>(ink);
  for (const auto& [in, gone] : slices)
    if (in >= kLetterInk && static_cast<double>(gone) > kLetterLost * static_cast<double>(in)) out.letterLost = true;
  return out;
}

}  // namespace

std::vector<std::string> hiddenTexts(const std::vector<DrawnText>& texts, Node& scene, const AreaPainter& paint,
                                     const std::set<const Node*>& moving, double share) {
  std::vector<std::string> out;
  if (!paint) return out;
  const auto rank = drawRanks(scene);
  std::vector<Cover> painters;
  for (const auto& [node, r] : rank)
    if (node->getParent() && shownInTree(*node) && paints(*node))
      painters.push_back({r, const_cast<Node*>(node), worldBox(*node)});
  const Rect screen(0, 0, kScreenW, kScreenH);
  std::set<std::pair<const Node*, std::string>> said;
  for (const auto& t : texts) {
    auto label = t.label.lock();
    if (!label || moving.count(label.get())) continue;
    auto at = rank.find(label.get());
    if (at == rank.end()) continue;
    Rect line = t.clip ? t.box.intersection(*t.clip) : t.box;
    line = line.intersection(screen);
    if (line.size.width < 2 || line.size.height < 2) continue;
    // Only a line that a later painting node's box meets can be hidden:
    // the rest cost no drawing.
    std::vector<Node*> covers;
    const Cover* top = nullptr;
    for (const auto& c : painters) {
      if (c.rank <= at->second || c.node->isAncestorOf(label.get())) continue;
      const Rect x = c.box.intersection(line);
      if (x.size.width < kMeets || x.size.height < kMeets) continue;
      covers.push_back(c.node);
      if (!top || areaOf(x) > areaOf(top->box.intersection(line))) top = &c;
    }
    if (covers.empty()) continue;
    Node* text = textNodeOf(*label);
    if (!text) continue;
    // Whole pixels around the line, so that its edges are in the picture.
    const float x0 = std::floor(line.minX()), y0 = std::floor(line.minY());
    const Rect area(x0, y0, std::ceil(line.maxX()) - x0, std::ceil(line.maxY()) - y0);
    const auto hidden = hiddenInk(*text, covers, area, paint);
    if (!hidden || (hidden->share <= share && !hidden->letterLost)) continue;
    if (!said.emplace(label.get(), t.text).second) continue;
    out.push_back("\"" + t.text + "\" (" + nodePath(*label) + ") is partly hidden under " + nodePath(*top->node));
  }
  return out;
}

}  // namespace orv::crawl
