#pragma once
// What the crawler finds wrong with what a player sees, each kind with the
// taps that reproduce it.
#include <optional>
#include <string>
#include <vector>

namespace orv::crawl {

enum class ViolationKind {
  Crash,            // the client crashed, a sanitizer spoke or an exception escaped
  Blank,            // the settled frame is one colour almost everywhere
  DeadEnd,          // no way back, the main city gone, or nothing to tap
  Stuck,            // the client did not settle within its bound
  SilentDoor,       // a tap that looks possible does nothing at all
  MissingResource,  // a picture, animation, sound or font stood in for
  WrongLanguage,    // a text in the other build's language
  Unlabelled,       // a button with neither a title nor an icon of its own
  TextOverflow,     // text off its box or the screen, or over other text
  TextHidden,       // text partly under a picture or a control drawn over it
  ErrorPrompt,      // an error shown after a tap a player could make
  Notice,           // the router's "not open yet" in place of a screen
  EmptyView,        // a list on screen with no row and no line saying why
  ControlOverlap,   // two controls a finger reaches whose pictures stand on each other
};

inline constexpr ViolationKind kAllViolationKinds[] = {
    ViolationKind::Crash,      ViolationKind::Blank,           ViolationKind::DeadEnd,
    ViolationKind::Stuck,      ViolationKind::SilentDoor,      ViolationKind::MissingResource,
    ViolationKind::WrongLanguage, ViolationKind::Unlabelled,   ViolationKind::TextOverflow,
    ViolationKind::TextHidden, ViolationKind::ErrorPrompt, ViolationKind::Notice,
    ViolationKind::EmptyView,  ViolationKind::ControlOverlap,
};

// The report's name of a kind ("dead-end", "missing-resource", ...).
const char* kindName(ViolationKind kind);
std::optional<ViolationKind> kindFromName(const std::string& name);

// One tap of a path: the control's stable id and what a person reads on it.
struct TapStep {
  std::string control;
  std::string label;
};

struct Violation {
  ViolationKind kind = ViolationKind::Blank;
  std::string screen;  // the state it was found in
  std::string detail;  // what is wrong, in a line
  std::vector<TapStep> path;
  std::vector<std::string> log;  // the log lines around it
  std::string screenshot;        // a file under the report's folder, if any
  // A notice for an entry the README lists as left out on purpose: reported,
  // but it fails no run.
  bool listed = false;
  // Found on a tab or page of the screen (`tabOf`, the screen a person
  // looks at) that a tap chose: its label as drawn; empty on a screen's
  // own first view.
  std::string tab, tabOf;
};

}  // namespace orv::crawl
