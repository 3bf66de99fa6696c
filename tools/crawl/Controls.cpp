#include "crawl/Controls.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

#include "crawl/PictureRoles.h"
#include "engine/armature/Armature.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace orv::crawl {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;
namespace ui = engine::ui;

const Rect kScreen(0, 0, kScreenW, kScreenH);

bool isScrollContainer(const Node& n) {
  const std::string_view t = n.typeName();
  return t == "ScrollView" || t == "ListView" || t == "PageView" || t == "ScrollInnerContainer";
}


// Whether the touch `l` of `n` would claim a new touch at `p`, as the
// dispatcher would offer it.
bool claims(Node& n, const engine::TouchListener& l, Vec2 p) {
  if (!l.enabled || !l.onBegan || !n.isRunning() || n.isPaused()) return false;
  if (auto* w = dynamic_cast<ui::Widget*>(&n))
    return w->isTouchEnabled() && w->isEnabled() && w->isVisible() && w->hitTest(p);
  // A layer's own listener takes every touch.
  if (dynamic_cast<engine::Layer*>(&n)) return true;
  const Rect box = worldBox(n);
  return areaOf(box) > 0 && box.contains(p);
}

// Whether every node from `n` up is shown.
bool shown(const Node& n) {
  for (const Node* p = &n; p; p = p->getParent())
    if (!p->isVisible()) return false;
  return n.getDisplayedOpacity() > 0;
}

