#pragma once
// The router entries the client's README lists as shown by a notice on
// purpose ("What the client does not do", its "Entries shown as a notice"):
// the one place that says which features this build leaves out. A notice
// for any other entry is a screen missing by accident.
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace orv::crawl {

// The entries named in backquotes by the items of that list; none when the
// README has no such list.
std::optional<std::set<std::string>> noticesListed(std::string_view readme);

// The same, read from the README under the resource root; an empty set
// (every notice then fails the run) with a logged reason when it does not read.
std::set<std::string> noticesListedInReadme();

}  // namespace orv::crawl
