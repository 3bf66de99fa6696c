/*
 * Builds the public profile of a player from whichever source knows the id. publicProfile asks the
 * sources in a fixed order and the first that answers wins: the world's directory, the friends
 * fixture, the opponent lists, the achievement holders, the chat fixture and last the players
 * already shown in some list. Sources with full figures fill the profile from their own records,
 * while those that hold little more than a name go through scriptedProfile, which derives the rest
 * from the id. All of them give the same PlayerIf/BaseIf shape, so a caller needn't know where a
 * profile came from.
 */
#include "world/handlers/PlayerProfiles.h"

#include <algorithm>
#include <string>

#include "platform/JsonFields.h"
#include "world/FixtureTexts.h"
#include "world/ShownPlayers.h"
#include "world/World.h"
#include "world/handlers/DefenceSide.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

// 2^53 - 1 is the top of the range in which a double holds every integer exactly.
constexpr int64_t kProfileMaxId = (int64_t{1} << 53) - 1;

// A record that is no object, a missing key and a value that intValue yields nothing for all end
// in the fallback, so callers can read fixture data without checking it first.
int64_t profileNumber(const json& rec, const char* key, int64_t lo, int64_t hi, int64_t fallback) {
  if (!rec.is_object()) return fallback;
  auto it = rec.find(key);
  return it == rec.end() ? fallback : platform::intValue(*it, lo, hi).value_or(fallback);
}

// A scripted player the world only names (a chat sender, the private peer):
// figures made from the id, so the same player always shows the same.
json scriptedProfile(int64_t id, const std::string& name, int64_t lvl, int64_t mid) {
  // Gives 1 to 5 heroes, which keeps the index within the five entries of kHeroIds. For id 7 that
  // is 1 + 7 % 5 = 3 heroes, with stars 3, 4, 5 and colours 40, 10, 20.
  const int64_t heroes = 1 + id % 5;
  json lst = json::array();
  const int64_t kHeroIds[] = {10036, 10037, 10041, 10048, 10001};
  for (int64_t i = 0; i < heroes; ++i)
    lst.push_back({{"HeroID", kHeroIds[i]}, {"Star", 1 + (id + i) % 5}, {"Color", 10 + (id + i) % 4 * 10}, {"Lvl", lvl}});
  // For id 7 this gives VipLvl 3, a union name, Rank 107 and Score 1007. An id divisible by 3 has
  // Rank 0 but gets a SkySRank below: id 6 gives 1 + 6 % 9 = 7.
  json base{{"PlayerID", id},       {"MID", mid},  {"Lvl", lvl},      {"VipLvl", id % 4},
            {"Nickname", name},     {"UnionNi", id % 2 ? "Stormhold" : ""},
            {"Rank", id % 3 ? 100 + id % 400 : 0}, {"Score", 1000 + id % 900},
            {"SelTltSkls", json::array({{{"ID", 101}, {"Lvl", 2}}})}};
  json profile{{"PlayerIf", {{"BaseIf", base}, {"DefPower", 5000 + id % 7000}, {"HeroFmt", {{"HeroLst", lst}}}}}};
  if (id % 3 == 0) profile["SkySRank"] = 1 + id % 9;
  return profile;
}

// A player of the world: the directory's figures, his arena standing and
// free-duel score, and his arena defence (the record from memory while it
// is there).
std::optional<json> storedProfile(World& world, int64_t id) {
  const PlayerSummary* s = world.directory().find(id);
  if (!s) return std::nullopt;
  return worldPlayerProfile(world.config().language, *s, world.player(id));
}

