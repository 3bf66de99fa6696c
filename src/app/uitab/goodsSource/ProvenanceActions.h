#pragma once
// The source kinds as the item popups show them: a kind's texts in the
// build's language, its icon, whether it is open now, the texts of a closed
// one, and its go-to action through the router.
//
// Open test: kinds open by the mystery merchant (3 and 10) are open while the
// merchant stays in the main city, whatever the player's level; every other
// kind is open from its opening level (a fixed level, or that of its
// feature-unlock row; a kind whose row is missing stays closed, logged).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/GoodsProvenanceProp.h"

namespace orv::app {

class UIControl;

struct ProvenanceKind {
  int code = 0;
  std::string cn;      // the row's sentence
  std::string fromCN;  // the feature's name (empty for the merchant's kinds)
  std::string img;     // the icon's full path
  std::optional<int> OpenLevel;
  bool merchant = false;
  bool hasGoEvent = false;
};

// The kind of a code, with its texts looked up now; nothing outside 1 to 20.
std::optional<ProvenanceKind> provenanceKind(int code);
bool isProvenanceOpen(const ProvenanceKind& kind);
// "神秘商人未到访" for the merchant's kinds, else "未开放" (looked up).
std::string provenanceClosedText(const ProvenanceKind& kind);
// The toast of a closed kind in the ways-to-obtain popup: the merchant's
// text, or "战队" + level + "等级开放" + the feature's name.
std::string provenanceLevelToast(const ProvenanceKind& kind);
// Runs the kind's go-to action (nothing for a kind without one).
void goProvenance(int code);

// The codes of an item's Provenance text that become rows: whole numbers 1
// to 20 but 1 and 5, in text order. The rest is skipped with one log line
// naming the item and every entry left out.
std::vector<int> provenanceRowCodes(int64_t goodsId, std::string_view provenance);

}  // namespace orv::app
