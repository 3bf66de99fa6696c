#pragma once
// The climb tower's constants in one row under the key 1. The client reads
// the highest floor a sweep may pass; the others are the server's rules,
// kept so one file describes the tower for both sides.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct TowerBaseRow {
  int ID = 0;             // the key, 1
  int MaxHookLayer = 0;   // the highest floor a sweep may pass
  int ResetNum = 0;       // the server's base resets a day
  int CentreLvl = 0;      // the server's matching level band for defenders
  int AvgTPowerDist = 0;  // the server's power spread of defenders
  int ACEncHP = 0;        // percent of HP the abandoned camp gives back
  int MinDPEncVit = 0;    // least stamina of the dwarf party
  int MaxDPEncVit = 0;    // most stamina of the dwarf party
};

class TowerBaseProp : public KeyedTable<TowerBaseRow, 1> {
 public:
  static constexpr std::string_view kName = "towerbaseprop";
  static constexpr int kKey = 1;
  static LoadResult<TowerBaseProp> load(std::string_view text, const std::string& file);

  // The row under kKey; null when the file has none (a load fault).
  const TowerBaseRow* row() const { return getProp(kKey); }
};

const TowerBaseProp& towerbaseprop();

}  // namespace orv::app::props
