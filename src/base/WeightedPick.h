#pragma once
// The weighted pick of the program's native layer: weights given as one text
// joined by "&" ("50&50&100"), the position (from 1) of the entry chosen with
// a chance proportional to its weight, or 0 when the text holds no positive
// weight. A part that is not a whole number of 0 or more counts as weight 0.
#include <string_view>

#include "base/Random.h"

namespace orv {

int weightedPick(std::string_view weights, Random& random);

}  // namespace orv
