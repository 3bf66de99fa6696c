// The server-unique achievements: each is won by the first player of the
// world to meet its condition, from the world's own records of him (his
// level, the campaign stages passed, his arena place, his heroes' stars,
// his climb-tower floor, his friends) after every change of his record,
// and from the power of his arena defence when his client reports that a
// power achievement may be due (msgid_P_GETONEMSG_REQ {Power, AFlag}); the
// server reckons that power itself. Who holds each is the world's shared
// record "achievements" (achieve.json's holders seed it), so a win lasts;
// every player in the game hears of it (msgid_P_NEW_ACHIEVE_NTF). The
// fixture's "own" ones are held by whichever player asks.
#include <algorithm>
#include <map>
#include <memory>

#include "app/props/achievementprop.h"
#include "platform/JsonFields.h"
#include "world/Directory.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/AchieveState.h"
#include "world/handlers/ArenaState.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Relations.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace props = app::props;

constexpr const char* kAchieveRecord = "achievements";
// The condition kinds of the table (achievementprop.h).
enum Kind { kLevel = 1, kPower = 2, kNormalStage = 3, kEliteStage = 4, kArenaRank = 5, kStars = 6, kTower = 7,
            kFriends = 8 };

// Held by whichever player asks (the fixture's "own").
struct AchieveOwn {
  explicit AchieveOwn(World& world) {
    if (const json* f = world.fixture("achieve"))
      for (const json& e : f->value("own", json::array()))
        own[platform::intValue(e.value("AchieveID", json())).value_or(0)] =
            platform::intValue(e.value("AchieveT", json())).value_or(0);
  }
  std::map<int64_t, int64_t> own;
};

int64_t achieveWhole(const json* rec, const char* key, int64_t fallback) {
  if (!rec || !rec->is_object()) return fallback;
  auto it = rec->find(key);
  return it == rec->end() ? fallback : platform::intValue(*it).value_or(fallback);
}

// The player's base record as the monument shows it: id, nickname, avatar
// hero and that hero's star.
json achieveBaseOf(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  std::string nickname;
  if (info && info->is_object())
    if (auto it = info->find("Nickname"); it != info->end() && it->is_string()) nickname = it->get<std::string>();
  const int64_t mid = achieveWhole(info, "MID", 1);
  int64_t star = 0;
  if (const json* lst = p.section("HeroLst"); lst && lst->is_object() && lst->contains("HeroIf") &&
                                             lst->at("HeroIf").is_array())
    for (const json& h : lst->at("HeroIf"))
      if (achieveWhole(&h, "ID", 0) == mid) star = achieveWhole(&h, "Star", 0);
  return {{"PlayerID", p.id()}, {"Nickname", nickname}, {"MID", mid}, {"MStar", star}};
}

json achieveEntry(int64_t id, int64_t time, json base) {
  return {{"Achieve", {{"AchieveID", id}, {"AchieveT", time}}}, {"BaseIf", std::move(base)}};
}

// The holders of the record, seeded with the fixture's "won" at first use.
json& wonToEdit(World& world) {
  json& b = world.common(kAchieveRecord).edit();
  if (!b.contains("Won") || !b["Won"].is_object()) {
    json won = json::object();
    if (const json* f = world.fixture("achieve"))
      for (const json& e : f->value("won", json::array())) {
        const int64_t id = achieveWhole(&e, "AchieveID", 0);
        won[std::to_string(id)] = achieveEntry(id, achieveWhole(&e, "AchieveT", 0), e.at("BaseIf"));
      }
    b["Won"] = std::move(won);
  }
  return b["Won"];
}

const json& wonList(World& world) {
  static const json kNone = json::object();
  const json& b = world.common(kAchieveRecord).body();
  if (b.contains("Won") && b["Won"].is_object()) return b["Won"];
  return world.fixture("achieve") ? wonToEdit(world) : kNone;
}

bool held(World& world, int64_t id) {
  return wonList(world).contains(std::to_string(id)) || world.shared<AchieveOwn>("achieveOwn")->own.count(id);
}

const json& listIn(const json* section, const char* key) {
  static const json kNone = json::array();
  return section && section->is_object() && section->contains(key) && (*section)[key].is_array() ? (*section)[key]
                                                                                               : kNone;
}

// Whether a stage of the campaign's mode is passed (one star or more).
bool stagePassed(const PlayerRecord& p, const char* mode, int64_t stage) {
  const json* inst = p.section("InstIf");
  const json* lines = inst && inst->is_object() && inst->contains(mode) ? &(*inst)[mode] : nullptr;
  for (const json& s : listIn(lines, "InstIf"))
    if (achieveWhole(&s, "ID", 0) == stage && achieveWhole(&s, "Score", 0) > 0) return true;
  return false;
}

int64_t heroesAtStar(const PlayerRecord& p, int64_t star) {
  int64_t n = 0;
  for (const json& h : listIn(p.section("HeroLst"), "HeroIf")) n += achieveWhole(&h, "Star", 0) >= star ? 1 : 0;
  return n;
}