// A scripted player of the friends fixture, with its line-up and power.
std::optional<json> friendsFixtureProfile(World& world, int64_t id) {
  const json* friends = world.fixture("friends");
  if (!friends || !friends->is_object()) return std::nullopt;
  auto players = friends->find("players");
  if (players == friends->end() || !players->is_array()) return std::nullopt;
  for (const json& p : *players) {
    // The fallback 0 marks an entry without a usable id. It can't match, because publicProfile
    // turns away ids of 0 and less before any list is searched.
    if (!p.is_object() || profileNumber(p, "PlayerID", 1, kProfileMaxId, 0) != id) continue;
    json base{
        {"PlayerID", id},
        {"MID", profileNumber(p, "MID", 0, kProfileMaxId, 10036)},
        {"Lvl", profileNumber(p, "Lvl", 1, 1000, 1)},
        {"VipLvl", profileNumber(p, "VipLvl", 0, 100, 0)},
        {"Nickname",
         platform::stringValue(p.value("Nickname", json())).value_or(fallbackNickname(world.config().language, id))},
        {"UnionNi", platform::stringValue(p.value("UnionNi", json())).value_or("")},
        {"Rank", profileNumber(p, "Rank", 0, kProfileMaxId, 0)},
        {"Score", profileNumber(p, "Score", 0, kProfileMaxId, 0)},
        {"SelTltSkls", json::array()}};
    json heroes = p.value("HeroLst", json::array());
    if (!heroes.is_array()) heroes = json::array();
    json playerIf{{"BaseIf", base}, {"HeroFmt", {{"HeroLst", heroes}}}};
    // DefPower is left out when the entry has none, so that an absent power isn't shown as a power
    // of 0.
    if (p.contains("DefPower")) playerIf["DefPower"] = profileNumber(p, "DefPower", 0, kProfileMaxId, 0);
    return json{{"PlayerIf", playerIf}};
  }
  return std::nullopt;
}

// The fixtures that set other players against the player: each list's
// records carry the figures a card shows, whatever mode they were written for.
struct OpponentList {
  const char* fixture;
  const char* section;  // nullptr: the list is at the fixture's top
  const char* list;
};
// The order matters twice. The first list that holds the id supplies the figures, and
// opponentProfile reads entries 0 and 1 by index for the arena rank and the duel score, so arena
// and ladder must stay in front.
constexpr OpponentList kOpponentLists[] = {
    {"arena", nullptr, "opponents"},      {"ladder", nullptr, "records"},   {"series", "peerless", "opponents"},
    {"series", "sky", "opponents"},       {"towerDefenders", nullptr, "teams"}, {"pvpstart", nullptr, "opponents"},
    {"live", "battle", "sides"},          {"activities", "MoneyTree", "Shakers"},
};

// The result points into the fixture's own JSON and is null when the fixture, section, list or
// player isn't there.
const json* opponentRecord(World& world, const OpponentList& where, int64_t id) {
  const json* f = world.fixture(where.fixture);
  if (!f || !f->is_object()) return nullptr;
  if (where.section) {
    auto s = f->find(where.section);
    if (s == f->end() || !s->is_object()) return nullptr;
    f = &*s;
  }
  auto list = f->find(where.list);
  if (list == f->end() || !list->is_array()) return nullptr;
  for (const json& r : *list)
    if (r.is_object() && profileNumber(r, "PlayerID", 1, kProfileMaxId, 0) == id) return &r;
  return nullptr;
}

// A hero list or, for the series' players, the first of their line-ups.
json opponentHeroes(const json& rec) {
  // A flat HeroIf list is preferred. HeroFmt is used only when its first element is itself an
  // array; anything else gives an empty line-up.
  auto heroes = rec.find("HeroIf");
  if (heroes != rec.end() && heroes->is_array()) return *heroes;
  auto lineUps = rec.find("HeroFmt");
  if (lineUps != rec.end() && lineUps->is_array() && !lineUps->empty() && lineUps->front().is_array())
    return lineUps->front();
  return json::array();
}

std::optional<int64_t> opponentPower(const json& rec) {
  auto power = rec.find("DefPower");
  if (power == rec.end()) return std::nullopt;
  // The power may be one number or a list with one per line-up; the front one belongs to the
  // line-up that opponentHeroes takes from HeroFmt.
  const json& first = power->is_array() && !power->empty() ? power->front() : *power;
  return platform::intValue(first, 0, kProfileMaxId);
}

