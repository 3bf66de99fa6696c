#include "crawl/ControlOverlap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

#include "crawl/PictureRoles.h"
#include "engine/armature/Bone.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9.h"

namespace orv::crawl {
namespace {

using engine::AffineTransform;
using engine::Node;
using engine::Rect;
using engine::Vec2;
namespace ui = engine::ui;

// A pixel is ink when its alpha is above this (of 255). Measured over the
// shipped buttons' pictures: a fifth of their pixels are wholly clear, two
// thirds wholly opaque, and of the rest the largest band by far lies under
// 16 (3.4 % of all pixels: the haze of a soft shadow or glow, a tint a
// person does not see as the picture on a busy screen); from 16 to 254 the
// rest spreads evenly (about 1 % in each band of 32: the anti-aliased rim),
// so a threshold in that range moves a picture's edge by under a point.
// 32 keeps the haze out and the rim in.
constexpr uint8_t kInkAlpha = 32;

// How deep under a control its pictures are looked for.
constexpr int kInkDepth = 8;

const Rect kScreenRect(0, 0, kScreenW, kScreenH);

// A part of a picture drawn into a part of a node: `source` in the
// picture's pixels (top left origin), `dest` in the node's space (y up).
struct Piece {
  Rect source;
  Rect dest;
};

// A picture as a node draws it: where its pixels are stored and the pieces
// it is drawn in.
struct Drawn {
  engine::TexturePtr texture;
  Rect stored;  // the picture's place in the texture
  bool rotated = false;
  bool flipX = false, flipY = false;
  std::vector<Piece> pieces;
};

// The pieces of a picture drawn whole over `size` (stretched), with a
// trimmed atlas frame placed inside its untrimmed size as the renderer
// places it.
std::vector<Piece> stretched(const ui::TextureRef& ref, engine::Size size) {
  const Rect all(0, 0, ref.size.width, ref.size.height);
  if (ref.originalSize == ref.size || ref.originalSize.width <= 0 || ref.originalSize.height <= 0)
    return {{all, Rect(0, 0, size.width, size.height)}};
  const float sx = size.width / ref.originalSize.width, sy = size.height / ref.originalSize.height;
  const float ox = (ref.originalSize.width - ref.size.width) / 2 + ref.offset.x;
  const float oy = (ref.originalSize.height - ref.size.height) / 2 + ref.offset.y;
  return {{all, Rect(ox * sx, oy * sy, ref.size.width * sx, ref.size.height * sy)}};
}

std::optional<Drawn> fromRef(const ui::TextureRef& ref, engine::Size size, bool nineSliced, const ui::CapInsets& insets) {
  if (ref.empty() || ref.isPlaceholder() || size.width <= 0 || size.height <= 0) return std::nullopt;
  Drawn d{ref.texture, ref.source, ref.rotated, false, false, {}};
  if (nineSliced) {
    for (const auto& s : ui::nineSlices(ref.size, insets, size)) d.pieces.push_back({s.source, s.dest});
  } else {
    d.pieces = stretched(ref, size);
  }
  return d;
}

// The picture a node draws, as it draws it; none for a stand-in (a missing
// file is a fault of its own kind) or a node that draws no picture.
std::optional<Drawn> drawnBy(const Node& n) {
  const engine::Size size = n.getContentSize();
  if (auto* iv = dynamic_cast<const ui::ImageView*>(&n)) {
    auto d = fromRef(iv->getTexture(), size, iv->isScale9Enabled(), iv->getCapInsets());
    if (d) {
      d->flipX = iv->isFlippedX();
      d->flipY = iv->isFlippedY();
    }
    return d;
  }
  if (auto* b = dynamic_cast<const ui::Button*>(&n)) return fromRef(b->getNormalTexture(), size, b->isScale9Enabled(), b->getCapInsets());
  if (auto* l = dynamic_cast<const ui::Layout*>(&n))
    return fromRef(l->getBackGroundImage(), size, l->isBackGroundImageScale9Enabled(), l->getBackGroundImageCapInsets());
  if (auto* sp = dynamic_cast<const engine::Sprite*>(&n); sp && !sp->isPlaceholder() && sp->getTexture()) {
    if (size.width <= 0 || size.height <= 0) return std::nullopt;
    if (const auto& f = sp->getSpriteFrame()) {
      engine::Size fs = f->rect.size;
      if (f->rotated) fs = engine::Size(fs.height, fs.width);
      const float ox = (size.width - fs.width) / 2 + f->offset.x, oy = (size.height - fs.height) / 2 + f->offset.y;
      return Drawn{f->texture, f->rect, f->rotated, false, false, {{Rect(0, 0, fs.width, fs.height), Rect(ox, oy, fs.width, fs.height)}}};
    }
    const auto& t = sp->getTexture();
    const Rect all(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height()));
    return Drawn{t, all, false, false, false, {{all, Rect(0, 0, size.width, size.height)}}};
  }
  return std::nullopt;
}

// Whether the picture at picture pixel (px, py) is ink.
bool inkAt(const Drawn& d, float px, float py) {
  const float w = d.rotated ? d.stored.size.height : d.stored.size.width;
  const float h = d.rotated ? d.stored.size.width : d.stored.size.height;
  if (d.flipX) px = w - 1 - px;
  if (d.flipY) py = h - 1 - py;
  // Turned a quarter clockwise in the texture, the picture's rows are its columns.
  const float sx = d.rotated ? d.stored.size.width - 1 - py : px, sy = d.rotated ? px : py;
  const auto c = d.texture->image().pixel(static_cast<int>(d.stored.minX() + sx), static_cast<int>(d.stored.minY() + sy));
  return c && c->a > kInkAlpha;
}

// What a person sees of a control's pictures, in cells of one point of the
// screen: `x0`, `y0` is the first cell's bottom left.
struct Ink {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<uint8_t> on;
  bool at(int x, int y) const {
    x -= x0;
    y -= y0;
    return x >= 0 && y >= 0 && x < w && y < h && on[static_cast<size_t>(y * w + x)];
  }
};

// The part of the screen a node can be seen in: the screen, cut by every
// panel above it that clips (a list's frame, a clipping layout).
Rect seenArea(const Node& n) {
  Rect area = kScreenRect;
  for (const Node* p = n.getParent(); p && p->getParent(); p = p->getParent())
    if (auto* l = dynamic_cast<const ui::Layout*>(p); l && l->isClippingEnabled()) area = area.intersection(worldBox(*l));
  return area;
}

// Where a node's space lies on the screen as the renderer draws it: a bone
// of an animated figure is drawn through the chain of its parent bones and
// its figure's offset, which are its siblings and not its parents in the
// tree, so the tree's own transform would put a figure's pictures (a hero,
// the glow round a chosen item) beside where a person sees them.
AffineTransform drawnToWorld(const Node& n) {
  AffineTransform t;
  for (const Node* p = &n; p; p = p->getParent()) {
    AffineTransform own = p->nodeToParentTransform();
    if (auto* bone = dynamic_cast<const engine::Bone*>(p)) own = bone->chainToParent().concat(own);
    t = own.concat(t);
  }
  return t;
}

struct Placed {
  Drawn drawn;
  AffineTransform toLocal;  // screen to the node's space
  AffineTransform toWorld;
  Rect area;                // where it is seen
};

bool showsNow(const Node& n) { return n.isVisible() && n.getDisplayedOpacity() > 0; }

bool isBadgeNode(const Node& n) {
  if (auto* iv = dynamic_cast<const ui::ImageView*>(&n)) return pictureRole(iv->getTexture().name) == PictureRole::Badge;
  if (auto* b = dynamic_cast<const ui::Button*>(&n)) return pictureRole(b->getNormalTexture().name) == PictureRole::Badge;
  if (auto* sp = dynamic_cast<const engine::Sprite*>(&n)) return pictureRole(sp->getSourceName()) == PictureRole::Badge;
  return false;
}

// The pictures a control draws: its own face and those under it, but for a
// badge on it (it calls the player, it is not the control) and another
// control inside it (a row's buttons are theirs).
void collect(const Node& n, int depth, const std::set<const Node*>& others, std::vector<Placed>& out) {
  if (depth > kInkDepth || !showsNow(n)) return;
  if (depth > 0 && (others.count(&n) || isBadgeNode(n))) return;
  if (auto d = drawnBy(n)) {
    const AffineTransform world = drawnToWorld(n);
    out.push_back({std::move(*d), world.inverted(), world, seenArea(n)});
  }
  for (const auto& c : n.getChildren()) collect(*c, depth + 1, others, out);
}

// Pictures standing in depth (figures in rows, goods on a ring) each take a
// press only on what a player sees of them: the widget's own hit test turns
// down the part of its box that a nearer one covers, or that its figure
// leaves empty. There a press is not for it, whatever its pictures hold, so
// its ink is read only where it takes the press, inside its box or out of it
// (a flash round a figure's feet may rise above the figure's square). A
// point of its box that its hit test turns down only because a clipping
// panel cuts it is cut by the panel's area already; a plain widget takes
// every other point of its box, and its ink is read whole.
//
// Whether a widget's hit test turns anything down is probed first on a grid
// of its box, so that a plain widget costs a few dozen probes: a shape that
// falls between the probes is read whole, which reports more, never less.
bool turnsDownPartOfItsBox(const ui::Widget& w) {
  constexpr int kProbes = 12;
  const engine::Size size = w.getContentSize();
  if (size.width <= 0 || size.height <= 0) return false;
  for (int j = 0; j < kProbes; ++j)
    for (int i = 0; i < kProbes; ++i) {
      const Vec2 local(size.width * (static_cast<float>(i) + 0.5f) / kProbes,
                       size.height * (static_cast<float>(j) + 0.5f) / kProbes);
      const Vec2 world = w.convertToWorldSpace(local);
      if (w.isInsideClippingAncestors(world) && !w.hitTest(world)) return true;
    }
  return false;
}

void keepWherePressed(const Node& control, Ink& ink) {
  const auto* w = dynamic_cast<const ui::Widget*>(&control);
  if (!w || !turnsDownPartOfItsBox(*w)) return;
  for (int y = 0; y < ink.h; ++y)
    for (int x = 0; x < ink.w; ++x) {
      uint8_t& cell = ink.on[static_cast<size_t>(y * ink.w + x)];
      if (!cell) continue;
      const Vec2 centre(static_cast<float>(ink.x0 + x) + 0.5f, static_cast<float>(ink.y0 + y) + 0.5f);
      if (!w->hitTest(centre)) cell = 0;
    }
}

Ink inkOf(const Node& control, const std::set<const Node*>& others) {
  std::vector<Placed> pictures;
  collect(control, 0, others, pictures);
  Ink ink;
  if (pictures.empty()) return ink;
  // The cells every piece may reach.
  float minX = kScreenW, minY = kScreenH, maxX = 0, maxY = 0;
  for (const auto& p : pictures)
    for (const auto& piece : p.drawn.pieces) {
      const Rect r = p.toWorld.applyRect(piece.dest).intersection(p.area);
      if (r.size.width <= 0 || r.size.height <= 0) continue;
      minX = std::min(minX, r.minX());
      minY = std::min(minY, r.minY());
      maxX = std::max(maxX, r.maxX());
      maxY = std::max(maxY, r.maxY());
    }
  if (maxX <= minX || maxY <= minY) return ink;
  ink.x0 = static_cast<int>(std::floor(minX));
  ink.y0 = static_cast<int>(std::floor(minY));
  ink.w = static_cast<int>(std::ceil(maxX)) - ink.x0;
  ink.h = static_cast<int>(std::ceil(maxY)) - ink.y0;
  ink.on.assign(static_cast<size_t>(ink.w) * static_cast<size_t>(ink.h), 0);
  for (const auto& p : pictures)
    for (const auto& piece : p.drawn.pieces) {
      const Rect r = p.toWorld.applyRect(piece.dest).intersection(p.area);
      if (r.size.width <= 0 || r.size.height <= 0 || piece.dest.size.width <= 0 || piece.dest.size.height <= 0) continue;
      const int cx0 = std::max(ink.x0, static_cast<int>(std::floor(r.minX())));
      const int cy0 = std::max(ink.y0, static_cast<int>(std::floor(r.minY())));
      const int cx1 = std::min(ink.x0 + ink.w, static_cast<int>(std::ceil(r.maxX())));
      const int cy1 = std::min(ink.y0 + ink.h, static_cast<int>(std::ceil(r.maxY())));
      for (int y = cy0; y < cy1; ++y)
        for (int x = cx0; x < cx1; ++x) {
          uint8_t& cell = ink.on[static_cast<size_t>((y - ink.y0) * ink.w + (x - ink.x0))];
          if (cell) continue;
          const Vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
          if (!p.area.contains(centre)) continue;
          const Vec2 l = p.toLocal.apply(centre);
          const Rect& d = piece.dest;
          if (l.x < d.minX() || l.x >= d.maxX() || l.y < d.minY() || l.y >= d.maxY()) continue;
          const float px = piece.source.minX() + (l.x - d.minX()) / d.size.width * piece.source.size.width;
          const float py = piece.source.minY() + (d.maxY() - l.y) / d.size.height * piece.source.size.height;
          if (inkAt(p.drawn, px, py)) cell = 1;
        }
    }
  keepWherePressed(control, ink);
  return ink;
}

// Whether two inks share a square of `kOverlapSpan` cells each way.
bool inksOverlap(const Ink& a, const Ink& b) {
  const int x0 = std::max(a.x0, b.x0), y0 = std::max(a.y0, b.y0);
  const int x1 = std::min(a.x0 + a.w, b.x0 + b.w), y1 = std::min(a.y0 + a.h, b.y0 + b.h);
  const int w = x1 - x0, h = y1 - y0;
  if (w < kOverlapSpan || h < kOverlapSpan) return false;
  // Sums of the shared cells over every rectangle from the corner.
  std::vector<int> sum(static_cast<size_t>(w + 1) * static_cast<size_t>(h + 1), 0);
  auto s = [&](int x, int y) -> int& { return sum[static_cast<size_t>(y * (w + 1) + x)]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int both = a.at(x0 + x, y0 + y) && b.at(x0 + x, y0 + y) ? 1 : 0;
      s(x + 1, y + 1) = both + s(x, y + 1) + s(x + 1, y) - s(x, y);
      if (x + 1 >= kOverlapSpan && y + 1 >= kOverlapSpan) {
        const int k = kOverlapSpan;
        const int square = s(x + 1, y + 1) - s(x + 1 - k, y + 1) - s(x + 1, y + 1 - k) + s(x + 1 - k, y + 1 - k);
        if (square == k * k) return true;
      }
    }
  return false;
}

// Whether box `a` lies inside box `b`. A card laid out as a plate with its
// buttons beside it in the tree, not under it (a rival's card and its
// Challenge), reads to a person as the row and the buttons on it: every
// part of the smaller stands on the larger, which is how a person tells it
// belongs there. Two controls that only partly cover each other (an arrow
// half over a button) are still reported.
bool within(const Rect& a, const Rect& b) {
  constexpr float kSlack = 2;
  return a.minX() >= b.minX() - kSlack && a.maxX() <= b.maxX() + kSlack && a.minY() >= b.minY() - kSlack &&
         a.maxY() <= b.maxY() + kSlack;
}

}  // namespace