int64_t friendsOf(const PlayerRecord& p) {
  const auto it = p.meta().find("Friends");
  return it != p.meta().end() && it->is_object() ? static_cast<int64_t>(listIn(&*it, "friends").size()) : 0;
}

// Whether the row's condition holds for the player now; kinds whose part of
// the record did not change in this change are not looked at again.
bool met(World& world, const PlayerRecord& p, const props::AchievementRow& row, int64_t defencePower) {
  const auto& dirty = p.dirty();
  switch (row.AchieveKind) {
    case kLevel: return dirty.count("PlayerIf") && achieveWhole(p.section("PlayerIf"), "Lvl", 0) >= row.Param1;
    case kPower: return defencePower >= row.Param1 && row.Param1 > 0;
    case kNormalStage: return dirty.count("InstIf") && stagePassed(p, "Normal", row.Param1);
    case kEliteStage: return dirty.count("InstIf") && stagePassed(p, "Elite", row.Param1);
    case kArenaRank: {
      if (!dirty.count("ArenaIf")) return false;
      const auto rank = arenaRankOf(world, p.id());
      return rank && *rank <= row.Param1;
    }
    case kStars: return dirty.count("HeroLst") && heroesAtStar(p, row.Param2) >= row.Param1;
    case kTower: return dirty.count("TowerIf") && achieveWhole(p.section("TowerIf"), "LstChlgLyr", 0) >= row.Param1;
    case kFriends: return p.metaDirty() && friendsOf(p) >= row.Param1;
    default: return false;  // no union in this world
  }
}

// The player wins the achievement now: kept with the change, and every
// player in the game hears of it once it is written.
void win(World& world, const PlayerRecord& p, int64_t id) {
  json entry = achieveEntry(id, world.clock().nowSecs(), achieveBaseOf(p));
  wonToEdit(world)[std::to_string(id)] = entry;
  say("player " + std::to_string(p.id()) + " won achievement " + std::to_string(id));
  world.whenWritten([&world, entry] {
    const auto ntf = world.messages().idOf("msgid_P_NEW_ACHIEVE_NTF");
    if (!ntf) return;
    const std::string body = dumpBody(json{{"Achieve", entry}});
    for (int64_t player : world.playersInGame()) world.sendToPlayer(player, *ntf, body);
  });
}

void checkAchievements(World& world, const PlayerRecord& p, bool powerOnly, int64_t defencePower) {
  for (const props::AchievementRow& row : props::achievementprop().rows()) {
    if (powerOnly != (row.AchieveKind == kPower)) continue;
    if (held(world, row.AchieveMentID) || !met(world, p, row, defencePower)) continue;
    win(world, p, row.AchieveMentID);
  }
}

}  // namespace

void achievementsByPower(Exchange& ex) {
  const PlayerSummary* s = ex.world().directory().find(ex.player().id());
  checkAchievements(ex.world(), ex.player(), true, s ? s->defencePower : 0);
}

void addAchieveHandlers(World& world) {
  // {Ext 0} -> {AchieveLst}: every held achievement, the asking player's own with its base record.
  world.on("msgid_P_OPEN_ACHIEVE_REQ", [](Exchange& ex) {
    (void)ex.optionalWhole("Ext", 0, 0);
    if (ex.isMalformed()) return;
    json list = json::array();
    for (const auto& [id, e] : wonList(ex.world()).items()) list.push_back(e);
    const json base = achieveBaseOf(ex.player());
    for (const auto& [id, time] : ex.world().shared<AchieveOwn>("achieveOwn")->own)
      list.push_back(achieveEntry(id, time, base));
    ex.reply({{"AchieveLst", std::move(list)}});
  });
  // After every change of a player, what his records now win.
  world.onChanged([&world](PlayerRecord& p) { checkAchievements(world, p, false, 0); });

  // achieve ACCOUNT ID: the account's player wins a free achievement now,
  // and the win is broadcast to every player in the game.
  world.onCommand("achieve", [&world](const std::vector<std::string>& args, std::string& text) {
    if (args.size() != 2) {
      text = "achieve ACCOUNT ID";
      return false;
    }
    auto player = world.playerInGame(args[0]);
    if (!player) {
      text = "account " + args[0] + " has no session in the game";
      return false;
    }
    const auto id = platform::intValue(json::parse(args[1], nullptr, false), 1, props::AchievementProp::kMaxId);
    if (!id || !props::achievementprop().getProp(static_cast<int>(*id))) {
      text = "no achievement " + args[1];
      return false;
    }
    bool taken = false;
    std::string why;
    const bool written = world.change(
        [&] {
          if (held(world, *id)) {
            taken = true;
            return;
          }
          if (const PlayerRecord* p = world.player(*player)) win(world, *p, *id);
        },
        why);
    if (taken) {
      text = "achievement " + args[1] + " is held already";
      return false;
    }
    if (!written) {
      text = "account " + args[0] + ": " + why;
      return false;
    }
    text = "account " + args[0] + " won achievement " + args[1] + "; broadcast to every player in the game";
    return true;
  });
}

}  // namespace orv::devserver::world
