/*
 * Builds a line's configuration by walking the speinsprop rows on each call, and gets the plays
 * used by summing the campaign records of the line's instances. The object holds no state, so the
 * one shared instance serves all callers.
 */
#include "app/models/speIns/SpeInsLines.h"

#include <algorithm>


namespace orv::app {

int SpeInsLineCon::useIneNum() const {
  int used = 0;
  for (size_t lvl = 1; lvl <= lstItemIf.size(); ++lvl)
    used += insObjOf(startInsID + static_cast<int>(lvl), 0).getLpNum();
  return used;
}

std::optional<SpeInsLineCon> SpeInsLines::getCurTypeConByType(int line) const {
  std::optional<SpeInsLineCon> con;
  for (const props::SpeInsRow& r : props::speinsprop().rows()) {
    if (r.Line != line) continue;
    if (!con) {
      con.emplace();
      con->line = line;
      // A line's ids must run consecutively by level, as useIneNum adds the level back: with id
      // 1203 at level 3 the start is 1200, and level 1 is 1201.
      con->startInsID = r.InsID - r.Level;
      con->lineupType = r.LineupType;
      con->battlebigheropath = r.BigHeroPath;
      con->ineMaxCount = r.MaxCount;
      if (r.LimitSex != 0) con->limitSex = r.LimitSex;
    }
    // Rows may come in any level order; the list grows to the highest seen.
    if (con->lstItemIf.size() < static_cast<size_t>(r.Level)) con->lstItemIf.resize(r.Level);
    con->lstItemIf[r.Level - 1] = {r.BattleBgPath, r.FontPath};
  }
  return con;
}

std::optional<InsObj> SpeInsLines::getIns(int line, int level) const {
  const props::SpeInsRow* r = getSptinsProp(line, level);
  if (!r) return std::nullopt;
  return insObjOf(r->InsID, 0);
}

const props::SpeInsRow* SpeInsLines::getSptinsProp(int line, int level) const {
  return props::speinsprop().getProp(line, level);
}

std::optional<int> SpeInsLines::getSpeInsLineupLimit(int line) const {
  auto con = getCurTypeConByType(line);
  return con ? con->limitSex : std::nullopt;
}

std::optional<int> SpeInsLines::playsLeftOf(int insId) const {
  for (const props::SpeInsRow& r : props::speinsprop().rows()) {
    if (r.InsID != insId) continue;
    auto con = getCurTypeConByType(r.Line);
    if (!con) return std::nullopt;
    // The limit covers the whole line: 5 a day with 2 and 1 used on two levels leaves 2.
    return std::max(0, con->ineMaxCount - con->useIneNum());
  }
  return std::nullopt;
}

const SpeInsLines& SPEINSPROP() {
  static const SpeInsLines lines;
  return lines;
}

}  // namespace orv::app
