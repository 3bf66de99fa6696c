#pragma once
// What the awakening screen works out without drawing: the rank and colour
// names, the next star and its row, the first requirement a hero falls short
// of, the refining difference texts, and the checked reading of the
// awakening and refining replies.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "app/models/Decimal.h"
#include "app/props/herostarprop.h"
#include "engine/core/Geometry.h"

namespace orv::app {

class Hero;

namespace awaken {

inline constexpr int kFirstStar = 5;  // waiting for the first awakening
inline constexpr int kTopStar = 10;
inline constexpr engine::Color3B kGreen{0, 255, 0}, kRed{255, 0, 0}, kMagenta{255, 0, 255};

// The untranslated rank name of a star (5 to 10); "" below 5.
std::string rankKey(int star);
// The untranslated colour tier name of a colour code (tiers 1 to 5); "" outside.
std::string tierKey(int colourCode);
// The star after `star`, never above 10.
int nextStar(int star);
// The hero's row for a star; null (logged by the caller) when the table lacks it.
const props::HeroStarRow* starRow(int heroId, int star);
// The growth per level over stars 1 to `star` of one primary (1 strength,
// 2 intelligence, 3 agility), as the table holds it.
Decimal growthUpTo(int heroId, int star, int primaryId);

enum class Shortage { None, Shards, Runes, Colour, AtTop, NoRow };
// The first requirement of the next star the hero misses, in the order
// shards, runes, colour; owned amounts equal to the need are enough.
Shortage firstShortage(const Hero& hero, int64_t shards, int64_t runes);
// The toast of a shortage (the rune's goods name in the build language).
std::string shortageText(Shortage s, const std::string& runeName, bool english);

// A refining difference: "+N" in green for 0 and above, "-N" in red below;
// 0 reads "+0" only when `showZero`, else "".
struct DiffText {
  std::string text;
  engine::Color3B color;
};
DiffText diffText(Decimal diff, bool showZero);

// The awakening reply, each field checked: a star outside 1 to 10 or a
// negative or fractional count is dropped with a log line.
struct AwakenReply {
  std::optional<int> star;
  std::optional<int64_t> clipNum, runeNum;
};
AwakenReply readAwakenReply(const nlohmann::json& reply);

// The refining replies: kept and rolled values, the hero's and the player's
// battle soul; what is unsound is dropped with a log line.
struct WashValues {
  std::optional<Decimal> w[3], lw[3];  // strength, agility, intelligence
  std::optional<int64_t> heroBSoul, curBSoul;
};
WashValues readWashReply(const nlohmann::json& reply, const char* what);

// The error code of a reply: 0 when it succeeded, else the code (nothing
// when unreadable, which counts as a failure).
std::optional<int> failureOf(const nlohmann::json& reply, bool* failed);

}  // namespace awaken
}  // namespace orv::app
