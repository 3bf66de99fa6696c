#pragma once
// Gems, keyed by goods id: the attribute a fitted gem adds to its item.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct GemRow {
  int ID = 0;
  int AddAttrID = 0;
  double AddAttrVal = 0;
  int AddValOrRate = 0;       // not read
  int EpCareerID = 0;         // 0 every line, 1 physical, 2 spell
  int FitInlayEquipKind = 0;  // the equipment sub-kind whose holes take it
  int InlayCoin = 0;
  int OffloadRetCoin = 0;
  int SkinColor = 0;  // the colour the gem is drawn in
};

class GemProp : public KeyedTable<GemRow, 1> {
 public:
  static constexpr std::string_view kName = "gemprop";
  static LoadResult<GemProp> load(std::string_view text, const std::string& file);
};

const GemProp& gemprop();

}  // namespace orv::app::props
