#pragma once
// The fixture folder checked at start, before anything else reads it: every
// file through the bounded JSON reader, every top-level key known, every
// value the servers read of the type and range they read it in, and every
// hero, item and stage id of an enter-game record a row of the client's own
// tables. The first fault is one line naming the file and what is wrong.
// A text a player reads may be written in both languages (FixtureTexts.h);
// a pair that lacks a form is such a fault.
//
// Files: zones.json, accounts.json and entergame.json must be there;
// notices.json, mail.json, chat.json, live.json, achieve.json, boxes.json, cdkeys.json,
// battleend.json, activities.json, friends.json, arena.json, citypushes.json, ladder.json,
// tower.json, towerdefenders.json, altardraws.json, newplayer.json and
// entergame.<account>.json (one account's own record instead of
// entergame.json) may be.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace orv::devserver {

struct CheckedFixtures {
  nlohmann::json enterGame;
  // Account name -> its own enter-game record.
  std::map<std::string, nlohmann::json> perAccount;
  // The accounts of accounts.json; an account made at run time (a quick
  // registration, a registration) is none of them.
  std::set<std::string> fixtureAccounts;
  // newplayer.json (the record a player of an account made at run time
  // starts from: a brand-new team), when the folder has one.
  std::optional<nlohmann::json> newPlayer;
  bool hasNotices = false;
  // mail.json, when the folder has one.
  std::optional<nlohmann::json> mail;
  // chat.json, when the folder has one.
  std::optional<nlohmann::json> chat;
  // friends.json (the scripted players and the friend lists they start
  // from), when the folder has one.
  std::optional<nlohmann::json> friends;
  // live.json (the battle to watch), when the folder has one.
  std::optional<nlohmann::json> live;
  // achieve.json (the achievements' holders), when the folder has one.
  std::optional<nlohmann::json> achieve;
  // boxes.json (what each box gives), when the folder has one.
  std::optional<nlohmann::json> boxes;
  // cdkeys.json (what each gift code gives), when the folder has one.
  std::optional<nlohmann::json> cdkeys;
  // battleend.json (what the fights of each mode pay), when the folder has one.
  std::optional<nlohmann::json> battleEnd;
  // pvpstart.json (the other sides of the battles the server starts), when
  // the folder has one.
  std::optional<nlohmann::json> pvpstart;
  // arena.json (the ranked arena's opponents), when the folder has one.
  std::optional<nlohmann::json> arena;
  // ladder.json (the free duels' players and scripts), when the folder has one.
  std::optional<nlohmann::json> ladder;
  // series.json (the peerless and sky arenas), when the folder has one.
  std::optional<nlohmann::json> series;
  // tower.json (the climb tower's fixed offers) and towerdefenders.json
  // (the adventurer area's teams), when the folder has them.
  std::optional<nlohmann::json> tower;
  std::optional<nlohmann::json> towerDefenders;
  // activities.json (the activity table), when the folder has one.
  std::optional<nlohmann::json> activities;
  // altardraws.json (what the altar's summons draw), when the folder has one.
  std::optional<nlohmann::json> altarDraws;
  // recharge.json (a recharge made elsewhere, for the control path), when
  // the folder has one.
  std::optional<nlohmann::json> recharge;
  // citypushes.json (the main city's timed pushes per account), when the
  // folder has one.
  std::optional<nlohmann::json> cityPushes;

  const nlohmann::json& recordFor(const std::string& account) const {
    if (auto it = perAccount.find(account); it != perAccount.end()) return it->second;
    if (newPlayer && !fixtureAccounts.count(account)) return *newPlayer;
    return enterGame;
  }
};

// Nesting beyond this in a fixture file is refused.
inline constexpr std::size_t kMaxFixtureDepth = 64;

// `language` is the world's ("cn" or "en"): each text written in both
// languages comes out in that one (FixtureTexts.h).
std::optional<CheckedFixtures> checkFixtures(const std::string& dir, std::string& error,
                                             std::string_view language = "cn");

// The checks of one enter-game record (public for the tests): "" when it
// passes, else the fault without the file name.
std::string checkEnterGameRecord(const nlohmann::json& record);

}  // namespace orv::devserver
