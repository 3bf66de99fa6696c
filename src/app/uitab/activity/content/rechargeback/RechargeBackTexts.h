#pragma once
// The recharge-back explanation: two titled sections of three-part
// paragraphs (plain, highlighted, plain), all looked up.
#include <vector>

#include "app/uitab/common/text/CreateTextAreaLayout.h"

namespace orv::app::activityUi {

// The sections in the build's language, every text of `fontSize`; the
// highlighted parts in `highlight`.
std::vector<TextAreaSection> rechargeBackSections(float fontSize, engine::Color3B highlight, float sectionGap);

}  // namespace orv::app::activityUi
