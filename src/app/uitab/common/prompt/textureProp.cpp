/*
 * Looks up one field of a currency entry by exact, case-sensitive key, copying the path into an
 * owned string.
 */
#include "app/uitab/common/prompt/textureProp.h"

namespace orv::app::textureProp {

std::optional<Field> fieldOf(const textureEntry& entry, std::string_view key) {
  if (key == "path") return Field{std::string(entry.path)};
  if (key == "scale") return Field{entry.scale};
  if (key == "color") return Field{entry.color};
  return std::nullopt;
}

}  // namespace orv::app::textureProp
