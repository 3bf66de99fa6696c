// The player card: another player's public profile, and the moderator
// requests (mute, the sensitive-word list), which the world answers only
// when started for a tools build.
#include <set>
#include <string>

#include "world/ReadExchange.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/PlayerProfiles.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxFilterWordBytes = 64;
constexpr const char* kSilenced = "Silenced";

// {PlayerID}: the profile, or kUnmatchParam for a player the world lacks.
void getPlayer(Exchange& ex) {
  auto id = ex.whole("PlayerID", 1, (int64_t{1} << 53) - 1);
  if (!id) return;
  auto profile = publicProfile(ex.world(), *id);
  if (!profile) {
    say("player " + std::to_string(ex.player().id()) + ": the card of " + std::to_string(*id) +
        ", whom the world does not know, is refused");
    ex.refuse(kUnmatchParam);
    return;
  }
  ex.reply(std::move(*profile));
}

// The card of a player of the world as published, made once a version of
// him; any other player is the world's thread's to look up.
bool getPlayerRead(ReadExchange& ex) {
  auto id = ex.whole("PlayerID", 1, (int64_t{1} << 53) - 1);
  if (!id) return true;
  auto summary = ex.summary(*id);
  auto who = summary ? ex.other(*id) : nullptr;
  if (!who) return false;
  World& world = ex.world();
  ex.replyText(who->text("card", [&](const PlayerRecord& rec) {
    json profile = worldPlayerProfile(world.config().language, *summary, &rec);
    profile["ErrCode"] = 0;
    world.shown().note(profile);
    return dumpBody(profile);
  }));
  return true;
}

// {PlayerID, SilFlag}: the world keeps the muted ids in the moderator's record.
void silence(Exchange& ex) {
  auto id = ex.whole("PlayerID", 1, (int64_t{1} << 53) - 1);
  auto flag = ex.whole("SilFlag", 0, 1);
  if (!id || !flag) return;
  if (!publicProfile(ex.world(), *id)) {
    ex.refuse(kUnmatchParam);
    return;
  }
  json& list = ex.player().editMeta()[kSilenced];
  if (!list.is_array()) list = json::array();
  json kept = json::array();
  for (const auto& e : list)
    if (e != *id) kept.push_back(e);
  if (*flag == 1) kept.push_back(*id);
  list = kept;
  ex.reply({{"SilFlag", *flag}});
}

// {Msg, OpFlag}: a word added to or taken from the world's list.
void adwordFilter(Exchange& ex) {
  auto msg = ex.text("Msg", kMaxFilterWordBytes);
  auto flag = ex.whole("OpFlag", 0, 1);
  if (!msg || !flag) return;
  if (msg->empty()) {
    ex.refuse(kInvalidCharacter);
    return;
  }
  ex.reply({{"OpFlag", *flag}});
}

}  // namespace

void addPlayerInfoHandlers(World& world) {
  world.on("msgid_P_GET_PLAYER_REQ", getPlayer);
  world.onRead("msgid_P_GET_PLAYER_REQ", getPlayerRead);
  if (world.config().moderatorTools) {
    world.on("msgid_P_SILENCE_REQ", silence);
    world.on("msgid_P_ADWORD_FILTER_REQ", adwordFilter);
  }
}

}  // namespace orv::devserver::world