std::string stripRunningId(std::string name) {
  // "uiMail__12" names the twelfth screen opened; the crawl names uiMail.
  const size_t sep = name.rfind("__");
  if (sep == std::string::npos || sep + 2 == name.size()) return name;
  for (size_t i = sep + 2; i < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return name;
  return name.substr(0, sep);
}

std::string lowered(std::string_view s) {
  std::string out;
  for (char ch : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// A text without its blanks ("返 回" reads "返回").
std::string unspaced(std::string_view s) {
  std::string out;
  for (char ch : s)
    if (!std::isspace(static_cast<unsigned char>(ch))) out += ch;
  return out;
}

std::string segmentOf(const Node& n) {
  return n.getName().empty() ? std::string(n.typeName()) : stripRunningId(n.getName());
}

// The points a finger tries on a box: its centre first, then a grid; for a
// backdrop the grid's outer points first, where the panel it carries is not.
std::vector<Vec2> pressPoints(const Rect& box, bool backdrop) {
  std::vector<Vec2> pts;
  const Vec2 mid(box.minX() + box.size.width / 2, box.minY() + box.size.height / 2);
  if (!backdrop) pts.push_back(mid);
  constexpr std::array<float, 5> kSteps = {0.06f, 0.25f, 0.5f, 0.75f, 0.94f};
  std::vector<Vec2> grid;
  for (float fy : kSteps)
    for (float fx : kSteps) grid.emplace_back(box.minX() + box.size.width * fx, box.minY() + box.size.height * fy);
  if (backdrop) {
    auto outer = [](const Vec2& a, const Vec2& b, const Vec2& m) {
      const float da = std::abs(a.x - m.x) + std::abs(a.y - m.y), db = std::abs(b.x - m.x) + std::abs(b.y - m.y);
      return da > db;
    };
    std::stable_sort(grid.begin(), grid.end(), [&](const Vec2& a, const Vec2& b) { return outer(a, b, mid); });
  }
  pts.insert(pts.end(), grid.begin(), grid.end());
  return pts;
}

Vec2 awayFromFill(const ui::LoadingBar& bar, const Rect& box) {
  float filled = std::clamp(bar.getPercent() / 100.0f, 0.0f, 1.0f);
  if (bar.getDirection() == ui::LoadingBar::Direction::Right) filled = 1 - filled;
  const float f = filled <= 0.5f ? 0.94f : 0.06f;  // half full: towards more
  return {box.minX() + box.size.width * f, box.minY() + box.size.height / 2};
}

bool takesTaps(Node& n) {
  if (auto* w = dynamic_cast<ui::Widget*>(&n)) {
    if (!w->isTouchEnabled() || !w->isEnabled() || isScrollContainer(n)) return false;
    if (w->hasTouchHandler() || w->hasClickListener()) return true;
    // A button or a field without a handler still looks tappable.
    return dynamic_cast<ui::Button*>(w) || dynamic_cast<ui::CheckBox*>(w) || dynamic_cast<ui::TextField*>(w);
  }
  if (dynamic_cast<engine::Layer*>(&n)) return false;
  return areaOf(worldBox(n)) > 0;
}

std::string ownText(const Node& n) {
  if (auto* b = dynamic_cast<const ui::Button*>(&n)) return b->getTitleText();
  if (auto* t = dynamic_cast<const ui::Text*>(&n)) return t->getString();
  if (auto* t = dynamic_cast<const ui::TextBMFont*>(&n)) return t->getString();
  if (auto* f = dynamic_cast<const ui::TextField*>(&n)) return f->getText().empty() ? f->getPlaceHolder() : f->getText();
  if (auto* r = dynamic_cast<const ui::RichText*>(&n)) {
    std::string out;
    for (size_t i = 0; i < r->getElementCount(); ++i)
      if (r->getElement(i).kind == ui::RichElement::Kind::Text) out += r->getElement(i).text;
    return out;
  }
  return {};
}

std::string firstTextUnder(const Node& n, int depth) {
  if (depth > 8) return {};
  for (const auto& c : n.getChildren()) {
    if (!c->isVisible()) continue;
    std::string t = ownText(*c);
    if (!t.empty()) return t;
    t = firstTextUnder(*c, depth + 1);
    if (!t.empty()) return t;
  }
  return {};
}

// A picture a node draws: its file and where its pixels lie.
struct DrawnPicture {
  std::string file;
  engine::TexturePtr texture;
  Rect region;
  bool rotated = false;
};

// The picture a node draws: an image's, a button's normal face, a sprite's;
// nothing for a node that draws none or draws a stand-in (a file that is not
// shipped is a fault of its own kind).
std::optional<DrawnPicture> pictureOf(const Node& n) {
  auto fromRef = [](const ui::TextureRef& t) -> std::optional<DrawnPicture> {
    if (t.empty() || t.isPlaceholder()) return std::nullopt;
    return DrawnPicture{t.name, t.texture, t.source, t.rotated};
  };
  if (auto* iv = dynamic_cast<const ui::ImageView*>(&n)) return fromRef(iv->getTexture());
  if (auto* b = dynamic_cast<const ui::Button*>(&n)) return fromRef(b->getNormalTexture());
  if (auto* l = dynamic_cast<const ui::Layout*>(&n)) return fromRef(l->getBackGroundImage());
  if (auto* sp = dynamic_cast<const engine::Sprite*>(&n); sp && !sp->isPlaceholder() && sp->getTexture()) {
    if (const auto& f = sp->getSpriteFrame()) return DrawnPicture{sp->getSourceName(), f->texture, f->rect, f->rotated};
    const auto& t = sp->getTexture();
    return DrawnPicture{sp->getSourceName(), t, Rect(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())),
                        false};
  }
  return std::nullopt;
}

bool isBadge(const Node& n) {
  const auto pic = pictureOf(n);
  return pic && pictureRole(pic->file) == PictureRole::Badge;
}

// An icon of the control's own: its file names a sign or a thing, and it
// shows one (a plain plate keeps no name's promise).
bool isOwnIcon(const std::optional<DrawnPicture>& pic) {
  return pic && pic->texture && pictureRole(pic->file) == PictureRole::Icon &&
         showsAMark(pic->texture->image(), pic->region, pic->rotated);
}

// Whether a node is drawn on a control's box `within` (nothing: anywhere):
// half of what it draws lies on the box, or it covers half of the box (a
// figure larger than the spot that takes the finger). A caption set beside
// an image is read as the image's neighbour's, not as the image's own title.
bool drawnWithin(const Node& n, const Rect* within) {
  if (!within) return true;
  const Rect box = worldBox(n);
  const float common = areaOf(box.intersection(*within));
  return common > 0 && (common >= 0.5f * areaOf(box) || common >= 0.5f * areaOf(*within));
}

// An animated figure (a skeleton's bones and their sprites): its own box is
// where it draws, as its bones are placed from an origin inside that box.
bool isFigure(const Node& n) { return dynamic_cast<const engine::Armature*>(&n) != nullptr; }

// Whether a node under `n` shows the control's own picture: an image or a
// sprite that is an icon (not a badge, a frame, a plate or a background),
// or an animated figure, drawn within `within`. What stands on a badge (a
// count in its bubble) belongs to the badge.
bool hasOwnPictureUnder(const Node& n, int depth, const Rect* within) {
  if (depth > 6) return false;
  for (const auto& c : n.getChildren()) {
    if (!c->isVisible() || isBadge(*c)) continue;
    if (isFigure(*c)) {
      if (drawnWithin(*c, within)) return true;
      continue;
    }
    if (isOwnIcon(pictureOf(*c)) && drawnWithin(*c, within)) return true;
    if (hasOwnPictureUnder(*c, depth + 1, within)) return true;
  }
  return false;
}

// The first text drawn under a control (within `within`) that is not a
// badge's (a count in its red bubble says how many, not what the control
// does).
std::string firstTitleUnder(const Node& n, int depth, const Rect* within) {
  if (depth > 8) return {};
  for (const auto& c : n.getChildren()) {
    if (!c->isVisible() || isBadge(*c)) continue;
    std::string t = ownText(*c);
    if (!t.empty() && drawnWithin(*c, within)) return t;
    t = firstTitleUnder(*c, depth + 1, within);
    if (!t.empty()) return t;
  }
  return {};
}

// How far from a check box or a switch its caption may end (or begin):
// two finger widths, the gap a form leaves between a box and its word.
constexpr float kCaptionReach = 64;

bool insideButton(const Node& n, const Node& upTo) {
  for (const Node* p = &n; p && p != &upTo; p = p->getParent())
    if (dynamic_cast<const ui::Button*>(p)) return true;
  return false;
}

// Whether a caption stands beside the two-state box `box` on its row: a
// shown text under `holder` (not the box's own nor another button's title)
// whose height lies half or more within the box's, whose middle lies off
// the box to one side, and whose near end is at most kCaptionReach from it.
bool captionBeside(const Node& holder, const Node& control, const Rect& box, int depth) {
  if (depth > 4) return false;
  for (const auto& c : holder.getChildren()) {
    if (c.get() == &control || !shown(*c) || isBadge(*c)) continue;
    if (!ownText(*c).empty() && !insideButton(*c, holder)) {
      const Rect t = worldBox(*c);
      const float rowShare = std::min(t.maxY(), box.maxY()) - std::max(t.minY(), box.minY());
      const float gap = std::max(t.minX() - box.maxX(), box.minX() - t.maxX());
      // Beside, not on: a text's box is wider than its ink, so its middle,
      // not its edge, tells which side of the box it stands on.
      const float middle = t.minX() + t.size.width / 2;
      const bool besideIt = middle < box.minX() || middle > box.maxX();
      if (t.size.height > 0 && rowShare >= 0.5f * t.size.height && besideIt && gap <= kCaptionReach) return true;
    }
    if (captionBeside(*c, control, box, depth + 1)) return true;
  }
  return false;
}

}  // namespace

Rect worldBox(const Node& n) {
  const engine::Size s = n.getContentSize();
  return n.nodeToWorldTransform().applyRect(Rect(0, 0, s.width, s.height));
}

float areaOf(const Rect& r) { return std::max(0.f, r.size.width) * std::max(0.f, r.size.height); }

std::vector<Node*> claimantsAt(Node& scene, Vec2 p) {
  std::vector<Node*> out;
  for (engine::TouchListener* l : engine::TouchDispatcher::listenersInPriorityOrder(&scene)) {
    Node* n = l->owner();
    if (!n || !claims(*n, *l, p)) continue;
    out.push_back(n);
    if (l->swallowTouches) break;
  }
  return out;
}

bool takesTouchAt(Node& node, Vec2 p) {
  if (!node.isVisible()) return false;
  if (auto* l = node.getTouchListener(); l && claims(node, *l, p)) return true;
  for (const auto& c : node.getChildren())
    if (takesTouchAt(*c, p)) return true;
  return false;
}

Node* topBlocker(Node& scene) {
  static const std::array<Vec2, 5> kProbe = {Vec2(4, 4), Vec2(kScreenW - 4, 4), Vec2(4, kScreenH - 4),
                                             Vec2(kScreenW - 4, kScreenH - 4), Vec2(kScreenW / 2, kScreenH / 2)};
  const auto listeners = engine::TouchDispatcher::listenersInPriorityOrder(&scene);
  for (engine::TouchListener* l : listeners) {
    Node* n = l->owner();
    if (!n || !l->swallowTouches) continue;
    auto taken = [&](Vec2 p) {
      if (claims(*n, *l, p)) return true;
      for (engine::TouchListener* part : listeners) {
        Node* m = part->owner();
        if (m && part->swallowTouches && n->isAncestorOf(m) && claims(*m, *part, p)) return true;
      }
      return false;
    };
    bool everywhere = true;
    for (Vec2 p : kProbe) everywhere = everywhere && taken(p);
    if (everywhere) return n;
  }
  return nullptr;
}

std::string nodePath(const Node& node) {
  std::vector<std::string> parts;
  for (const Node* n = &node; n && n->getParent(); n = n->getParent()) {
    std::string seg = segmentOf(*n);
    const Node* parent = n->getParent();
    int same = 0, index = 0;
    for (const auto& sib : parent->getChildren()) {
      if (segmentOf(*sib) != seg) continue;
      if (sib.get() == n) index = same;
      ++same;
    }
    if (same > 1) seg += "#" + std::to_string(index);
    parts.push_back(std::move(seg));
  }
  std::string out;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += *it;
  }
  return out;
}

