#pragma once
// Directory listings as the resource code uses them.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

// The pieces of a listing text joined by `separator`, in order; empty pieces
// are dropped, so an empty listing gives no path.
std::vector<std::string> splitFileListing(std::string_view listing, std::string_view separator = "||");

// The paths of the files in `directory` whose names end in `extension`, from
// the native listing split at `separator`; each is also written to the log.
std::vector<std::string> getDirFileLst(const std::string& directory, const std::string& extension,
                                       std::string_view separator = "||");

// File name -> path with forward slashes, for every path in order; a later
// path with the same file name replaces an earlier one.
std::map<std::string, std::string> getFileLstMap(const std::vector<std::string>& paths);

}  // namespace orv::app
