#pragma once
// The escort's view table: per caravan grade (common up to legendary) its
// armatures, display name, name colour and escort aura, plus the number
// colours and the roads' count and depth scales. The escort screens, the
// escort result screen, the system chat lines and the escort mail read it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"

namespace orv::app::EscortViewProp {

inline constexpr int kFirstGrade = 1;
inline constexpr int kLastGrade = 5;

// Folder of the grade armatures.
inline constexpr const char* kArmPath = "res/uitab/uiEscort/animations/";
// The moving caravan's sequence in its armature (armNameAct).
inline constexpr const char* kCaravanMovement = "run";

// One grade's row. Texts are already passed through the text lookup.
struct GradeView {
  int grade = 0;
  std::string armName;     // grade-choice armature ("yasong_N")
  std::string armNameAct;  // moving caravan and chosen team picture ("ys_N")
  std::string CN;          // display name
  engine::Color3B txtColor;
  std::string addAttr;  // the escort aura, e.g. "10%" + "Double attack"
  std::string path;     // folder of both armatures
};

// The row of a grade; nothing outside 1 to 5.
std::optional<GradeView> getGradeByType(int64_t grade);

// The display name of an escort grade through the text lookup, in the build's
// language or in `language` ("en", or "cn"); nothing outside 1 to 5.
std::optional<std::string> getCNByType(int64_t grade);
std::optional<std::string> getCNByType(int64_t grade, std::string_view language);

// The colour of a grade's name; white outside 1 to 5.
engine::Color3B getGradeColor(int64_t grade);

// Number colours by key: "coinColor", "magicStoneColor", "goldColor";
// nothing for another key.
std::optional<engine::Color3B> getNumTxtColor(std::string_view key);

// Road layout: the number of roads and the depth scales of the front (lowest)
// and back (highest) road.
int getEscortRoadNum();
double getFrontRoadScale();
double getBackRoadScale();

}  // namespace orv::app::EscortViewProp
