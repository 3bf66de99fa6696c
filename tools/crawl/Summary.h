#pragma once
// The crawls of one commit side by side: each run's counts by kind, and the
// router's coverage over all runs (an entry counts as reached when a tap
// from the main city reached it in any run), with what is known of the
// entries no run reached.
#include <string>
#include <vector>

namespace orv::crawl {

// Reads the runs' report.json files; the text to print, or the reason it
// cannot be made.
bool summarize(const std::vector<std::string>& reportFiles, std::string& text);

}  // namespace orv::crawl
