#pragma once
// What the automated players' programs (the crawl, the journey) read from
// their command line and the place they run from.
#include <optional>
#include <string>

namespace orv::crawl {

// A program of this build folder: `name` beside the running program.
std::string besideThisProgram(const std::string& name);

// A whole number from lo to hi written in full, or nothing.
std::optional<int> wholeArgument(const std::string& text, int lo, int hi);

}  // namespace orv::crawl