std::string readLabel(const Node& node) {
  std::string t = ownText(node);
  return t.empty() ? firstTextUnder(node, 0) : t;
}

namespace {
// The pictures drawn on a control, its own first, in the order they are
// drawn; a few levels and pictures deep, enough to tell what it holds.
void collectPictures(const Node& n, int depth, std::string& out, int& left) {
  if (depth > 4 || left <= 0 || !n.isVisible()) return;
  const ui::TextureRef* pic = nullptr;
  if (auto* iv = dynamic_cast<const ui::ImageView*>(&n)) pic = &iv->getTexture();
  else if (auto* b = dynamic_cast<const ui::Button*>(&n)) pic = &b->getNormalTexture();
  if (pic && !pic->empty() && !pic->name.empty()) {
    if (!out.empty()) out += ';';
    out += pic->name;
    --left;
  }
  for (const auto& c : n.getChildren()) collectPictures(*c, depth + 1, out, left);
}
}  // namespace

std::string pictureFace(const Node& node) {
  std::string out;
  int left = 6;
  collectPictures(node, 0, out, left);
  return out;
}

bool isUnlabelledButton(const Node& n) {
  auto* b = dynamic_cast<const ui::Button*>(&n);
  if (!b) return false;
  if (!b->getTitleText().empty() || !firstTitleUnder(n, 0, nullptr).empty() || hasOwnPictureUnder(n, 0, nullptr))
    return false;
  return !isOwnIcon(pictureOf(n));
}

