#pragma once
// What the altar's summon panels share: the request body, the reply's
// success check, the summon bonus (ExtEnc) applied with its gain float, the
// discount badge text, and the two-run slogan.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace orv::app::altar {

inline constexpr int kAltarCoin = 1, kAltarDiamond = 2, kAltarSoul = 3;
inline constexpr const char* kAltarSummonSound = "res/common/sounds/effect/button/panel_2_open.mp3";
// A panel copy is drawn at this share of its template.
inline constexpr float kAltarPanelScale = 0.85f;

// The look the summon panels share.
inline constexpr float kAltarTitleFont = 26, kAltarSloganFont = 20, kAltarPriceFont = 22, kAltarPityFont = 18,
                       kAltarTagFont = 18;
// The countdown and the pity line stand this far over the price holders.
inline constexpr float kAltarLineAbove = 42;
// What a pity line keeps clear of its panel's side.
inline constexpr float kAltarPityMargin = 10;
inline const engine::Color3B kAltarTitleColour{255, 240, 200};
inline const engine::Color3B kAltarPityWhite{255, 255, 255};
inline const engine::Color3B kAltarPityGrey{172, 176, 206};
inline constexpr const char* kAltarCoinIcon = "res/common/texture/coin.png";
inline constexpr const char* kAltarDiamondIcon = "res/common/texture/gold.png";

// {"Ext": 0}, the body of every altar request.
nlohmann::json altarRequestBody();
// ErrCode present and 0.
bool altarReplySucceeded(const nlohmann::json& reply, const char* what);
// Applies a reply's ExtEnc {ID, Param1, Param2}: the new total is the bag
// count of Param2 (items) or the player's amount of the kind, plus Param1,
// written through the player record with the gain float. Nothing for a
// reply without one; a record that cannot be read is logged and skipped.
void applyAltarExtEnc(const nlohmann::json& reply);
// The badge of a price factor: "9折", "8.5折"; "-10%", "-15%" in English.
std::string altarBadgeText(double factor);
// The middle of a node in its parent's space, whatever its anchor and scale.
engine::Vec2 altarCentreOf(const engine::Node& n);
// Two outlined runs side by side, the second in the highlight colour,
// centred on `centre` of `parent`. Returns the runs joined.
std::string altarTwoRuns(engine::Node* parent, const std::string& plain, const std::string& highlighted,
                         engine::Vec2 centre, float fontSize, bool dimmed = false);

}  // namespace orv::app::altar
