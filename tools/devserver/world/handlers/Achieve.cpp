// The server-unique achievements: who holds each (the fixture's holders, the
// asking player's own, and those won on the control path during the run),
// the list the monument asks for, and the broadcast of a new win.
//
// Wins on the control path live for the server's run: achievements are the
// world's, not a player's record, and the fixture is the world's start.
#include <map>
#include <memory>

#include "app/props/achievementprop.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

struct AchieveHolders {
  // Achievement id -> {Achieve {AchieveID, AchieveT}, BaseIf}, held by players who are no accounts here
  // or won during the run.
  std::map<int64_t, json> won;
  // Achievement id -> win time, held by whichever player asks.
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

}  // namespace

void addAchieveHandlers(World& world) {
  auto holders = std::make_shared<AchieveHolders>();
  if (const json* f = world.fixture("achieve")) {
    for (const json& e : f->value("won", json::array())) {
      const int64_t id = achieveWhole(&e, "AchieveID", 0);
      holders->won[id] = achieveEntry(id, achieveWhole(&e, "AchieveT", 0), e.at("BaseIf"));
    }
    for (const json& e : f->value("own", json::array()))
      holders->own[achieveWhole(&e, "AchieveID", 0)] = achieveWhole(&e, "AchieveT", 0);
  }

  // {Ext 0} -> {AchieveLst}: every held achievement, the asking player's own with its base record.
  world.on("msgid_P_OPEN_ACHIEVE_REQ", [holders](Exchange& ex) {
    (void)ex.optionalWhole("Ext", 0, 0);
    if (ex.isMalformed()) return;
    json list = json::array();
    for (const auto& [id, e] : holders->won) list.push_back(e);
    const json base = achieveBaseOf(ex.player());
    for (const auto& [id, time] : holders->own) list.push_back(achieveEntry(id, time, base));
    ex.reply({{"AchieveLst", std::move(list)}});
  });

  // achieve ACCOUNT ID: the account's player wins a free achievement now,
  // and the win is broadcast to the account's sessions.
  world.onCommand("achieve", [&world, holders](const std::vector<std::string>& args, std::string& text) {
    if (args.size() != 2) {
      text = "achieve ACCOUNT ID";
      return false;
    }
    auto player = world.playerInGame(args[0]);
    if (!player) {
      text = "account " + args[0] + " has no session in the game";
      return false;
    }
    const auto id = platform::intValue(json::parse(args[1], nullptr, false), 1, app::props::AchievementProp::kMaxId);
    if (!id || !app::props::achievementprop().getProp(static_cast<int>(*id))) {
      text = "no achievement " + args[1];
      return false;
    }
    if (holders->won.count(*id) || holders->own.count(*id)) {
      text = "achievement " + args[1] + " is held already";
      return false;
    }
    json base;
    std::string why;
    if (!world.changePlayer(*player, [&base](PlayerRecord& p) { base = achieveBaseOf(p); }, why)) {
      text = "account " + args[0] + ": " + why;
      return false;
    }
    holders->won[*id] = achieveEntry(*id, world.clock().nowSecs(), base);
    const std::size_t sent = world.push(args[0], world.messages().require("msgid_P_NEW_ACHIEVE_NTF"),
                                        json{{"Achieve", holders->won[*id]}});
    text = "account " + args[0] + " won achievement " + args[1] + "; broadcast to " + std::to_string(sent) +
           " session(s)";
    return true;
  });
}

}  // namespace orv::devserver::world
