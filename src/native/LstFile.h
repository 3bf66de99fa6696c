#pragma once
// Directory listing in the one-text form the script-side helpers split.
#include <string>

namespace orv {

// Paths of the regular files directly in `directory` whose names end in
// `extension` ("png" and ".png" both mean files ending in ".png"; "" lists
// every file), sorted and joined by "||". The empty text when there is none
// or the directory cannot be read.
std::string LstFile(const std::string& directory, const std::string& extension);

}  // namespace orv