bool isUnlabelledControl(const Control& c) {
  auto n = c.node.lock();
  if (!n) return false;
  // A backdrop is tapped beside the panel it carries, to close it, and a
  // swipe surface is dragged: neither is a thing a person looks for a
  // title on, and each shows the screen's own content, labelled or not on
  // its own.
  if (c.backdrop || c.dragSurface) return false;
  // A field is a box to type in: what goes in it is said by the caption set
  // before it ("Account:"), as on every form, and once typed into it shows
  // what it holds.
  if (c.textField) return false;
  const Rect& box = c.box;
  if (!ownText(*n).empty() || isOwnIcon(pictureOf(*n))) return false;
  if (!firstTitleUnder(*n, 0, &box).empty() || hasOwnPictureUnder(*n, 0, &box)) return false;
  // A check box or a switch is read by the caption on its row beside it,
  // as every form sets one ("Auto fight [x]", "Remind me [on]"): its face
  // says on or off, the word says what. Any other control's caption beside
  // it is its neighbour's.
  if (dynamic_cast<const ui::CheckBox*>(n.get()) && n->getParent() && captionBeside(*n->getParent(), *n, box, 0))
    return false;
  // A transparent touch area laid over what its holder draws (a back
  // arrow's, a building's, a menu entry's picture and name) shows a person
  // that picture and that name where the finger goes.
  const Node* holder = n->getParent();
  if (!holder) return true;
  // A holder that is an animated figure (a building of the city) shows its
  // picture where it draws: a building panned mostly off the screen, its
  // name plate gone with it, is still seen by the part of it that shows on
  // the area. An area away from what the figure draws is read as before.
  if (drawnWithin(*holder, &box) &&
      (!ownText(*holder).empty() || isOwnIcon(pictureOf(*holder)) || isFigure(*holder)))
    return false;
  for (const auto& sibling : holder->getChildren()) {
    if (sibling.get() == n.get() || !sibling->isVisible() || isBadge(*sibling)) continue;
    const bool labels = !ownText(*sibling).empty() || isOwnIcon(pictureOf(*sibling)) || isFigure(*sibling);
    if (labels && drawnWithin(*sibling, &box)) return false;
    if (isFigure(*sibling)) continue;
    if (!firstTitleUnder(*sibling, 0, &box).empty() || hasOwnPictureUnder(*sibling, 0, &box)) return false;
  }
  return true;
}

