// The main city's timed pushes (citypushes.json): a set time after each
// fresh entry the account's list is sent, each push on its own timer. An
// invitation is noted for its answer; a module record's ModData record goes
// out as its JSON text. A re-entry that continues the session starts
// nothing; a fresh entry drops the timers of the entry before.
//
// The control path's "citypushes ACCOUNT" sends the list again on its
// timers from now, "citypushes ACCOUNT N" its push N (from 0) at once.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/CityPushes.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr const char* kInvitationNotes = "CityInvites";
constexpr std::size_t kKeptInvitations = 8;
constexpr const char* kLastInviterNote = "LastInviter";

struct CityPushState {
  explicit CityPushState(World& w) : world(w) {}
  World& world;
  // A fresh entry's number per player: a timer of an older entry stays quiet.
  std::map<int64_t, uint64_t> entries;
};

const json* pushesOf(World& world, const std::string& account) {
  const json* fixture = world.fixture("citypushes");
  if (!fixture) return nullptr;
  auto byAccount = fixture->find("accounts");
  if (byAccount == fixture->end() || !byAccount->is_object()) return nullptr;
  auto list = byAccount->find(account);
  return list != byAccount->end() && list->is_array() ? &*list : nullptr;
}

int64_t inviterOf(const json& body) {
  const json* id = nullptr;
  try {
    id = &body.at("ChalIf").at("PlayerIf").at("BaseIf").at("PlayerID");
  } catch (const json::exception&) {
    return 0;
  }
  return platform::intValue(*id, 1, (int64_t{1} << 53) - 1).value_or(0);
}

// The body as it goes on the wire.
json wireBody(const std::string& name, const json& body) {
  json out = body;
  // The hall's answer dialog reads the inviter's brief (GuestIf) rather than
  // his duel record; a push that names none gets it made from ChalIf.
  if (name == "msgid_P_BT_INVT_NTF" && !out.contains("GuestIf")) {
    const json& chal = out.value("ChalIf", json::object());
    const json& base = chal.is_object() && chal.contains("PlayerIf") && chal["PlayerIf"].is_object()
                           ? chal["PlayerIf"].value("BaseIf", json::object())
                           : json::object();
    json guest = json::object();
    if (base.is_object())
      for (const char* key : {"PlayerID", "MID", "Lvl", "Nickname"})
        if (base.contains(key)) guest[key] = base[key];
    out["GuestIf"] = std::move(guest);
  }
  if (name == "msgid_P_MODDATA_NTF" && out.contains("ModIf") && out["ModIf"].is_array()) {
    for (json& rec : out["ModIf"])
      if (rec.is_object() && rec.contains("ModData") && rec["ModData"].is_object()) rec["ModData"] = rec["ModData"].dump();
    if (!out.contains("Num")) out["Num"] = out["ModIf"].size();
  }
  return out;
}

// Sends one push of the list to the player; false with the reason.
bool sendPush(World& world, int64_t playerId, const json& push, std::string& why) {
  const std::string name = push.value("Msg", std::string());
  const auto id = world.messages().idOf(name);
  if (!id) {
    why = "the message table has no " + name;
    return false;
  }
  const json& body = push.at("Body");
  if (name == "msgid_P_BT_INVT_NTF") {
    const int64_t inviter = inviterOf(body);
    if (!world.changePlayer(playerId, [inviter](PlayerRecord& p) { noteCityInvitation(p, inviter); }, why))
      return false;
  }
  if (world.sendToPlayer(playerId, *id, dumpBody(wireBody(name, body))) == 0) {
    why = "the player has no open session";
    return false;
  }
  say("player " + std::to_string(playerId) + ": the city push " + name + " went out");
  return true;
}

void schedule(const std::shared_ptr<CityPushState>& state, int64_t playerId, const json& pushes) {
  const uint64_t entry = state->entries[playerId];
  for (std::size_t i = 0; i < pushes.size(); ++i) {
    const double after = static_cast<double>(platform::intValue(pushes[i].at("AfterSecs")).value_or(0));
    state->world.after(after, [w = std::weak_ptr<CityPushState>(state), playerId, entry, push = pushes[i]] {
      auto s = w.lock();
      if (!s || s->entries[playerId] != entry || !s->world.inGame(playerId)) return;
      std::string why;
      if (!sendPush(s->world, playerId, push, why))
        say("player " + std::to_string(playerId) + ": a city push did not go out: " + why);
    });
  }
}

std::string accountOf(World& world, int64_t playerId) {
  std::string account, why;
  world.changePlayer(playerId, [&account](PlayerRecord& p) { account = p.account(); }, why);
  return account;
}

}  // namespace

void noteCityInvitation(PlayerRecord& invited, int64_t inviter) {
  // One note per invitation sent (the same inviter may ask twice; each is
  // answered), the oldest dropped beyond the newest few.
  json& notes = invited.editMeta()[kInvitationNotes];
  if (!notes.is_array()) notes = json::array();
  notes.push_back(inviter);
  while (notes.size() > kKeptInvitations) notes.erase(notes.begin());
  noteLastInviter(invited, inviter);
}

void noteLastInviter(PlayerRecord& invited, int64_t inviter) { invited.editMeta()[kLastInviterNote] = inviter; }

std::optional<int64_t> lastInviter(const PlayerRecord& invited) {
  const json& meta = invited.meta();
  if (!meta.contains(kLastInviterNote)) return std::nullopt;
  return platform::intValue(meta[kLastInviterNote], 1, (int64_t{1} << 53) - 1);
}

bool takeCityInvitation(PlayerRecord& invited, int64_t inviter) {
  const json& notes = invited.meta().contains(kInvitationNotes) ? invited.meta()[kInvitationNotes] : json();
  if (!notes.is_array() || std::find(notes.begin(), notes.end(), json(inviter)) == notes.end()) return false;
  json& edit = invited.editMeta()[kInvitationNotes];
  edit.erase(std::find(edit.begin(), edit.end(), json(inviter)));
  return true;
}

void addCityPushHandlers(World& world) {
  auto state = std::make_shared<CityPushState>(world);
  world.onEnter([state](int64_t playerId, bool continuing) {
    if (continuing) return;
    ++state->entries[playerId];
    if (const json* pushes = pushesOf(state->world, accountOf(state->world, playerId)))
      schedule(state, playerId, *pushes);
  });
  world.onCommand("citypushes", [state](const std::vector<std::string>& args, std::string& text) {
    if (args.empty() || args.size() > 2) {
      text = "citypushes ACCOUNT [INDEX]";
      return false;
    }
    World& w = state->world;
    auto player = w.playerInGame(args[0]);
    if (!player) {
      text = "account " + args[0] + " has no session in the game";
      return false;
    }
    const json* pushes = pushesOf(w, args[0]);
    if (!pushes || pushes->empty()) {
      text = "citypushes.json has no pushes for account " + args[0];
      return false;
    }
    if (args.size() == 1) {
      schedule(state, *player, *pushes);
      text = std::to_string(pushes->size()) + " city push(es) of account " + args[0] + " scheduled";
      return true;
    }
    std::size_t index = 0;
    const std::string& n = args[1];
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), index);
    if (n.empty() || ec != std::errc() || end != n.data() + n.size() || index >= pushes->size()) {
      text = "the index is no number of 0 to " + std::to_string(pushes->size() - 1);
      return false;
    }
    if (!sendPush(w, *player, (*pushes)[index], text)) return false;
    text = "city push " + args[1] + " sent to account " + args[0];
    return true;
  });
}

}  // namespace orv::devserver::world