// A fixture's opponent: the first list that holds him gives his figures; his
// arena place and free-duel score come from those two modes' own lists.
std::optional<json> opponentProfile(World& world, int64_t id) {
  const json* rec = nullptr;
  for (const OpponentList& where : kOpponentLists)
    if ((rec = opponentRecord(world, where, id))) break;
  if (!rec) return std::nullopt;
  // These two lists are searched again whichever list matched above, so a player found only in a
  // later list gets Rank 0 and Score 0.
  const json* arena = opponentRecord(world, kOpponentLists[0], id);
  const json* duels = opponentRecord(world, kOpponentLists[1], id);
  json base{
      {"PlayerID", id},
      {"MID", profileNumber(*rec, "MID", 1, kProfileMaxId, 1)},
      {"Lvl", profileNumber(*rec, "Lvl", 1, 1000, 1)},
      {"VipLvl", profileNumber(*rec, "VipLvl", 0, 100, 0)},
      {"Nickname",
       platform::stringValue(rec->value("Nickname", json())).value_or(fallbackNickname(world.config().language, id))},
      {"UnionNi", ""},
      {"Rank", arena ? profileNumber(*arena, "Rank", 0, kProfileMaxId, 0) : 0},
      {"Score", duels ? profileNumber(*duels, "Score", 0, kProfileMaxId, 0) : 0},
      {"SelTltSkls", json::array()}};
  json playerIf{{"BaseIf", base}, {"HeroFmt", defenceHeroFmt(opponentHeroes(*rec))}};
  if (auto power = opponentPower(*rec)) playerIf["DefPower"] = *power;
  return json{{"PlayerIf", playerIf}};
}

// The base record {PlayerID, Nickname, MID} of a holder the world knows
// only from its achievements: the monument's holders (achieve.json's "won")
// and the holders the city's pushes announce. The monument opens their cards.
const json* achieverBase(World& world, int64_t id) {
  auto holds = [id](const json& base) {
    return base.is_object() && profileNumber(base, "PlayerID", 1, kProfileMaxId, 0) == id;
  };
  if (const json* achieve = world.fixture("achieve"); achieve && achieve->is_object())
    if (auto won = achieve->find("won"); won != achieve->end() && won->is_array())
      for (const json& e : *won)
        if (e.is_object() && e.contains("BaseIf") && holds(e["BaseIf"])) return &e["BaseIf"];
  const json* pushes = world.fixture("citypushes");
  if (!pushes || !pushes->is_object() || !pushes->contains("accounts") || !(*pushes)["accounts"].is_object())
    return nullptr;
  // The pushes are grouped by account, and all accounts are searched, because a card may be opened
  // by someone other than the account the push is scripted for.
  for (const auto& [account, list] : (*pushes)["accounts"].items()) {
    if (!list.is_array()) continue;
    for (const json& push : list) {
      if (!push.is_object() || push.value("Msg", std::string()) != "msgid_P_NEW_ACHIEVE_NTF") continue;
      const json* body = push.contains("Body") ? &push["Body"] : nullptr;
      const json* entry = body && body->is_object() && body->contains("Achieve") ? &(*body)["Achieve"] : nullptr;
      if (entry && entry->is_object() && entry->contains("BaseIf") && holds((*entry)["BaseIf"]))
        return &(*entry)["BaseIf"];
    }
  }
  return nullptr;
}

// A scripted player some list showed (ShownPlayers): the figures it showed,
// the rest made from the id.
std::optional<json> shownProfile(World& world, int64_t id) {
  const std::optional<ShownPlayer> shown = world.shown().find(id);
  if (!shown) return std::nullopt;
  // A level or MID that isn't positive counts as not shown. Id 47 without a level gets 20 + 47 %
  // 30 = 37.
  json profile = scriptedProfile(id, shown->nickname, shown->lvl > 0 ? shown->lvl : 20 + id % 30,
                                 shown->mid > 0 ? shown->mid : 1);
  json& base = profile["PlayerIf"]["BaseIf"];
  if (shown->vip > 0) base["VipLvl"] = shown->vip;
  // Set even when empty, unlike the VIP level, so that the union name scriptedProfile makes up for
  // odd ids doesn't contradict the list that showed the player.
  base["UnionNi"] = shown->unionName;
  return profile;
}

}  // namespace

