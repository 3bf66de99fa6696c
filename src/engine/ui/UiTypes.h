#pragma once
// Small value types shared by the widgets.
#include <cstdint>

#include "engine/core/Geometry.h"

namespace orv::engine::ui {

// Where a picture comes from: a file, or a frame of a loaded atlas.
enum class TextureResType { Local, Plist };

// Touch phases as widget handlers see them; the numbers are the game's
// phase codes (began 0, moved 1, ended 2, cancelled 3).
enum class TouchEventType : int { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Stretchable centre of a nine-slice picture, in picture pixels from its top
// left: x is the left border's width, y the top border's height, width and
// height the centre's size. An empty rectangle means "the middle third".
using CapInsets = Rect;

}  // namespace orv::engine::ui
