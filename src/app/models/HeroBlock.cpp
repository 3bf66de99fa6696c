/*
 * Turns the server's JSON for one hero into a HeroBlock of plain, range-checked values.
 * readHeroBlock settles the ID first, then the numbers, skill levels, worn items and artifact,
 * handing one ServerFieldReader to the helpers so that faults from every level gather in it. It
 * must call logFaults on each way out, as the helpers only record. List entries are matched to
 * slots, holes and grids by index, so a bad gem, level or grid becomes 0 or a default record
 * instead of being dropped.
 */
#include "app/models/HeroBlock.h"

#include <nlohmann/json.hpp>

#include "app/common/IdRanges.h"
#include "app/models/ServerFields.h"

namespace orv::app {
namespace {

// Bounds of the block's numbers: wide enough for every real hero, narrow
// enough that no sum of them can run away.
constexpr int64_t kMaxColour = 1000;
constexpr int64_t kMaxStar = 100;
constexpr int64_t kMaxLevel = 1000;
constexpr int64_t kMaxExp = 2'000'000'000;
// Applies in both directions: refining may be negative, down to -1e6.
constexpr double kMaxRefine = 1e6;
constexpr int64_t kMaxBSoul = 1'000'000'000'000;
constexpr int64_t kMaxFmtIdx = 99;
constexpr int64_t kMaxArtifactStar = 5;
// Wider than the six dress positions, so a list with repeated positions still reaches the
// duplicate check in readHeroBlock.
constexpr std::size_t kMaxEquipEntries = 16;
constexpr std::size_t kMaxListItems = 16;

// The cast does not check for overflow, so the upper bound a caller passes to the reader must fit
// an int. BSoul, which may reach 1'000'000'000'000, is therefore read without this helper.
int intOr0(const Field<int64_t>& f) { return static_cast<int>(f.valueOr(0)); }

// The index is the hole number: an unreadable second gem leaves hole 2 empty and the third gem
// stays in hole 3. Entries past the fourth are ignored.
std::array<int, 4> readGems(const nlohmann::json& entry, ServerFieldReader& r) {
  std::array<int, 4> gems{};
  const nlohmann::json* list = r.list(entry, "InlayGem", kMaxListItems);
  if (!list) return gems;
  for (std::size_t i = 0; i < list->size() && i < gems.size(); ++i)
    gems[i] = intOr0(r.wholeValue((*list)[i], "InlayGem", 0, GEM_MAX_ID));
  return gems;
}

// An entry that is no record comes back as a locked grid with zeros, which keeps the grids after
// it at their own index.
ResGridRecord readGrid(const nlohmann::json& v, ServerFieldReader& r) {
  ResGridRecord g;
  if (!v.is_object()) {
    r.fault("ResHeroInfo", "entry not a record");
    return g;
  }
  g.UnlockFlag = intOr0(r.whole(v, "UnlockFlag", 0, 1));
  g.Star = intOr0(r.whole(v, "Star", 0, kMaxStar));
  g.ArtLvl = intOr0(r.whole(v, "ArtLvl", 0, kMaxLevel));
  return g;
}

// An ArtifactLvl directly in the block selects the grid-record form, and the Artifact record is
// then not looked at. With neither, the hero has no artifact block and an ArtifactStar read on the
// way is discarded.
std::optional<ArtifactBlock> readArtifact(const nlohmann::json& block, ServerFieldReader& r) {
  ArtifactBlock a;
  // Kept optional, so a star that was not sent stays distinct from a star of 0.
  a.ArtifactStar = r.whole(block, "ArtifactStar", 0, kMaxArtifactStar).value;
  if (r.has(block, "ArtifactLvl")) {
    a.form = ArtifactBlock::Form::GridRecords;
    a.ArtifactLvl = intOr0(r.whole(block, "ArtifactLvl", 0, kMaxLevel));
    if (const nlohmann::json* grids = r.list(block, "ResHeroInfo", kMaxListItems))
      for (std::size_t i = 0; i < grids->size() && i < a.ResGridInfo.size(); ++i) a.ResGridInfo[i] = readGrid((*grids)[i], r);
    return a;
  }
  const nlohmann::json* art = r.object(block, "Artifact");
  if (!art) return std::nullopt;
  // This form carries only flags, so Star and ArtLvl of every grid remain 0.
  a.form = ArtifactBlock::Form::UnlockFlags;
  a.ArtifactLvl = intOr0(r.whole(*art, "ArtifactLvl", 0, kMaxLevel));
  if (const nlohmann::json* flags = r.list(*art, "ResGridInfo", kMaxListItems))
    for (std::size_t i = 0; i < flags->size() && i < a.ResGridInfo.size(); ++i)
      a.ResGridInfo[i].UnlockFlag = intOr0(r.wholeValue((*flags)[i], "ResGridInfo", 0, 1));
  return a;
}

}  // namespace

std::optional<EquipEntry> readEquipEntry(const nlohmann::json& entry, ServerFieldReader& r) {
  if (!entry.is_object()) {
    r.fault("EquipIf", "entry not a record");
    return std::nullopt;
  }
  auto id = r.whole(entry, "ID", EQUIP_MIN_ID, EQUIP_MAX_ID);
  // The range is also what lets readHeroBlock index its array of taken positions with Pos
  // unchecked.
  auto pos = r.whole(entry, "Pos", 1, kDressPositions);
  if (!id.present() || !pos.present()) {
    r.fault("EquipIf", "entry without item or position");
    return std::nullopt;
  }
  EquipEntry e;
  e.ID = static_cast<int>(*id.value);
  e.Pos = static_cast<int>(*pos.value);
  e.Lvl = intOr0(r.whole(entry, "Lvl", 0, kMaxLevel));
  e.InlayGem = readGems(entry, r);
  return e;
}

std::optional<HeroBlock> readHeroBlock(const nlohmann::json& block) {
  ServerFieldReader r("hero block");
  if (!block.is_object()) {
    r.fault("block", "not a record");
    r.logFaults();
    return std::nullopt;
  }
  auto id = r.whole(block, "ID", HERO_MIN_ID, HERO_MAX_ID);
  if (!id.present()) {
    if (id.absent()) r.fault("ID", "absent");
    r.logFaults();
    return std::nullopt;
  }
  HeroBlock h;
  h.ID = static_cast<int>(*id.value);
  h.Color = intOr0(r.whole(block, "Color", 0, kMaxColour));
  h.Star = intOr0(r.whole(block, "Star", 0, kMaxStar));
  h.Lvl = intOr0(r.whole(block, "Lvl", 0, kMaxLevel));
  h.Exp = r.whole(block, "Exp", 0, kMaxExp).valueOr(0);
  // Doubles become Decimal here, once, so that later sums of refining are exact. An absent value
  // gives 0.
  auto refine = [&](const char* key) { return Decimal::fromDouble(r.number(block, key, -kMaxRefine, kMaxRefine).valueOr(0)); };
  h.WForza = refine("WForza");
  h.WAgility = refine("WAgility");
  h.WWit = refine("WWit");
  h.LWForza = refine("LWForza");
  h.LWAgility = refine("LWAgility");
  h.LWWit = refine("LWWit");
  h.BSoul = r.whole(block, "BSoul", 0, kMaxBSoul).valueOr(0);
  // A SelSkill of 0 is accepted and kept as a present value, apart from an absent one;
  // Hero::getMPSkill treats the two differently.
  auto sel = r.whole(block, "SelSkill", 0, kSkillSlots);
  if (sel.present()) h.SelSkill = static_cast<int>(*sel.value);
  auto fmt = r.whole(block, "FmtIdx", 0, kMaxFmtIdx);
  if (fmt.present()) h.FmtIdx = static_cast<int>(*fmt.value);

  // SkillLvl wins when both keys are there. With neither key skillLevelsOnly is still set, and
  // SkillLvl stays absent.
  const bool fullSkills = r.has(block, "SkillLvl");
  const char* skillKey = fullSkills ? "SkillLvl" : "SkillLv";
  h.skillLevelsOnly = !fullSkills;
  if (const nlohmann::json* levels = r.list(block, skillKey, kMaxListItems)) {
    std::vector<int> v;
    for (std::size_t i = 0; i < levels->size(); ++i) {
      if (i >= static_cast<std::size_t>(kSkillSlots)) {
        r.fault(skillKey, "levels beyond slot 4 ignored");
        break;
      }
      v.push_back(intOr0(r.wholeValue((*levels)[i], skillKey, 0, kMaxLevel)));
    }
    // An empty list is stored too, so the field then exists with no levels.
    h.SkillLvl = std::move(v);
  }

  if (const nlohmann::json* items = r.list(block, "EquipIf", kMaxEquipEntries)) {
    // Set for any readable list, even one that is empty or whose entries are all refused, so
    // "nothing worn" differs from "not sent".
    h.hasEquipIf = true;
    // One element more than there are positions, so positions 1 to 6 index it directly and 0 goes
    // unused.
    std::array<bool, kDressPositions + 1> taken{};
    for (const auto& entry : *items) {
      auto e = readEquipEntry(entry, r);
      if (!e) continue;
      // The first valid entry keeps the position: of two items at position 3 the later is dropped.
      // An entry refused by readEquipEntry does not occupy its position.
      if (taken[e->Pos]) {
        r.fault("EquipIf", "second item at one position ignored");
        continue;
      }
      taken[e->Pos] = true;
      h.EquipIf.push_back(*e);
    }
  }
  h.artifact = readArtifact(block, r);
  r.logFaults();
  return h;
}

}  // namespace orv::app