// Takes everything from its arguments and not from a World, which lets getPlayerRead call it on a
// published record. Without a record the rank is 0, the line-up is empty and DefPower is absent,
// while level, name and score still come from the summary.
json worldPlayerProfile(std::string_view language, const PlayerSummary& s, const PlayerRecord* rec) {
  const int64_t id = s.id;
  const json* arena = rec ? rec->section("ArenaIf") : nullptr;
  json base{{"PlayerID", id},
            {"MID", s.mid},
            {"Lvl", s.lvl},
            {"VipLvl", s.vip},
            {"Nickname", s.nickname.empty() ? fallbackNickname(language, id) : s.nickname},
            {"UnionNi", ""},
            {"Rank", arena ? profileNumber(*arena, "Rank", 0, kProfileMaxId, 0) : 0},
            {"Score", s.duelScore},
            {"SelTltSkls", json::array()}};
  const json defence = rec ? arenaDefenceOf(*rec) : json::array();
  json playerIf{{"BaseIf", base}, {"HeroFmt", defenceHeroFmt(defence)}};
  // The summary's power is given only along with a line-up, so a player without a defence shows no
  // power.
  if (!defence.empty()) playerIf["DefPower"] = s.defencePower;
  return json{{"PlayerIf", playerIf}};
}

std::optional<json> publicProfile(World& world, int64_t playerId) {
  // Zero is the fallback for an unreadable PlayerID in the searches below, so letting it through
  // would match broken entries.
  if (playerId <= 0) return std::nullopt;
  // The directory comes first so that a player of the world isn't hidden by a fixture entry with
  // the same id.
  if (auto stored = storedProfile(world, playerId)) return stored;
  if (auto scripted = friendsFixtureProfile(world, playerId)) return scripted;
  if (auto opponent = opponentProfile(world, playerId)) return opponent;
  // The holder's base record supplies only the name and MID; the level runs from 20 to 49 by id,
  // and a MID of 0 is raised to 1.
  if (const json* base = achieverBase(world, playerId))
    return scriptedProfile(playerId, platform::stringValue(base->value("Nickname", json())).value_or("?"),
                           20 + playerId % 30, std::max<int64_t>(profileNumber(*base, "MID", 0, kProfileMaxId, 1), 1));
  if (const json* chat = world.fixture("chat")) {
    // The peer is tried before the chat lines because its entry can carry a level and MID, whereas
    // a line supplies just the name.
    if (auto peer = chat->find("peer"); peer != chat->end() && peer->is_object() &&
                                        profileNumber(*peer, "PlayerID", 1, kProfileMaxId, 0) == playerId)
      return scriptedProfile(playerId, peer->value("Name", std::string("?")), profileNumber(*peer, "Lvl", 1, 1000, 1),
                             profileNumber(*peer, "MID", 0, kProfileMaxId, 10036));
    for (const char* section : {"world", "union"}) {
      auto s = chat->find(section);
      if (s == chat->end() || !s->is_object() || !s->contains("lines") || !s->at("lines").is_array()) continue;
      for (const json& line : s->at("lines"))
        if (line.is_object() && profileNumber(line, "PlayerID", 1, kProfileMaxId, 0) == playerId)
          return scriptedProfile(playerId, line.value("Name", std::string("?")), 20 + playerId % 30, 10036);
    }
  }
  // Comes last because these figures are partly made up; an id unknown here too gives nullopt,
  // which getPlayer and silence turn into a refusal.
  return shownProfile(world, playerId);
}

}  // namespace orv::devserver::world
