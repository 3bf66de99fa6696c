/*
 * Maps a one-based colour index to a name colour, with white for any index outside the table.
 */
#include "app/common/infoColorProp.h"

#include <cstddef>

namespace orv::app::infoColorProp {

engine::Color3B getNameColor(int index) {
  if (index < 1 || index > static_cast<int>(kNameColors.size())) return kNameColors[0];
  // Index 4 reads slot 3, purple.
  return kNameColors[static_cast<std::size_t>(index - 1)];
}

}  // namespace orv::app::infoColorProp
