#pragma once
// What the union-instance chapters hand the screens: a chapter's instances
// made from the instance table, an enemy team as the union's fights left
// it, and the member fighting a chapter now.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/models/instance/InsObj.h"

namespace orv::app {

// One enemy of an instance, in the order of the instance's line-up (the
// position the server's HP records name as Idx).
struct UnionInsMonster {
  int HeroID = 0;     // the unit it looks like (the monster's ModelID)
  int monsterID = 0;  // the monster row
  int Lvl = 0, Color = 0, Star = 0;
  // 1 of 1 while the union has not hurt it; 0 of 1 once it fell.
  double MaxHP = 1, CurHP = 1, MP = 0;
  bool isBoss = false;
};

// An instance's enemy team for display; MID, Lvl and Nickname name the
// boss (the one of the greatest model id), empty without one.
struct UnionInsTeam {
  int MID = 0;
  int Lvl = 0;
  std::string Nickname;
  std::vector<UnionInsMonster> Fmt;
};

// The member fighting a chapter (the union lets one fight at a time).
struct UnionChlgPlayer {
  int64_t PlayerID = 0;
  std::string Nickname;
  int64_t MID = 0;
  int64_t Lvl = 0;
};

// A chapter's run of instances, each with an instance record of its own
// (sub-stage 0, no stars): its row, its monsters and its drops.
struct UnionInsChapterData {
  int64_t startInsID = 0;
  int64_t endInsID = 0;
  std::vector<int64_t> InsIDKey;  // startInsID to endInsID in order
  std::map<int64_t, InsObj> ins;
};

}  // namespace orv::app
