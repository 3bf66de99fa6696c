#pragma once
// Texts a player cannot read whole because a picture or a control drawn
// after them covers part of their ink: a button over a caption, a frame over
// a count. Judged by the pixels, as a person sees them: a picture's box is
// not its ink (a round button's corners are clear), so only what a later
// node really paints over the letters counts.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "crawl/Observer.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"

namespace orv::crawl {

// Draws the scene as it stands into an image of `world` (world coordinates,
// one pixel a point), no time passing and no text reported: the crawl's
// client gives one (CrawlClient::drawArea).
using AreaPainter = std::function<std::optional<engine::Image>(const engine::Rect& world)>;

// The share of a text's ink a cover may hide before the text is reported,
// set by measurement over a crawl of every screen: of the lines a later
// node's box meets, four in five lose under 5 % (the anti-aliased rim of a
// letter or its outline under a neighbouring frame), the few between 5 and
// 15 % are descenders tucked under the top of an icon below or a badge over
// a title's rim, which a person still reads; from 15 % on, part of a letter
// is gone (a title's top half under a bar, a count under a button).
inline constexpr double kHiddenInkShare = 0.15;

// The texts of `texts` (drawn in `scene`, as read on its frame) whose ink is
// hidden more than `share`, or a letter of it all but hidden, under a node drawn after them that paints: not
// a text (text over text is an overflow), not one of the text's own parents
// (the panel it stands on), not a see-through veil. Each line once, with
// the text, its path and the topmost cover's path. A text in `moving`
// travels by itself (a walking figure's name) and only passes what it meets.
std::vector<std::string> hiddenTexts(const std::vector<DrawnText>& texts, engine::Node& scene,
                                     const AreaPainter& paint, const std::set<const engine::Node*>& moving = {},
                                     double share = kHiddenInkShare);

}  // namespace orv::crawl
