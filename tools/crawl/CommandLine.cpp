/*
 * Locates programs beside the running one through Linux's /proc link, and parses range-checked
 * decimal arguments.
 */
#include "crawl/CommandLine.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace orv::crawl {

std::string besideThisProgram(const std::string& name) {
  std::vector<char> buf(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return name;
  // readlink writes no terminating zero, so the length must come from n.
  std::string self(buf.data(), static_cast<size_t>(n));
  return self.substr(0, self.find_last_of('/') + 1) + name;
}

std::optional<int> wholeArgument(const std::string& text, int lo, int hi) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // Empty text needs its own test, since strtol yields 0 with *end zero; "12x" stops at x.
  if (text.empty() || *end || v < lo || v > hi) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace orv::crawl
