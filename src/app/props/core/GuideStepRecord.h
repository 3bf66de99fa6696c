#pragma once
// One step of a tutorial script, and a battle script's event group (a step
// list that a battle moment starts). The step display reads these records as
// they are; every field has the value a missing or unreadable cell takes.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/props/core/ColumnType.h"

namespace orv::app::props {

inline constexpr std::size_t kMaxGuideSteps = 64;   // steps in one list
inline constexpr std::size_t kMaxGuideGroups = 32;  // event groups of one battle script
inline constexpr std::size_t kMaxGuideTextBytes = 1024;  // a speech, a node name

struct GuidePoint {
  double x = 0;
  double y = 0;
  bool operator==(const GuidePoint&) const = default;
};

struct GuideColor {
  int r = 255;
  int g = 255;
  int b = 255;
  bool operator==(const GuideColor&) const = default;
};

// Waiting for the next reply of a message id, then `Time` seconds.
struct GuideReplyDelay {
  int MID = 0;
  double Time = 0;
  bool operator==(const GuideReplyDelay&) const = default;
};

struct GuideStep {
  int MsgType = 0;  // 0 a message step, 1 a target step
  int Force = 0;    // 1 forced
  // A guide node name, a position in the 1136 x 640 design space, or "" (none).
  std::variant<std::string, GuidePoint> CBNodeID;
  // Seconds before the step shows (0 none), or a wait for a reply.
  std::variant<double, GuideReplyDelay> DelayTime = 0.0;
  int PassTouch = 0;
  int NotOP = 0;
  std::string PosArm;   // "" (the default finger), "tab_4" or the swipe finger "tab_32"
  int PosArmFlipY = 0;  // the finger's turn, 1 to 4; other values leave it
  GuidePoint NodePosFix;
  int NPCID = 0;  // 0 none
  GuidePoint NpcPos;
  double NpcScale = 1;
  bool NpcFlipX = false;
  GuideColor NpcTitleColor;
  double NpcTitleFontSize = 20;
  std::string Msg;  // "#" starts a new line
  GuidePoint MsgPos;
  GuidePoint MsgSize{400, 70};  // width and height; 0 or less takes 400 and 70
  GuideColor MsgColor;
  double MsgFontSize = 20;
  std::string LastFace;  // the face animation's number after the speech; "" none

  bool isTarget() const { return MsgType == 1; }
  const std::string* nodeName() const { return std::get_if<std::string>(&CBNodeID); }
  const GuidePoint* position() const { return std::get_if<GuidePoint>(&CBNodeID); }
  bool operator==(const GuideStep&) const = default;
};

struct GuideEventParams {
  int p1 = 0;
  double p2 = 0;
  double p3 = 0;
  bool operator==(const GuideEventParams&) const = default;
};

// A battle script's group: the event that starts it and its steps.
struct GuideEventGroup {
  int BEvent = 0;  // 1 to 8
  GuideEventParams BEventParams;
  std::vector<GuideStep> steps;
  bool operator==(const GuideEventGroup&) const = default;
};

// A guide's in-screen list: the steps of a function guide, or the event
// groups of a battle guide (the elements tell which: a group carries
// `BEvent`). An empty list is both.
struct GuideInnerList {
  std::vector<GuideStep> steps;
  std::vector<GuideEventGroup> groups;
  bool operator==(const GuideInnerList&) const = default;
};

// The readers of a script's cells. What breaks the script's structure is a
// load fault, named in the answer: a cell or a field of the wrong kind, an
// unknown field, a list over its bound, a flag or a number outside its range,
// a finger, face or speech the display cannot use. What only changes how a
// step looks takes its default with a log line instead, so one bad colour
// never costs the whole table: a colour that is not {r, g, b} of 0 to 255
// (white), a `MsgSize` that is not {width, height} of finite numbers up to
// 4096 (400 by 70), a font size that is not a decimal text of 1 to 200 (20).
// A `DelayTime` record without `MID` waits for no reply: no delay, logged.
std::string readGuideSteps(const nlohmann::json& cell, std::vector<GuideStep>& out);
std::string readGuideEventGroups(const nlohmann::json& cell, std::vector<GuideEventGroup>& out);
std::string readGuideInnerList(const nlohmann::json& cell, GuideInnerList& out);

// The cells of a script table (record columns).
std::string readCell(const nlohmann::json& cell, std::vector<GuideStep>& out, const ColumnType& type);
std::string readCell(const nlohmann::json& cell, GuideInnerList& out, const ColumnType& type);

}  // namespace orv::app::props
