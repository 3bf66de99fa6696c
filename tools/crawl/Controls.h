#pragma once
// The controls a finger can reach on the running scene: every visible,
// enabled node that takes a touch (buttons, cells, icons with a touch
// handler, a building's hot spot), with a stable id, the text a person reads
// on it and the point a finger would press. The touch dispatcher's own rules
// decide what a press reaches (topmost first, a swallowing claimant stops
// the touch), so a control covered everywhere by another is not listed: a
// finger cannot press it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace orv::crawl {

// The design area every screen is laid out on.
inline constexpr float kScreenW = 1136, kScreenH = 640;

struct Control {
  std::string id;     // the path of names from the scene down
  std::string label;  // what a person reads on it (its title or its first text)
  std::string kind;   // the node's type ("Button", "ImageView", ...)
  // The pictures it shows when it reads nothing: an empty equipment slot and
  // the same slot holding a sword (another hero's) are two doors to a person.
  std::string face;
  engine::Rect box;   // its box on screen
  engine::Vec2 at;    // where a finger presses it
  std::weak_ptr<engine::Node> node;
  bool button = false;
  bool textField = false;
  // A button drawn greyed (not bright): it says itself that it is not for
  // now, so a tap on it may do nothing (an open tab, a step at its bound).
  bool greyed = false;
  // A plain panel over a large part of the screen that lets touches on to
  // what lies under it: the surface a finger swipes (a map's, a page's).
  // A tap on its empty part is a tap on nothing, as on a phone.
  bool dragSurface = false;
  // A backdrop: a handler over (nearly) the whole screen, which closes what
  // it lies under when tapped outside the panel.
  bool backdrop = false;
};

// A node's box on screen (its content rectangle through its transform).
engine::Rect worldBox(const engine::Node& node);
float areaOf(const engine::Rect& r);

// The controls in reading order: top to bottom, then left to right.
std::vector<Control> scanControls(engine::Node& scene);

// A part a finger drags to see more of it: a scroll view or list whose
// content reaches past its box on the side not yet seen, or a screen's own
// backdrop that pans (the main city's map).
struct Scroller {
  std::string id;
  engine::Vec2 from;  // where the finger goes down
  engine::Vec2 by;    // how far it moves
};

// The scrollers a finger can reach, in reading order; a pan of a backdrop
// `pan` points (negative: to the left), a scroll view toward its unseen
// content.
std::vector<Scroller> scanScrollers(engine::Node& scene, const std::vector<Control>& controls, float pan);

// The nodes a new touch at `p` would reach, topmost first, up to and with
// the first that swallows it.
std::vector<engine::Node*> claimantsAt(engine::Node& scene, engine::Vec2 p);

// The topmost node that takes every touch on the screen (a screen's layer, a
// dialog's full-screen veil), or none. A veil may be made in parts: a node
// and the swallowing nodes inside it (a middle area with its side panels)
// that together take the whole screen block it as one.
engine::Node* topBlocker(engine::Node& scene);

// Whether `node` or one under it would take a new touch at `p`.
bool takesTouchAt(engine::Node& node, engine::Vec2 p);

// A node's stable id: names from the scene down ("TG uiLayer: uiMail/panel/
// closeBtn"), a type where a node has no name, and "#k" for the k-th of
// siblings that share one; running ids in names are left out.
std::string nodePath(const engine::Node& node);

// What a person reads on a node: a button's title, a label's text, else the
// first text drawn under it.
std::string readLabel(const engine::Node& node);

// The control that leaves what is on top (the kit's back arrow, close,
// back, return, cancel), in order of preference; a tap outside a pop-up
// (`popup`: something lies over the screens) when there is none of them.
// `goesBack` tells a way back (the arrow, a close, back or cancel, a tap
// outside a pop-up) from a way out that does something else (a refusal, an
// exit that gives a battle up, a prompt's OK), which the back key does not press.
std::optional<Control> leaveControl(const std::vector<Control>& controls, bool popup, bool* goesBack = nullptr);

// The pictures a node and those under it show, as one line.
std::string pictureFace(const engine::Node& node);

// A control as a person tells doors apart: its place, and what it shows
// when it reads nothing.
inline std::string doorKey(const Control& c) { return c.face.empty() ? c.id : c.id + " [" + c.face + "]"; }

// Whether a button shows no title and no icon of its own: no text but a
// badge's, and no picture but a badge, a frame, a plate or a background
// (`PictureRoles.h`), or a missing one.
bool isUnlabelledButton(const engine::Node& button);

// Whether any control a finger reaches (a button, an image, a panel, a
// list's row, a building) shows neither a title nor an icon on its box: by
// the rules of a button, but a text or an icon counts only when it is drawn
// on the control's box (a caption beside it is its neighbour's), whether
// the control, a node under it or its holder draws it (a transparent touch
// area over a menu entry's picture and name). A backdrop, a swipe surface
// and a field to type in are no controls a person reads a title on.
bool isUnlabelledControl(const Control& control);

}  // namespace orv::crawl
