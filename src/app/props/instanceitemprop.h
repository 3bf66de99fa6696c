#pragma once
// The campaign's drop table: per stage (id, sid) the list of what it can
// drop, with the index from a visible goods id to the main stages that drop
// it. The client reads the visible ids; the server's roll over the same rows
// (getItemsJsonForServ, myRcdHit) lives here so that both read one format.
//
// File form: `Items` lists six numbers per entry: goods id, count, chance in
// percent, Ext (1: hidden from the client's drop list), FirstB (1: dropped on
// the first clear), SpeBurst (1: a guaranteed-share drop).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"
#include "base/Random.h"

namespace orv::app::props {

struct InstanceDrop {
  int ID = 0;
  int Num = 0;
  int Rate = 0;
  bool Ext = false;
  bool FirstB = false;
  bool SpeBurst = false;
};

struct InstanceItemRow {
  int ID = 0;
  int SID = 0;
  std::vector<int> Items;            // the cells
  std::vector<InstanceDrop> drops;  // read from them
};

class InstanceItemProp : public KeyedTable<InstanceItemRow, 2> {
 public:
  static constexpr std::string_view kName = "instanceitemprop";
  static LoadResult<InstanceItemProp> load(std::string_view text, const std::string& file);

  // The visible goods ids of the stage's drops in list order; empty without a row.
  std::vector<int> getItemsForCli(int id, int sid) const;
  // The main stages whose visible drops hold the goods (the index itself,
  // in no fixed order); empty for goods no main stage shows.
  const std::vector<int>& getItemInInsID(int itemId) const;
  // Every entry as ID|Num|Rate joined by ","; empty without a row.
  std::string getItemsForServ(int id, int sid) const;
  // The server's roll: the JSON text of the dropped list [{ID, Num}], a
  // guaranteed-share drop followed by the marker {ID 0, Num 0}. `clears` is
  // how often the stage was cleared before, `shareHits` how often one of its
  // guaranteed-share entries dropped.
  std::string getItemsJsonForServ(int id, int sid, int clears, int shareHits, Random& random) const;

 private:
  std::unordered_map<int, std::vector<int>> itemID2InstanceID_;
};

// Whether a guaranteed-share entry of chance `rate` drops now, after `clears`
// clears of which `hits` dropped it: always when dropping keeps the share
// within the rate, never when the share has reached it, else a roll on a
// raised rate.
bool myRcdHit(int clears, int hits, int rate, Random& random);

const InstanceItemProp& instanceitemprop();

}  // namespace orv::app::props
