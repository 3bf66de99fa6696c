#pragma once
// What part a picture plays on a control, told from the file the client
// draws: the control's own icon (a close cross, a hero's head, a chest), a
// badge the client puts on it to call the player (the red "!" dot, the
// corner star of an item that can be made, the "new" sparkle), or what it
// stands on (a frame, a plate, a tab's face, a background). Only an icon
// says what the control does: a player sees a button that shows only a
// badge, a frame or a plate as a button without a title.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

namespace orv::crawl {

enum class PictureRole { Icon, Badge, Frame };

// The role of the picture at `path` (a file path or an atlas frame name).
PictureRole pictureRole(std::string_view path);

// Whether a picture shows a mark in its middle (its middle half each way):
// a sign, a figure or a thing, drawn as edges across a row. A plate, a tab's
// face or a button's plain face is lit from the top, so each of its rows
// is one colour, and a frame is empty there: a player reads nothing on them
// whatever their file is called ("btn_escort", "hall_tab", "btn_ok").
// `region` is the picture's place in `image` (an atlas frame's), `rotated`
// when it is stored turned a quarter clockwise.
bool showsAMark(const engine::Image& image, engine::Rect region, bool rotated);

// The words of a picture's file name, without its folder and extension:
// runs of letters, split at a capital that follows a small letter
// ("powerBg" is "power", "bg"), in lower case.
std::vector<std::string> pictureWords(std::string_view path);

}  // namespace orv::crawl