std::vector<std::string> controlOverlaps(const std::vector<Control>& controls) {
  struct Held {
    const Control* control;
    std::shared_ptr<Node> node;
    Ink ink;
  };
  std::set<const Node*> all;
  std::vector<std::shared_ptr<Node>> nodes;
  for (const auto& c : controls)
    if (auto n = c.node.lock()) {
      all.insert(n.get());
      nodes.push_back(n);
    }
  std::vector<Held> held;
  for (const auto& c : controls) {
    auto n = c.node.lock();
    // A backdrop lies under everything on purpose, and a surface a finger
    // drags carries what stands on it; a badge calls the player to what it
    // is drawn on.
    if (!n || c.backdrop || c.dragSurface || isBadgeNode(*n)) continue;
    Ink ink = inkOf(*n, all);
    if (ink.w > 0 && ink.h > 0) held.push_back({&c, n, std::move(ink)});
  }
  std::vector<std::string> out;
  for (size_t i = 0; i < held.size(); ++i)
    for (size_t j = i + 1; j < held.size(); ++j) {
      const Node& a = *held[i].node;
      const Node& b = *held[j].node;
      if (&a == &b || a.isAncestorOf(&b) || b.isAncestorOf(&a)) continue;
      if (within(held[i].control->box, held[j].control->box) || within(held[j].control->box, held[i].control->box))
        continue;
      if (!inksOverlap(held[i].ink, held[j].ink)) continue;
      out.push_back(held[i].control->id + " and " + held[j].control->id + " stand on each other");
    }
  return out;
}

}  // namespace orv::crawl