std::vector<Control> scanControls(Node& scene) {
  std::vector<Control> out;
  Node* blocker = topBlocker(scene);
  std::map<std::string, int> seen;
  for (engine::TouchListener* l : engine::TouchDispatcher::listenersInPriorityOrder(&scene)) {
    Node* n = l->owner();
    if (!n) continue;
    const bool last = n == blocker;
    if (l->enabled && n->isRunning() && !n->isPaused() && shown(*n) && takesTaps(*n)) {
      const Rect box = worldBox(*n).intersection(kScreen);
      if (areaOf(box) > 0) {
        Control c;
        c.backdrop = areaOf(box) >= 0.9f * areaOf(kScreen);
        c.dragSurface = !l->swallowTouches && std::string_view(n->typeName()) == "Layout" &&
                        areaOf(box) >= 0.25f * areaOf(kScreen);
        bool found = false;
        std::vector<Vec2> points = pressPoints(box, c.backdrop);
        // A finger on a bar that sets an amount goes where the fill does not
        // already end: a tap where it ends changes nothing, for the crawl as
        // for a person.
        if (auto* bar = dynamic_cast<ui::LoadingBar*>(n)) points.insert(points.begin(), awayFromFill(*bar, box));
        for (Vec2 p : points) {
          auto who = claimantsAt(scene, p);
          if (std::find(who.begin(), who.end(), n) != who.end()) {
            c.at = p;
            found = true;
            break;
          }
        }
        if (found) {
          c.id = nodePath(*n);
          if (int k = seen[c.id]++; k > 0) c.id += "~" + std::to_string(k);
          c.label = readLabel(*n);
          if (c.label.empty()) c.face = pictureFace(*n);
          c.kind = n->typeName();
          c.box = box;
          c.node = n->weak_from_this();
          auto* asButton = dynamic_cast<ui::Button*>(n);
          c.button = asButton != nullptr;
          c.greyed = asButton && !asButton->isBright();
          c.textField = dynamic_cast<ui::TextField*>(n) != nullptr;
          out.push_back(std::move(c));
        }
      }
    }
    if (last) break;  // nothing below it can be pressed
  }
  // Reading order: rows of 24 points from the top, then from the left.
  std::stable_sort(out.begin(), out.end(), [](const Control& a, const Control& b) {
    const int ra = static_cast<int>((kScreenH - a.at.y) / 24), rb = static_cast<int>((kScreenH - b.at.y) / 24);
    if (ra != rb) return ra < rb;
    return a.at.x < b.at.x;
  });
  return out;
}

