#include "crawl/NoticeList.h"

#include <cctype>

#include "base/Log.h"
#include "platform/FileSystem.h"

namespace orv::crawl {
namespace {

constexpr std::string_view kSection = "## What the client does not do";
constexpr std::string_view kList = "### Entries shown as a notice";
// An entry is a router name: a short identifier. Anything else in
// backquotes (a message name, a folder) is no entry.
constexpr size_t kLongestEntry = 64;

bool isEntryName(std::string_view s) {
  if (s.empty() || s.size() > kLongestEntry || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string_view trimmedEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  return line;
}

}  // namespace

std::optional<std::set<std::string>> noticesListed(std::string_view readme) {
  enum class Where { Before, InSection, InList } where = Where::Before;
  std::set<std::string> out;
  bool found = false;
  size_t from = 0;
  while (from < readme.size()) {
    size_t end = readme.find('\n', from);
    if (end == std::string_view::npos) end = readme.size();
    const std::string_view line = trimmedEnd(readme.substr(from, end - from));
    from = end + 1;
    const bool heading = line.starts_with("#");
    if (heading) {
      // The list ends at the next heading of any level, the section at the
      // next of its own level or higher.
      if (where == Where::InList) where = Where::InSection;
      if (line == kSection) where = Where::InSection;
      else if (where == Where::InSection && line == kList) {
        where = Where::InList;
        found = true;
      } else if (where == Where::InSection && !line.starts_with("###")) where = Where::Before;
      continue;
    }
    if (where != Where::InList || !line.starts_with("- ")) continue;
    for (size_t open = line.find('`'); open != std::string_view::npos;) {
      const size_t close = line.find('`', open + 1);
      if (close == std::string_view::npos) break;
      const std::string_view name = line.substr(open + 1, close - open - 1);
      if (isEntryName(name)) out.emplace(name);
      open = line.find('`', close + 1);
    }
  }
  if (!found) return std::nullopt;
  return out;
}

std::set<std::string> noticesListedInReadme() {
  const std::string file = fs::joinPath(fs::resourceRoot(), "README.md");
  // The README is a few dozen kilobytes; a file far past that is not it.
  constexpr size_t kLongestReadme = 1 << 20;
  const auto text = fs::readFile(file);
  if (!text || text->size() > kLongestReadme) {
    logError("crawl: %s does not read: every notice for a missing screen fails the run", file.c_str());
    return {};
  }
  auto listed = noticesListed(*text);
  if (!listed) {
    logError("crawl: %s has no \"%.*s\" list under \"%.*s\": every notice for a missing screen fails the run",
             file.c_str(), static_cast<int>(kList.size() - 4), kList.data() + 4, static_cast<int>(kSection.size() - 3),
             kSection.data() + 3);
    return {};
  }
  return *listed;
}

}  // namespace orv::crawl
