#pragma once
// One stage record of the campaign: the player's stars, plays and resets of a
// stage (id, sid), joined with the stage's table row (names, costs, drops)
// and the enemies it shows, each kind of monster once with the boss apart.
// Built from a server record or fresh (score 0) for a stage not reached.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/props/instanceprop.h"

namespace orv::app {

namespace props {
struct InstanceBaseRow;
}

// The live data fields of a record.
struct InsData {
  int id = 0;
  int sid = 0;
  int insID = 0;  // special lines and union stages send InsID
  int score = 0;  // stars, 0 to 3
  int lpNum = 0;  // plays today
  int64_t lpTime = 0;
  // An elite stage's resets of its plays today and the time of the last.
  int reNum = 0;
  int64_t reTime = 0;
};

// One enemy the screen shows: the unit it looks like (ModelID), the monster,
// and the stage's level, colour and star for its monsters.
struct ShowMonster {
  int ModelID = 0;
  int ID = 0;
  int Star = 1;
  int Color = 10;
  int Lvl = 1;
  std::optional<long long> CurHP;  // both given: the icon draws an HP bar
  std::optional<long long> MaxHP;
  bool Boss = false;
  bool operator==(const ShowMonster&) const = default;
};

// The enemies of a stage keyed by monster id, in the order they enter;
// BossID names the boss's key (none: no boss).
struct ShowMonsterTable {
  std::vector<std::pair<int, ShowMonster>> entries;
  std::optional<int> BossID;
  const ShowMonster* find(int key) const;
};

class InsObj {
 public:
  InsObj() = default;
  // A fresh record: no stars, no plays.
  InsObj(int id, int sid);
  // A record from the server's {ID | InsID, NSID, Score, LPNum, LPTime,
  // ReNum, ReTime}; none when it is no record or names no stage (logged).
  // Plays of another day read 0, and so do an elite stage's resets.
  static std::optional<InsObj> fromServer(const nlohmann::json& record);

  const InsData& getData() const { return data_; }
  int id() const { return data_.id; }
  int sid() const { return data_.sid; }
  int getID() const { return data_.id; }
  int getSID() const { return data_.sid; }
  int getInsID() const { return data_.insID; }
  int getLpNum() const { return data_.lpNum; }
  bool isElite() const;
  // True until a battle result has been written into the record.
  bool getFirstChlg() const { return firstChlg_; }

  // The stage's row, or none for a stage the table lacks.
  const props::InstanceRow* getProp() const;
  // The row's name and description in the build language ("" without a row).
  std::string name() const;
  std::string description() const;
  // The name a player reads: the row's, else the chapter and place ("1-3").
  std::string getName() const;
  // Every monster of the line-up and the waves once; a monster flagged as
  // the boss is the BossID entry. Monsters the monster table lacks are left out.
  ShowMonsterTable getShowMonster() const;
  // The drops shown (hidden extras left out); empty without a row.
  std::vector<int> getInsItem() const;
  // The campaign constants (the elite reset price among them).
  static const props::InstanceBaseRow& getRestHeroInsCost();

  void setLpNum(int num, std::optional<int64_t> time = std::nullopt);
  void setReNum(int num, std::optional<int64_t> time = std::nullopt);
  void setScore(int score);
  // Writes a battle result {Score, LPNum, LPTime, ReNum, ReTime}: the counters
  // as sent (a missing one keeps its value), the stars only ever rise.
  void setData(const nlohmann::json& insIf);

  // The chapter that holds the record's stage (its main stage).
  int getChipterID() const;
  int chapter() const { return getChipterID(); }
  // "第" + the chapter's numeral + "章"; in English the ordinal word and
  // " chapter". Chapters past twenty show the text of "零".
  std::string getChipterIDCN() const;
  std::string getChipterName() const { return getChipterIDCN(); }

 private:
  InsData data_;
  bool firstChlg_ = true;
};

// The stage (id, sub-stage) with the campaign's record of it.
InsObj insObjOf(int id, int sid);

// A chapter's ordinal text in the build language ("第三章", "Third chapter");
// chapters outside 1 to 20 take the text of "零" for their numeral.
std::string chapterOrdinalText(int chapter);

}  // namespace orv::app
