#pragma once
// Reads our animation description. An animation named X ships as three files:
// the texture X.png, its atlas X.plist (see SpriteFrameCache.h) and the
// description X.xml. Despite the name, X.xml holds JSON:
//
//   {"secondsPerFrame": 0.0416667,          authored rate (default 1/24 s)
//    "armatures": [
//     {"name": "tab_23",                    an armature made by Armature::create("tab_23")
//      "secondsPerFrame": 0.0416667,        optional per-armature override
//      "bones": [                           parents must exist; file order otherwise free
//        {"name": "body", "parent": "",     "" or absent: a root bone
//         "z": 1,                           drawing order among all bones of the armature
//         "displays": ["body.png", "hit.png"],  sprite frames of X.plist
//         "display": 0,                     shown at setup; -1 shows nothing
//         "x": 0, "y": 0, "rotation": 0,    setup pose relative to the parent bone;
//         "scaleX": 1, "scaleY": 1,         rotation in degrees, clockwise
//         "opacity": 255}],
//      "movements": [                       file order is the movement index
//        {"name": "stand",
//         "frames": 24,                     one cycle lasts this many frames
//         "loop": true,                     the movement's own setting (default false)
//         "bones": {"body": [               keyframes, frame 0 .. frames
//           {"frame": 0, "y": 0},
//           {"frame": 12, "y": 4, "opacity": 128, "display": 1, "tween": false}]},
//         "events": [{"frame": 5, "name": "hit", "bone": "body"}]}]}]}
//
// A keyframe's left-out fields carry over from the keyframe before it (the
// first keyframe starts from the bone's setup pose). Between keyframes
// position, rotation, scale and opacity move linearly unless the earlier
// keyframe says "tween": false; a display index switches when its keyframe is
// reached. Bones a movement does not name stand in their setup pose.
//
// Bad entries are logged and skipped; only a file that is not such an object
// fails as a whole.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace orv::engine {

// `source` names the file in log lines.
std::optional<std::vector<ArmatureData>> parseArmatureFile(std::string_view text, const std::string& source);

}  // namespace orv::engine
