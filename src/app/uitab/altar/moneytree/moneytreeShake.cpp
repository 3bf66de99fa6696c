/*
 * Turns a server's shake record into a ShakeRecord and supplies the name and colour of a reward.
 * readShakeRecord checks each field on its own, so one bad field does not cost the rest.
 * rewardName and rewardColour look items up as goods and treat other kinds as resources.
 */
#include "app/uitab/altar/moneytree/moneytreeShake.h"

#include <limits>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/infoColorProp.h"
#include "app/models/BagM.h"
#include "app/models/ServerFields.h"
#include "app/models/goods/Goods.h"
#include "app/props/ResInfoProp.h"
#include "base/Log.h"

namespace orv::app::moneytree {

namespace {

constexpr size_t kShakeMaxNickname = 64;
constexpr int64_t kShakeMaxAmount = std::numeric_limits<int32_t>::max();
constexpr int64_t kShakeMaxLuck = 1000;

// Prefers the object in the player's bag and otherwise makes one from the id, so goods the player
// does not own still have a name and colour. Ids outside 1 to the int32 maximum give null.
std::shared_ptr<Goods> shakeGoodsOf(int64_t goodsId) {
  if (goodsId <= 0 || goodsId > std::numeric_limits<int32_t>::max()) return nullptr;
  std::shared_ptr<Goods> g = BagM ? BagM->getObjById(goodsId) : nullptr;
  return g ? g : Bag::newObj(goodsId);
}

}  // namespace

std::optional<ShakeRecord> readShakeRecord(const nlohmann::json& rec) {
  if (!rec.is_object()) {
    logError("money tree: a shake record is no object; no line is shown");
    return std::nullopt;
  }
  ServerFieldReader r("money tree shake record");
  ShakeRecord out;
  if (const nlohmann::json* who = r.object(rec, "PlayerIf")) {
    // Here and below, a field that is not present leaves the struct's default standing, so a
    // record without XNum keeps a multiplier of 1 and counts as an ordinary shake.
    if (auto id = r.whole(*who, "PlayerID", 0, std::numeric_limits<int64_t>::max()); id.present())
      out.playerId = *id.value;
    auto nick = who->find("Nickname");
    if (nick != who->end() && nick->is_string()) {
      out.nickname = nick->get<std::string>();
      if (out.nickname.size() > kShakeMaxNickname) {
        r.fault("Nickname", "too long; cut");
        out.nickname.resize(kShakeMaxNickname);
      }
    } else if (nick != who->end() && !nick->is_null()) {
      // Only a value of another type is a fault; a missing or null nickname stays empty without a
      // log entry.
      r.fault("Nickname", "no text");
    }
  }
  if (const nlohmann::json* enc = r.object(rec, "EncIf")) {
    if (auto kind = r.whole(*enc, "ID", 0, 1000); kind.present()) out.kind = static_cast<int>(*kind.value);
    if (auto n = r.whole(*enc, "Param1", 0, kShakeMaxAmount); n.present()) out.amount = *n.value;
    if (auto id = r.whole(*enc, "Param2", 0, kShakeMaxAmount); id.present()) out.goodsId = *id.value;
  } else {
    r.fault("EncIf", "absent; the line names no reward");
  }
  if (auto x = r.whole(rec, "XNum", 0, kShakeMaxLuck); x.present()) out.xNum = *x.value;
  r.logFaults();
  return out;
}

std::string rewardName(int kind, int64_t goodsId) {
  if (kind == ERK_Item) {
    auto g = shakeGoodsOf(goodsId);
    return g ? g->getName() : std::string();
  }
  const props::ResInfoRow* row = props::resinfoprop().ofKind(kind);
  return row && !row->NAME_CN.empty() ? getLangTxt(row->NAME_CN) : std::string();
}

engine::Color3B rewardColour(int kind, int64_t goodsId) {
  if (kind == ERK_Item) {
    auto g = shakeGoodsOf(goodsId);
    // Goods without a colour count as 0. The lookup is one higher than the goods' own value, so
    // colour 0 asks for name colour 1 and colour 3 for 4.
    const int colour = g && g->getColor() ? *g->getColor() : 0;
    return infoColorProp::getNameColor(colour + 1);
  }
  if (kind == ERK_Gold) return {0, 255, 255};
  if (kind == ERK_Coin) return {255, 255, 0};
  return {246, 100, 66};
}

}  // namespace orv::app::moneytree
