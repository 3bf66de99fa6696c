#pragma once
// The source kinds of items: each code an item's Provenance column may list
// (1 to 20) with the sentence and icon of the row that shows it, the name of
// the feature behind it, when that feature is open and the router operation
// that takes the player there. Codes 1 (campaign drops) and 5 (composition)
// only carry their meaning: drops come from the campaign's drop lists and
// composition is shown elsewhere, so they have no icon, level or action.
//
// Texts are the Chinese source texts; callers pass them through getLangTxt.
// A row is open by one of three rules: a fixed player level (OpenLevel), the
// level of a feature-unlock row (OpenKey), or the mystery merchant's stay
// (Merchant).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct GoodsProvenanceRow {
  int Code = 0;
  std::string Text;   // the row's sentence
  std::string Text2;  // a second sentence joined to the first with "-" (empty: none)
  std::string Img;    // the icon's file name in the source-icon folder (empty: none)
  std::string From;   // the feature's name for the level toast (empty: none)
  int OpenKey = 0;    // a feature-unlock row whose level opens the source (0: none)
  int OpenLevel = 0;  // a fixed opening level (0: none)
  int Merchant = 0;   // 1: open while the mystery merchant stays
  std::string GoEvent;  // a router operation (empty: none)
  int GoArg = 0;        // its argument: a shop type or an activity kind (0: none)
  int SoulVipGate = 0;  // 1: the altar's soul-summoning VIP level gates the action
};

class GoodsProvenanceProp : public KeyedTable<GoodsProvenanceRow, 1> {
 public:
  static constexpr std::string_view kName = "GoodsProvenanceProp";
  static constexpr int kFirstCode = 1, kLastCode = 20;
  static constexpr int kCampaignCode = 1, kComposeCode = 5;
  static LoadResult<GoodsProvenanceProp> load(std::string_view text, const std::string& file);
};

const GoodsProvenanceProp& goodsprovenanceprop();

// The router operations a source row may name.
const std::vector<std::string_view>& provenanceRouterOperations();

// The folder of the source icons.
inline constexpr const char* kProvenanceIconDir = "res/common/texture/head/open/";

// The codes of a Provenance text in their order: entries that are no whole
// number, or fall outside 1 to 20, are left out and named in `rejected`.
std::vector<int> readProvenanceCodes(std::string_view text, std::vector<std::string>* rejected = nullptr);

}  // namespace orv::app::props
