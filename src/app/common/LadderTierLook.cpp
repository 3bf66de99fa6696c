/*
 * Maps a tier number and a board place to an emblem, and both to a colour. A score is first
 * resolved to its tier row and then takes the same path as a row passed in directly. The emblem is
 * chosen first because the top tier's colour depends on it.
 */
#include "app/common/LadderTierLook.h"

namespace orv::app {
namespace {

// The emblem by tier number; a diamond has two, by board place.
std::optional<std::string> tierEmblemOf(int64_t tier, int64_t place) {
  switch (tier) {
    case 1: return "tab_26";
    case 2: return "tab_27";
    case 3: return "tab_28";
    case 4: return "tab_29";
    // Places 1 to 3 give tab_31; place 4, or 0 for unranked, gives tab_30.
    case 5: return place >= 1 && place <= 3 ? "tab_31" : "tab_30";
    default: return std::nullopt;
  }
}

engine::Color3B tierColorOf(int64_t tier, const std::string& emblem) {
  switch (tier) {
    case 1: return {255, 138, 4};
    case 2: return {205, 205, 205};
    case 3: return {255, 240, 0};
    case 4: return {236, 192, 255};
    // Reached only for tier 5, since ladderTierLook returns before this when a tier has no emblem.
    default: return emblem == "tab_31" ? engine::Color3B{255, 0, 0} : engine::Color3B{0, 235, 255};
  }
}

}  // namespace

std::optional<LadderTierLook> ladderTierLook(const props::LadderRankRow& tier, int64_t ladRank) {
  auto emblem = tierEmblemOf(tier.RankField, ladRank);
  if (!emblem) return std::nullopt;
  LadderTierLook look;
  // The look points at the caller's row and does not copy it, so the row must outlive the look.
  look.tier = &tier;
  look.color = tierColorOf(tier.RankField, *emblem);
  // Moved last, because the colour above still reads the emblem.
  look.animation = std::move(*emblem);
  return look;
}

std::optional<LadderTierLook> ladderTierLookOf(std::optional<int64_t> score, int64_t ladRank) {
  if (!score || *score < 0) return std::nullopt;
  const props::LadderRankRow* tier = props::ladderrankprop().getDesc(*score);
  if (!tier) return std::nullopt;
  return ladderTierLook(*tier, ladRank);
}

std::optional<std::string> ladderSectionEmblem(int64_t section, int64_t rank) { return tierEmblemOf(section, rank); }

}  // namespace orv::app
