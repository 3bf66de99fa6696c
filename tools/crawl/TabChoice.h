#pragma once
// Whether a tap that redrew a screen in place chose one of its tabs or
// turned one of its pages: what a person sees as another view of the same
// screen (the task board's Daily beside its Story, the bag's Equipment
// beside its All, a paged book's second page), not a selection, a scroll or
// a button that only changes a line.
//
// The client draws its tabs three ways (the kit's radio group with a
// picture for the chosen one, buttons whose chosen one shows its pressed
// face, buttons under which a pressed picture of their own is shown), and
// each way lets the chosen tab take no finger: pressed again it would only
// show what is shown. So a tab is told by what every row of tabs does when
// it is used: the tapped control, still shown, takes no tap now, and a
// sibling of its kind that took none (the tab chosen before) takes one
// again; the choice moved along the row. The chosen tab is drawn bright: a
// control greyed as it stops taking taps (a count's MIN at its bound, its
// MAX taking taps again) says it is not for now, and is no tab. A button
// that opens a pop-up
// leaves the state, and one that scrolls or selects moves no choice along
// a row, so neither is a tab. A page is a paged view's other page shown by
// the tap (its "<" or ">", a page dot).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"

namespace orv::engine::ui {
class PageView;
}

namespace orv::crawl {

// What the screen holds before a tap, to tell afterwards whether the tap
// chose a tab or turned a page.
struct ChoiceBefore {
  std::weak_ptr<engine::Node> tapped;
  // The tapped control's siblings of its kind that took no tap before it.
  std::vector<std::weak_ptr<engine::Node>> idleSiblings;
  // The paged views shown, each with the page it showed.
  std::vector<std::pair<std::weak_ptr<engine::ui::PageView>, size_t>> pages;
};

// What a tab or page chosen by a tap is called, and which it is.
struct TabChoice {
  std::string label;  // the tab's title as drawn, or "page N of M"
  std::string row;    // the row of tabs it is one of (its holder), or the paged view
  bool page = false;
  size_t pageIndex = 0;  // for a page: which one, from 0
  // The chosen tab's control, or the paged view.
  std::weak_ptr<engine::Node> holder;
};

ChoiceBefore choiceBefore(const std::shared_ptr<engine::Node>& tapped, engine::Node& scene);
// After the tap (which redrew the screen without leaving its state): the
// tab it chose or the page it turned to, or none. `label` is what a person
// reads on the tapped control.
std::optional<TabChoice> choiceAfter(const ChoiceBefore& before, const std::string& label);

// Whether the tab is still the one chosen, or the page still the one shown.
bool stillShown(const TabChoice& choice);

// Whether `node` is shown and would take a tap (the chosen tab would not).
bool takesATap(const engine::Node& node);

}  // namespace orv::crawl
