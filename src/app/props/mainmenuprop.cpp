/*
 * Loads the button rows of the menu bars and splits their joined lists. Keys, pictures and
 * captions are parallel: entry n of each list belongs to the same button, so load refuses lists of
 * different length. The same splitter serves load and the row's own accessors, so what was checked
 * is what callers get. Any fault, in a row or in the set of rows, refuses the whole table.
 */
#include "app/props/mainmenuprop.h"

#include <algorithm>
#include <set>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

namespace {

bool endsWith(const std::string& s, std::string_view tail) {
  // The size must be strictly greater, so a bare ".png" is no picture name; the test also keeps
  // the subtraction from wrapping below zero.
  return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A picture is a plain file name: no folder, no way out of the picture folder.
bool plainPicture(const std::string& s) {
  return endsWith(s, ".png") && s.find('/') == std::string::npos && s.find('\\') == std::string::npos &&
         s.find("..") == std::string::npos;
}

}  // namespace

std::vector<std::string> splitMenuList(std::string_view text) {
  std::vector<std::string> out;
  // Without this an empty text would give one empty entry instead of an empty list, and load could
  // not tell that a bar has no buttons.
  if (text.empty()) return out;
  size_t start = 0;
  while (true) {
    size_t end = text.find(MainMenuProp::kJoin, start);
    // Empty entries are kept so that positions stay parallel: "a||b" gives "a", "" and "b", and
    // "a|" gives "a" and "".
    out.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

std::vector<std::string> MainMenuRow::keys() const { return splitMenuList(menuRight); }
std::vector<std::string> MainMenuRow::pictures() const { return splitMenuList(btnPath); }
std::vector<std::string> MainMenuRow::titles() const { return splitMenuList(btnTitle); }

const std::vector<std::string>& mainMenuKeys() {
  // Built at the first call and kept for the program's run, so the returned reference stays valid.
  // A key missing from this list is refused by load, so a new button has to be added here too.
  static const std::vector<std::string> kKeys = {"FendoAwaken",     "FendohandBook", "Fendobag",  "Fendohero",
                                                 "FendobackToCity", "Fendofriend",   "FendreBorn"};
  return kKeys;
}

LoadResult<MainMenuProp> MainMenuProp::load(std::string_view text, const std::string& file) {
  using R = MainMenuRow;
  Schema<R> s("mainmenuprop", {"Group", "Variant"});
  s.keyRange("Group", 1, 3, "a bar (1 and 2 vertical, 3 horizontal)");
  s.keyRange("Variant", 1, 2, "a bar's form");
  s.col("Group", &R::Group)
      .col("Variant", &R::Variant)
      .col("scale", &R::scale)
      .col("menuRight", &R::menuRight)
      .col("btnPath", &R::btnPath)
      .col("btnTitle", &R::btnTitle);
  auto result = loadTable<MainMenuProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  const auto& known = mainMenuKeys();
  int rowNo = 0;
  for (const R& row : result.table->rows()) {
    ++rowNo;
    const std::string where = "Group " + std::to_string(row.Group) + ", Variant " + std::to_string(row.Variant);
    const auto keys = row.keys(), pictures = row.pictures(), titles = row.titles();
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // as well.
    if (!(row.scale > 0 && row.scale <= 2))
      faults.push_back(LoadError{file, rowNo, where, "scale", "expected a length factor above 0, at most 2"});
    if (keys.empty() || pictures.size() != keys.size() || titles.size() != keys.size())
      faults.push_back(
          LoadError{file, rowNo, where, "menuRight", "expected one or more buttons, each with a picture and a caption"});
    std::set<std::string> seen;
    for (const auto& k : keys)
      if (std::find(known.begin(), known.end(), k) == known.end() || !seen.insert(k).second)
        faults.push_back(LoadError{file, rowNo, where, "menuRight", "expected known button keys, each once: " + k});
    for (const auto& p : pictures)
      if (!plainPicture(p))
        faults.push_back(LoadError{file, rowNo, where, "btnPath", "expected a .png file name without a folder: " + p});
    for (const auto& t : titles)
      if (t.empty() || t.find_first_not_of(' ') == std::string::npos)
        faults.push_back(LoadError{file, rowNo, where, "btnTitle", "expected a caption that is not blank"});
  }
  // Every bar has both forms: the bars look rows up by these six keys.
  for (int g = 1; g <= 3; ++g)
    for (int v = 1; v <= 2; ++v)
      if (!result.table->getProp(g, v))
        faults.push_back(LoadError{file, 0, "Group " + std::to_string(g) + ", Variant " + std::to_string(v),
                                   "Group", "expected a row for every bar and form"});
  if (!faults.empty()) return LoadResult<MainMenuProp>::failure(std::move(faults));
  return result;
}

const MainMenuProp& mainmenuprop() { return shippedTable<MainMenuProp>(); }

}  // namespace orv::app::props
