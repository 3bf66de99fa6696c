#pragma once
// The line between the owned and the waiting heroes of a roster tab: a 715
// by 50 strip with the centred caption between two flowers, the left one
// mirrored.
#include <memory>

#include "engine/ui/Layout.h"

namespace orv::app::heroDivier {

inline constexpr float kWidth = 715, kHeight = 50;
inline constexpr const char* kFlower = "res/common/texture/flower.png";
inline constexpr const char* kCaptionName = "caption";

std::shared_ptr<engine::ui::Layout> divider();

}  // namespace orv::app::heroDivier
