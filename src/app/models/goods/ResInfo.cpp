/*
 * Joins a resource kind's table row with its language texts and the player's present amount, and
 * leads from a goods id back to the kind through the same table.
 */
#include "app/models/goods/ResInfo.h"

#include <charconv>
#include <set>

#include "app/common/LangM.h"
#include "app/common/StringM.h"
#include "app/models/Player.h"
#include "app/props/ResInfoProp.h"
#include "base/Log.h"

namespace orv::app {
namespace {

int kindOfKey(const std::string& key) {
  int kind = 0;
  // Skips the five characters of "prop_", so "prop_12" gives 12; the key must be at least that
  // long. Without digits kind stays 0.
  std::from_chars(key.data() + 5, key.data() + key.size(), kind);  // "prop_N", checked at load
  return kind;
}

}  // namespace

std::string ResInfo::hasNumText() const { return StringM::to_ten_thousand(hasNum); }

std::optional<ResInfo> resInfoOfKind(int kind) {
  const props::ResInfoRow* row = props::resinfoprop().ofKind(kind);
  if (!row) {
    static std::set<int> logged;
    // insert reports true only for a new kind, which keeps repeated lookups from filling the log.
    if (logged.insert(kind).second) logInfo("resource kind %d has no ResInfoProp row; shown by its number", kind);
    return std::nullopt;
  }
  ResInfo out;
  out.kind = kind;
  if (row->ID > 0) out.goodsId = row->ID;
  if (!row->NAME_CN.empty()) out.name = getLangTxt(row->NAME_CN);
  if (!row->Desc.empty()) out.desc = getLangTxt(row->Desc);
  out.hasNum = Player ? Player->getEncNumByID(kind) : 0;
  return out;
}

std::optional<int> resKindOfGoods(int64_t goodsId) {
  const props::ResInfoRow* row = props::resinfoprop().ofGoodsId(goodsId);
  if (!row) return std::nullopt;
  return kindOfKey(row->Key);
}

}  // namespace orv::app