std::vector<Scroller> scanScrollers(Node& scene, const std::vector<Control>& controls, float pan) {
  std::vector<Scroller> out;
  Node* blocker = topBlocker(scene);
  for (engine::TouchListener* l : engine::TouchDispatcher::listenersInPriorityOrder(&scene)) {
    Node* n = l->owner();
    if (!n) continue;
    auto* sv = dynamic_cast<ui::ScrollView*>(n);
    if (sv && l->enabled && n->isRunning() && !n->isPaused() && shown(*n) && sv->isTouchEnabled() && sv->isEnabled()) {
      const Rect box = worldBox(*n).intersection(kScreen);
      const engine::Size view = sv->getContentSize(), inner = sv->getInnerContainerSize();
      const Vec2 at = sv->getInnerContainerPosition();
      const auto dir = sv->getDirection();
      const bool vertical = dir == ui::ScrollView::Direction::Vertical || dir == ui::ScrollView::Direction::Both;
      const bool horizontal = dir == ui::ScrollView::Direction::Horizontal || dir == ui::ScrollView::Direction::Both;
      Vec2 by;
      // The inner container lies at (0, view - inner) when its top left
      // shows; what lies below or to the right shows as it moves up or left.
      if (vertical && inner.height > view.height + 1 && at.y < -1) by = Vec2(0, 0.6f * view.height);
      else if (horizontal && inner.width > view.width + 1 && at.x > view.width - inner.width + 1)
        by = Vec2(-0.6f * view.width, 0);
      const Vec2 mid(box.minX() + box.size.width / 2, box.minY() + box.size.height / 2);
      if ((by.x != 0 || by.y != 0) && areaOf(box) > 0) {
        auto who = claimantsAt(scene, mid);
        // A drag that begins on a row reaches the list through it.
        const bool reaches = std::any_of(who.begin(), who.end(), [n](Node* c) { return c == n || n->isAncestorOf(c); });
        if (reaches) out.push_back({nodePath(*n), mid - by * 0.5f, by});
      }
    }
    if (n == blocker) break;
  }
  // A screen's backdrop that takes a finger everywhere pans what lies on it.
  for (const Control& c : controls)
    if (c.backdrop && pan != 0) out.push_back({c.id, {kScreenW / 2 - pan / 2, kScreenH / 2}, {pan, 0}});
  return out;
}

