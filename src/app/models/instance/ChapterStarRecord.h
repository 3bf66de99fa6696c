#pragma once
// The star record of one chapter in one mode, and what a chapter needs to
// open (its level and the stage before it).
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace orv::app {

struct ChapterStarRecord {
  std::string ctype;  // "nor" or "hero"
  int chapterID = 0;
  int instNum = 0;     // main stages of the chapter
  int totalScore = 0;  // instNum x 3
  int score = 0;       // best stars of its main stages
  bool fullmark = false;  // once reached, never set back
  bool boxIsGot = false;  // once claimed, never set back
  // The box id: the chapter, plus 10000 in elite mode.
  int boxId() const;
  nlohmann::json toJson() const;
};

struct OpenNeed {
  int openNeedLvl = 1;
  int openNeedInsID = 1;
  int openNeddInsSID = 0;
  std::optional<int> openNeedChapID;  // elite stages: the normal chapter that must be open
};

// What stages need to open.
struct InsOpenPorp {
  static constexpr int needchapID = 2;  // elite stages need chapter 2 open
  OpenNeed getChapNeed(int chapterId) const;
  OpenNeed getOpenNeed(int id, int sid) const;
};

const InsOpenPorp& insOpenPorp();

}  // namespace orv::app
