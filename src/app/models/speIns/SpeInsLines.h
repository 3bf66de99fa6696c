#pragma once
// The special instances as their screens read them (SPEINSPROP): per line
// (1 trial, 2 bone, 3 to 6 the middle lines) the first instance id, the
// line-up type, the host's portrait, the pictures of each level, the plays
// a day and the plays used today, and the hero limit; per line and level the
// instance fought. Built on the speinsprop table and the campaign model's
// records of the line's instances.
#include <optional>
#include <string>
#include <vector>

#include "app/models/instance/InsObj.h"
#include "app/props/speinsprop.h"

namespace orv::app {

struct SpeInsLevelItem {
  std::string battlebgpath;
  std::string fontpath;
};

struct SpeInsLineCon {
  int line = 0;
  int startInsID = 0;
  int lineupType = 0;
  std::string battlebigheropath;
  std::vector<SpeInsLevelItem> lstItemIf;  // level 1 first
  int ineMaxCount = 0;
  std::optional<int> limitSex;
  // The plays of the line's instances today.
  int useIneNum() const;
};

class SpeInsLines {
 public:
  // The line's configuration; none for an unknown line.
  std::optional<SpeInsLineCon> getCurTypeConByType(int line) const;
  // The instance of a line's level; none without its row.
  std::optional<InsObj> getIns(int line, int level) const;
  const props::SpeInsRow* getSptinsProp(int line, int level) const;
  // The sex a hero must have on the line; none when any may fight.
  std::optional<int> getSpeInsLineupLimit(int line) const;
  // The plays left today of the line that holds the instance; none for an
  // instance of no line.
  std::optional<int> playsLeftOf(int insId) const;
};

const SpeInsLines& SPEINSPROP();

}  // namespace orv::app