std::optional<Control> leaveControl(const std::vector<Control>& controls, bool popup, bool* goesBack) {
  // Whether the way out goes back (and not on: a refusal, an exit, an OK).
  auto found = [goesBack](const Control& c, bool back) {
    if (goesBack) *goesBack = back;
    return std::optional<Control>(c);
  };
  // The kit's back arrow says what it is by its type.
  auto isBackArrow = [](const Node* n) { return n && std::string_view(n->typeName()) == "PanelBackButton"; };
  for (const Control& c : controls) {
    auto n = c.node.lock();
    if (n && (isBackArrow(n.get()) || isBackArrow(n->getParent()))) return found(c, true);
  }
  // Words of the way out, in the order a person looks for them.
  static const std::vector<std::vector<std::string>> kWords = {
      {"close", "guanbi"}, {"back", "return", "fanhui"}, {"cancel", "quxiao"}, {"refuse", "decline", "jujue"}, {"exit"}};
  static const std::set<std::string> kTitles = {"Close",  "Back", "Return", "Cancel", "Refuse", "Decline",
                                                "关闭",   "返回", "取消",   "拒绝",   "X",      "x"};
  // A control's own name, or its holder's where its own is only its type
  // ("PanelBackButton/Layout").
  auto ownName = [](const std::string& id) {
    const size_t last = id.find_last_of('/');
    std::string own = last == std::string::npos ? id : id.substr(last + 1);
    std::string bare = own.substr(0, own.find_first_of("#~"));
    static const std::set<std::string> kTypes = {"Layout", "Button", "ImageView", "Widget", "Node", "Text"};
    if (kTypes.count(bare) && last != std::string::npos && last > 0) {
      const size_t before = id.find_last_of('/', last - 1);
      return id.substr(before == std::string::npos ? 0 : before + 1, last - (before == std::string::npos ? 0 : before + 1));
    }
    return own;
  };
  auto pictureOf = [](const Control& c) -> std::string {
    auto n = c.node.lock();
    std::string path;
    if (auto* b = dynamic_cast<ui::Button*>(n.get())) path = b->getNormalTexture().name;
    if (auto* iv = dynamic_cast<ui::ImageView*>(n.get())) path = iv->getTexture().name;
    return path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  };
  auto names = [](const std::string& s, const std::vector<std::string>& words) {
    const std::string low = lowered(s);
    for (const auto& w : words)
      if (low.find(w) != std::string::npos) return true;
    return false;
  };
  // A control that says something else ("Switch account") is no way out,
  // whatever it is called inside. Titles are read without their spacing
  // ("返 回").
  auto says = [](const Control& c, const std::set<std::string>& titles) { return titles.count(unspaced(c.label)) > 0; };
  auto saysOther = [&](const Control& c) { return !c.label.empty() && !says(c, kTitles); };
  // The first three say "back"; a refusal and an exit leave otherwise.
  constexpr size_t kBackWords = 3;
  for (size_t i = 0; i < kWords.size(); ++i) {
    const auto& words = kWords[i];
    for (const Control& c : controls) {
      if (c.backdrop || saysOther(c)) continue;
      const std::string pic = pictureOf(c);
      if (names(ownName(c.id), words) || (!pic.empty() && names(pic, words))) return found(c, i < kBackWords);
    }
    for (const Control& c : controls)
      if (!c.backdrop && says(c, kTitles) && names(c.label, words)) return found(c, i < kBackWords);
  }
  static const std::set<std::string> kRefusals = {"Refuse", "Decline", "拒绝"};
  for (const Control& c : controls)
    if (!c.backdrop && says(c, kTitles)) return found(c, !says(c, kRefusals));
  // A prompt or a result whose button agrees is left through it (its word
  // may be a picture: "callingboard_surecall").
  static const std::set<std::string> kAgree = {"OK", "Ok", "Confirm", "确定", "确认"};
  static const std::vector<std::string> kAgreeWords = {"sure", "confirm", "queding"};
  auto agree = [&]() -> const Control* {
    for (const Control& c : controls)
      if (says(c, kAgree)) return &c;
    for (const Control& c : controls)
      if (!saysOther(c) && (names(ownName(c.id), kAgreeWords) || names(pictureOf(c), kAgreeWords))) return &c;
    return nullptr;
  }();
  // A tap beside a pop-up that asks for its OK only lets time pass; beside
  // one that offers nothing else it is how the pop-up goes back.
  for (const Control& c : controls)
    if (popup && c.backdrop) return found(c, agree == nullptr);
  if (agree) return found(*agree, false);
  return std::nullopt;
}

}  // namespace orv::crawl
