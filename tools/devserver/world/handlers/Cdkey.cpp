// Gift codes (cdkeys.json): a code of the fixture pays its contents once per
// player; the answer is the granted list the client's reward popup reads.
#include <string>

#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "platform/JsonFields.h"
#include "world/World.h"
#include "world/handlers/CdkeyFixture.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/HeroReward.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr const char* kUsedCodes = "UsedCdKeys";
constexpr int kCodeUsed = 83;     // have_recv
constexpr int kCodeUnknown = 53;  // invalid_param

// {Key}: the code as typed (the client trims it).
void receiveCode(Exchange& ex) {
  auto key = ex.text("Key", 64);
  if (!key) return;
  const json* fixture = ex.world().fixture("cdkeys");
  // Points into the world's fixture, not into a copy. The search does not stop at a match, so of
  // two equal keys the last would win; checkCdkeysFixture refuses such a pair.
  const json* contents = nullptr;
  if (fixture)
    for (const json& code : (*fixture)["codes"])
      if (code["Key"] == *key) contents = &code["Contents"];
  if (!contents) {
    ex.refuse(kCodeUnknown);
    return;
  }
  PlayerRecord& p = ex.player();
  // Codes are noted per player in the record's meta data; a value that is no list counts as no
  // codes used.
  const json& used = p.meta().contains(kUsedCodes) ? p.meta()[kUsedCodes] : json::array();
  if (used.is_array())
    for (const json& u : used)
      if (u == *key) {
        ex.refuse(kCodeUsed);
        return;
      }
  json info = json::array();
  for (const json& c : *contents) {
    if (c.contains("HeroID")) {
      // A hero content is paid by payHero alone; its Kind and Num are not read.
      if (auto hero = payHero(p, wholeAt(c, "HeroID"))) info.push_back(*hero);
      continue;
    }
    const int kind = static_cast<int>(wholeAt(c, "Kind"));
    const int64_t num = wholeAt(c, "Num");
    // Only items carry a goods id; for the other kinds an ID in the fixture is ignored.
    const int64_t goodsId = kind == app::ERK_Item ? wholeAt(c, "ID") : 0;
    auto rec = payReward(p, kind, num, goodsId);
    // A content that pays nothing is left out of the answer, and the rest are still paid.
    if (!rec) continue;
    (*rec)["Param1"] = num;
    info.push_back({{"GoodType", kind}, {"GoodsIf", {{"GoodsIf", *rec}}}});
  }
  // Reached for every accepted code, even when some content paid nothing, so the same code is
  // refused next time.
  json& meta = p.editMeta();
  if (!meta[kUsedCodes].is_array()) meta[kUsedCodes] = json::array();
  meta[kUsedCodes].push_back(*key);
  ex.reply({{"EncLst", {{"EncNum", info.size()}, {"EncInfo", info}}}});
}

}  // namespace

void addCdkeyHandlers(World& world) { world.on("msgid_P_RCV_CDKEY_REQ", receiveCode); }

}  // namespace orv::devserver::world
