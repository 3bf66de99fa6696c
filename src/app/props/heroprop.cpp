/*
 * Loads the hero table and builds the way back from shard item to hero. The schema ties columns to
 * row members; the load then walks the rows and refuses the whole table if two heroes claim one
 * shard item, which gives the reverse lookup a single answer per item.
 */
#include "app/props/heroprop.h"

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {
namespace {

// A pair call fills one member with the text in both languages, a col call fills one plain member.
// Column names must match the table's own spelling.
Schema<HeroRow> schema() {
  using R = HeroRow;
  Schema<R> s("heroprop", {"ID"});
  s.keyRange("ID", HERO_MIN_ID, HERO_MAX_ID, "a hero id");
  s.col("ID", &R::ID)
      .pair("Name", &R::Name)
      .pair("Desc", &R::Desc)
      .pair("Desc2", &R::Desc2)
      .pair("Desc3", &R::Desc3)
      .col("CareerID", &R::CareerID)
      .col("CareerKind", &R::CareerKind)
      .col("CareerKind2", &R::CareerKind2)
      .col("CareerKind3", &R::CareerKind3)
      .col("CampKind", &R::CampKind)
      .col("MPType", &R::MPType)
      .col("PosType", &R::PosType)
      .col("InitHateValue", &R::InitHateValue)
      .col("Sex", &R::Sex)
      .col("Star", &R::Star)
      .col("RealStar", &R::RealStar)
      .col("Forza", &R::Forza)
      .col("Agility", &R::Agility)
      .col("Wit", &R::Wit)
      .col("HP", &R::HP)
      .col("PAttack", &R::PAttack)
      .col("MAttack", &R::MAttack)
      .col("PArmor", &R::PArmor)
      .col("MArmor", &R::MArmor)
      .col("MSpeed", &R::MSpeed)
      .col("ASpeed", &R::ASpeed)
      .col("ClipItemID", &R::ClipItemID)
      .col("OpenFlag", &R::OpenFlag)
      .col("OutTime", &R::OutTime)
      .col("ReChargeFlag", &R::ReChargeFlag)
      .col("SoulFlag", &R::SoulFlag)
      .col("VipLvl", &R::VipLvl);
  return s;
}

}  // namespace

LoadResult<HeroProp> HeroProp::load(std::string_view text, const std::string& file) {
  auto r = loadTable<HeroProp>(schema(), text, file);
  // A failed load carries errors and no table, so it returns before the pointer is used.
  if (!r.table) return r;
  HeroProp& t = *r.table;
  for (std::size_t i = 0; i < t.rows_.size(); ++i) {
    const HeroRow& h = t.rows_[i];
    // emplace keeps an existing entry and reports false, which reveals the repeated item. The
    // value 0 gets no exception, so two rows with ClipItemID 0 also clash. Loading stops at the
    // first clash, with rows counted from 1.
    if (!t.chipToHero_.emplace(h.ClipItemID, h.ID).second)
      return LoadResult<HeroProp>::failure(
          {LoadError{file, static_cast<int>(i + 1), "ID " + std::to_string(h.ID), "ClipItemID",
                     "shard item " + std::to_string(h.ClipItemID) + " already belongs to another hero"}});
  }
  return r;
}

int HeroProp::getHeroIDByHChipID(int chipItemId) const {
  auto it = chipToHero_.find(chipItemId);
  return it == chipToHero_.end() ? 0 : it->second;
}

const HeroProp& heroprop() { return shippedTable<HeroProp>(); }

}  // namespace orv::app::props
