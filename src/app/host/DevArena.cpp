/*
 * Turns a small JSON file into an arena opponent and opens the versus layer against it.
 * readDevArena checks the file and gives a DevArena or a fault text. scheduleDevArena holds that
 * value until the main city is there, and only then does devArenaData join it with the player's
 * own data, so the models are read at opening time and not at parsing time.
 */
#include "app/host/DevArena.h"

#include <memory>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/host/DevCityWait.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "base/Log.h"
#include "engine/core/Scheduler.h"
#include "platform/FileSystem.h"
#include "platform/JsonFields.h"
#include "platform/JsonParser.h"

namespace orv::app {
namespace {

constexpr size_t kDevArenaMaxBytes = 64 * 1024;
// 2^53 - 1 is the largest bound below which a double still holds every whole number exactly.
constexpr int64_t kDevArenaMaxId = (int64_t{1} << 53) - 1;

}  // namespace

std::optional<DevArena> readDevArena(const std::string& file, std::string& fault) {
  auto text = fs::readFile(file);
  if (!text) {
    fault = "cannot read " + file;
    return std::nullopt;
  }
  if (text->size() > kDevArenaMaxBytes) {
    fault = file + " is larger than 64 KiB";
    return std::nullopt;
  }
  JsonParseResult parsed = parseJsonText(*text, 16);
  const std::optional<nlohmann::json>& doc = parsed.value;
  if (!doc || !doc->is_object()) {
    fault = file + " is no JSON record";
    return std::nullopt;
  }
  DevArena a;
  // The key is tested first because indexing a const JSON object with a missing key is undefined.
  auto id = doc->contains("EnemyID") ? platform::intValue((*doc)["EnemyID"], 1, kDevArenaMaxId) : std::nullopt;
  if (!id) {
    fault = "EnemyID is no player id";
    return std::nullopt;
  }
  a.enemyId = *id;
  if (doc->contains("Nickname") && (*doc)["Nickname"].is_string()) a.nickname = (*doc)["Nickname"];
  if (doc->contains("Heroes") && (*doc)["Heroes"].is_array()) {
    for (const auto& h : (*doc)["Heroes"]) {
      if (!h.is_object()) continue;
      auto whole = [&](const char* k) {
        return h.contains(k) ? platform::intValue(h[k], 0, 9999).value_or(0) : int64_t{0};
      };
      // A missing id counts as 0 and drops the hero, while the other fields merely fall back to 0:
      // {"id": 3, "lvl": 5} is kept as 3, 5, 0, 0.
      if (whole("id") <= 0) continue;
      a.heroes.push_back({static_cast<int>(whole("id")), static_cast<int>(whole("lvl")),
                          static_cast<int>(whole("color")), static_cast<int>(whole("star"))});
    }
  }
  return a;
}

PvpLoadingData devArenaData(const DevArena& arena) {
  PvpLoadingData d;
  if (Player) d.myData = {Player->getNickname(), Player->getID(), 0, ""};
  d.tagerData = {arena.nickname, arena.enemyId, 0, ""};
  d.tagerHeroLst = arena.heroes;
  d.loadingID = arena.enemyId;
  if (FmtM && HeroM) {
    const LineUp l = FmtM->getNormal();
    // Slots count from 1. An empty slot or a hero not found is skipped, so the list can be shorter
    // than the line-up.
    for (int k = 1; k <= kLineUpSlots; ++k) {
      const SlotRecord* r = l.slot(k).record();
      const Hero* h = r ? HeroM->getHeroById(r->HeroID) : nullptr;
      if (!h) continue;
      const HeroData& data = h->getData();
      d.myHeroLst.push_back({data.id, data.lvl, data.color, data.star});
    }
  }
  return d;
}

void scheduleDevArena(DevArena arena) {
  whenInMainCity(kDevArenaPoll, [arena = std::move(arena)](const UIControlPtr& city) {
    logInfo("dev arena: challenging %lld", static_cast<long long>(arena.enemyId));
    auto layer = myLoadingLayout::create(city, devArenaData(arena), EPVP_Arean);
    city->getLayer()->addChild(layer, 999);
  });
}

}  // namespace orv::app

