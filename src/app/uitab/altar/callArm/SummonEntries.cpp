/*
 * Turns the JSON reply of a summon into SummonEntry records. readSummonEntries finds the reward
 * list, walks the expected positions and hands each record to readHero or readRecord by its
 * GoodType. A helper that returns nothing costs the caller that one entry, not the whole reply.
 * They share one ServerFieldReader, which gathers the faults until readSummonEntries has them
 * logged on its way out.
 */
#include "app/uitab/altar/callArm/SummonEntries.h"

#include <algorithm>
#include <string>

#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/models/ServerFields.h"
#include "base/Log.h"

namespace orv::app::altar {
namespace {

// Ids are read as int64_t but stored as int; this ceiling keeps the casts below lossless.
constexpr int64_t kMaxId = INT32_MAX;

// GoodType inside HeroIf is the owned flag, not the entry's type: absent or 0 means a new hero, a
// higher number an owned one. A value that is there but invalid refuses the hero instead of
// passing it off as new.
std::optional<SummonEntry> readHero(const nlohmann::json& heroIf, ServerFieldReader& r) {
  const auto id = r.whole(heroIf, "HeroID", 1, kMaxId);
  const auto owned = r.whole(heroIf, "GoodType", 0, kMaxId);
  if (!id.present() || owned.invalid()) {
    if (id.absent()) r.fault("HeroID", "absent");
    return std::nullopt;
  }
  SummonEntry e;
  e.kind = SummonEntry::Kind::Hero;
  e.heroId = static_cast<int>(*id.value);
  e.owned = owned.valueOr(0) != 0;
  // A new hero brings no shards, so the shard fields keep their zeros and GoodsIf is not looked
  // at.
  if (!e.owned) return e;
  const nlohmann::json* shards = heroIf.contains("GoodsIf") ? &heroIf.at("GoodsIf") : nullptr;
  if (!shards || !shards->is_array() || shards->empty() || !(*shards)[0].is_object()) {
    r.fault("HeroIf.GoodsIf", "no shard record for an owned hero");
    return std::nullopt;
  }
  const auto shardId = r.whole((*shards)[0], "ID", 1, kMaxId);
  const auto num = r.whole((*shards)[0], "Num", 0, kMaxSummonAmount);
  if (!shardId.present() || !num.present()) {
    if (shardId.absent()) r.fault("shard ID", "absent");
    if (num.absent()) r.fault("shard Num", "absent");
    return std::nullopt;
  }
  e.shardId = static_cast<int>(*shardId.value);
  e.shardNum = *num.value;
  return e;
}

// ID is the kind of reward. Only ERK_Item goes on to need Param2, as the goods id.
std::optional<SummonEntry> readRecord(const nlohmann::json& rec, ServerFieldReader& r) {
  const auto kind = r.whole(rec, "ID", 1, kMaxId);
  const auto gained = r.whole(rec, "Param1", 0, kMaxSummonAmount);
  if (!kind.present() || !gained.present()) {
    if (kind.absent()) r.fault("ID", "absent");
    if (gained.absent()) r.fault("Param1", "absent");
    return std::nullopt;
  }
  SummonEntry e;
  e.gained = *gained.value;
  // CurValue is optional: without a readable one the record still stands, and curValue stays empty
  // for the caller to work out a total.
  if (auto cur = r.whole(rec, "CurValue", 0, kMaxSummonAmount); cur.present()) e.curValue = *cur.value;
  if (*kind.value != ERK_Item) {
    e.kind = SummonEntry::Kind::Resource;
    e.resKind = static_cast<int>(*kind.value);
    return e;
  }
  const auto goodsId = r.whole(rec, "Param2", 1, kMaxId);
  if (!goodsId.present()) {
    if (goodsId.absent()) r.fault("Param2", "absent");
    return std::nullopt;
  }
  e.kind = SummonEntry::Kind::Item;
  e.goodsId = static_cast<int>(*goodsId.value);
  return e;
}

}  // namespace

std::vector<SummonEntry> readSummonEntries(const nlohmann::json& reply, int expected) {
  std::vector<SummonEntry> out;
  ServerFieldReader r("summon reply");
  const nlohmann::json* goods = r.object(reply, "GoodsIf");
  const nlohmann::json* list = goods && goods->contains("EncInfo") ? &goods->at("EncInfo") : nullptr;
  if (!list || !list->is_array()) {
    r.fault("GoodsIf.EncInfo", "no list of rewards");
    r.logFaults();
    return out;
  }
  // A negative `expected` is raised to 0 before the cast, which would otherwise make it a huge
  // size_t. With 10 expected, a list of 7 gives n = 7, and a list of 12 gives n = 10 with 2
  // ignored.
  const size_t n = std::min(list->size(), static_cast<size_t>(std::max(expected, 0)));
  if (n < static_cast<size_t>(std::max(expected, 0)))
    r.fault("GoodsIf.EncInfo", "only " + std::to_string(list->size()) + " rewards of " + std::to_string(expected));
  if (list->size() > n)
    r.fault("GoodsIf.EncInfo",
            std::to_string(list->size() - n) + " rewards beyond " + std::to_string(expected) + " ignored");
  for (size_t i = 0; i < n; ++i) {
    const nlohmann::json& entry = (*list)[i];
    const std::string at = "reward " + std::to_string(i + 1);
    if (!entry.is_object()) {
      r.fault(at, "not a record; left out");
      continue;
    }
    const auto type = r.whole(entry, "GoodType", 0, kMaxId);
    const nlohmann::json* inner = r.object(entry, "GoodsIf");
    std::optional<SummonEntry> e;
    if (type.present() && inner) {
      if (*type.value == HERO_INFO_ID) {
        if (const nlohmann::json* hero = r.object(*inner, "HeroIf")) e = readHero(*hero, r);
      } else if (const nlohmann::json* rec = r.object(*inner, "GoodsIf")) {
        e = readRecord(*rec, r);
      }
    }
    // Left-out entries close up: if the second of three fails, `out` holds the first and the
    // third, so an index into it is not the position in the reply.
    if (e) out.push_back(*e);
    else r.fault(at, "unreadable; left out");
  }
  r.logFaults();
  return out;
}

}  // namespace orv::app::altar
