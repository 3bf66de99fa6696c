#pragma once
// The rows of a list that show one of many: a hero card of the roster, an
// item of the bag or of an equipment grid. A tap on such a row shows the
// same panel (the hero's, the item's card) with that row's data, so the
// panel's controls are the same doors for every row; what differs is what
// it reads. Rows are told apart by kind, by the client's own records (the
// hero's id, the item's kind, and whether the bag holds enough of it to
// make something or marks it for use, as its card then offers a door of
// its own), never by what they draw: two items of one kind show one card,
// and reading both says nothing more.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Node.h"

namespace orv::crawl {

struct RowKind {
  std::string list;  // the list the row stands in (its scroll view's path)
  std::string kind;  // what the panel shows for it: one reading per kind
  std::string name;  // how a person calls it, for the taps of a finding
};

// The kind of row `control` is (the control or a row it stands in), or none
// for a control that is no row of one of many.
using RowKindOf = std::function<std::optional<RowKind>(const engine::Node& control)>;

// The client's rows: a roster card by its hero, a goods icon by its item's kind.
std::optional<RowKind> clientRowKind(const engine::Node& control);

// The path of the scroll view `node` stands in, or empty outside any.
std::string listOf(const engine::Node& node);

}  // namespace orv::crawl
