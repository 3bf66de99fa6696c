/*
 * Cuts the text of a native directory listing into paths, and separately indexes paths by file
 * name. The listing arrives as one string, is split at the separator and logged path by path; the
 * map is built from whatever paths the caller passes.
 */
#include "app/common/FileLists.h"

#include "base/Log.h"
#include "native/LstFile.h"

namespace orv::app {

std::vector<std::string> splitFileListing(std::string_view listing, std::string_view separator) {
  std::vector<std::string> out;
  if (separator.empty()) {
    if (!listing.empty()) out.emplace_back(listing);
    return out;
  }
  size_t start = 0;
  // With <=, a listing that ends in the separator gets one last pass, where end equals start and
  // nothing is added.
  while (start <= listing.size()) {
    size_t sep = listing.find(separator, start);
    size_t end = sep == std::string_view::npos ? listing.size() : sep;
    if (end > start) out.emplace_back(listing.substr(start, end - start));
    if (sep == std::string_view::npos) break;
    start = sep + separator.size();
  }
  return out;
}

std::vector<std::string> getDirFileLst(const std::string& directory, const std::string& extension,
                                       std::string_view separator) {
  std::vector<std::string> paths = splitFileListing(LstFile(directory, extension), separator);
  for (const std::string& p : paths) logInfo("%s", p.c_str());
  return paths;
}

std::map<std::string, std::string> getFileLstMap(const std::vector<std::string>& paths) {
  std::map<std::string, std::string> byName;
  // A copy, since the slashes are rewritten in place and the caller's list is const.
  for (std::string path : paths) {
    for (char& c : path)
      if (c == '\\') c = '/';
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    byName[name] = path;
  }
  return byName;
}

}  // namespace orv::app
