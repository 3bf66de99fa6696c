// The friends family. Each player's friend data lives in the player's own
// record ("Friends" of its server notes): the friends with their gift flags
// and the times of the player's last gift to each, the requests waiting for
// the player, the players asked, and the day's gift and collection counts.
// A new player starts from friends.json. The other side of a friendship is
// a scripted player of the fixture (who answers a request at once when its
// entry says so) or another player of the world, in the game or not, whose
// record gets the matching change in the same transaction, and a push when
// he is in the game. A player who enters tells each friend in the game
// (msgid_P_FRIEND_ONLINE_NTF). The search finds the world's players and the
// scripted ones by nickname, and by id when the text is a number.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/buildopenprop.h"
#include "app/props/friendbaseprop.h"
#include "app/props/vipnumprop.h"
#include "platform/JsonFields.h"
#include "world/FixtureTexts.h"
#include "world/World.h"
#include "world/handlers/DefenceSide.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/PlayerProfiles.h"
#include "world/handlers/Relations.h"

namespace orv::devserver::world {
namespace {
namespace friends_family {

using nlohmann::json;
namespace ld = app::luaDefine;

constexpr const char* kFriends = "Friends";
constexpr int64_t kMaxId = (int64_t{1} << 53) - 1;
constexpr int64_t kMaxVit = 1'000'000;
constexpr std::size_t kMaxSearchResults = 10;

// The fixture's scripted players, by id.
struct Cast {
  std::map<int64_t, json> players;
  json startFriends = json::array();
  json startRequests = json::array();
  std::vector<int64_t> recommendations;

  explicit Cast(const json* fixture) {
    if (!fixture || !fixture->is_object()) return;
    for (const auto& p : fixture->value("players", json::array()))
      if (auto id = platform::intValue(p.value("PlayerID", json()))) players[*id] = p;
    startFriends = fixture->value("friends", json::array());
    startRequests = fixture->value("requests", json::array());
    for (const auto& e : fixture->value("recommendations", json::array()))
      if (auto id = platform::intValue(e)) recommendations.push_back(*id);
  }
  const json* find(int64_t id) const {
    auto it = players.find(id);
    return it == players.end() ? nullptr : &it->second;
  }
};

int64_t intAt(const json& rec, const char* key, int64_t fallback = 0) {
  return platform::intValue(rec.value(key, json())).value_or(fallback);
}

// The base player block of a world's player, from its record.
json baseBlockOfRecord(std::string_view language, const PlayerRecord& p) {
  json b{{"PlayerID", p.id()}, {"MID", 10036}, {"Nickname", fallbackNickname(language, p.id())},
         {"Lvl", 1},           {"VipLvl", 0},  {"Score", 0},
         {"Rank", 0}};
  if (const json* info = p.section("PlayerIf"); info && info->is_object()) {
    if (auto name = platform::stringValue(info->value("Nickname", json()))) b["Nickname"] = *name;
    if (auto lvl = platform::intValue(info->value("Lvl", json()), 1, 1000)) b["Lvl"] = *lvl;
    if (auto mid = platform::intValue(info->value("MID", json()), 0, kMaxId)) b["MID"] = *mid;
    if (auto vip = platform::intValue(info->value("VipLvl", json()), 0, 15)) b["VipLvl"] = *vip;
  }
  return b;
}

// The base player block of a player: the fixture's, else the world's directory, else by id.
json baseBlock(Exchange& ex, const Cast& cast, int64_t id) {
  if (const json* p = cast.find(id)) {
    json b{{"PlayerID", id}};
    for (const char* k : {"MID", "Nickname", "Lvl", "VipLvl", "Score", "Rank", "UnionNi"})
      if (p->contains(k)) b[k] = (*p)[k];
    return b;
  }
  json b = directoryBlock(ex.world(), id);
  if (!b.is_null()) return b;
  return json{{"PlayerID", id}, {"MID", 10036}, {"Nickname", fallbackNickname(ex.world().config().language, id)},
              {"Lvl", 1},       {"VipLvl", 0},  {"Score", 0},
              {"Rank", 0}};
}

// The full player block the search answers with: a scripted player's, or
// a world's player's with his arena defence as his line-up.
json fullBlock(Exchange& ex, const Cast& cast, int64_t id) {
  json full{{"BaseIf", baseBlock(ex, cast, id)}, {"DefPower", 0}, {"HeroNum", 0}, {"HeroFmt", {{"Num", 0}, {"HeroLst", json::array()}}}};
  if (const json* p = cast.find(id)) {
    full["DefPower"] = intAt(*p, "DefPower");
    full["HeroNum"] = intAt(*p, "HeroNum");
    const json heroes = p->value("HeroLst", json::array());
    full["HeroFmt"] = {{"Num", heroes.size()}, {"HeroLst", heroes}};
    return full;
  }
  if (const PlayerRecord* other = ex.other(id)) {
    full["HeroFmt"] = defenceHeroFmt(arenaDefenceOf(*other));
    const PlayerSummary* s = ex.world().directory().find(id);
    full["DefPower"] = s ? s->defencePower : 0;
    const json* lst = other->section("HeroLst");
    if (lst && lst->is_object() && lst->contains("HeroIf") && (*lst)["HeroIf"].is_array())
      full["HeroNum"] = (*lst)["HeroIf"].size();
  }
  return full;
}

int onlineFlagOf(World& world, const Cast& cast, int64_t id) {
  if (world.inGame(id)) return ld::FRIEND_ONLINE_FLAG;
  if (const json* p = cast.find(id)) return static_cast<int>(intAt(*p, "OnlineFlag", ld::FRIEND_OFFLINE_FLAG));
  return ld::FRIEND_OFFLINE_FLAG;
}

// ---- the stored state ----

json& stateOf(PlayerRecord& p, const Cast& cast) {
  json& meta = p.editMeta();
  if (!meta.contains(kFriends) || !meta[kFriends].is_object()) {
    json friends = json::array();
    for (const auto& f : cast.startFriends)
      friends.push_back({{"PlayerID", intAt(f, "PlayerID")},
                         {"GVFlag", f.value("GiveVit", false) ? ld::GIVE_VIT_FLAG : ld::NOT_GIVE_VIT_FLAG},
                         {"LstGiveVitT", 0}});
    meta[kFriends] = {{"friends", friends}, {"requests", cast.startRequests}, {"asked", json::array()},
                      {"GiveVitNum", 0},    {"LstGiveVitT", 0},             {"GetVitNum", 0},
                      {"LstGetVitT", 0}};
  }
  return meta[kFriends];
}

json* friendEntry(json& state, int64_t id) {
  for (auto& f : state["friends"])
    if (intAt(f, "PlayerID") == id) return &f;
  return nullptr;
}

bool listHolds(const json& list, int64_t id) {
  return std::any_of(list.begin(), list.end(), [id](const json& e) { return platform::intValue(e) == id; });
}

void listErase(json& list, int64_t id) {
  json out = json::array();
  for (const auto& e : list)
    if (platform::intValue(e) != id) out.push_back(e);
  list = std::move(out);
}

void eraseFriend(json& state, int64_t id) {
  json out = json::array();
  for (const auto& f : state["friends"])
    if (intAt(f, "PlayerID") != id) out.push_back(f);
  state["friends"] = std::move(out);
}

json friendIf(Exchange& ex, const Cast& cast, const json& f) {
  const int64_t id = intAt(f, "PlayerID");
  return {{"OnlineFlag", onlineFlagOf(ex.world(), cast, id)},
          {"GVFlag", intAt(f, "GVFlag", ld::NOT_GIVE_VIT_FLAG)},
          {"FriIf", {{"LstGiveVitT", intAt(f, "LstGiveVitT")}}},
          {"PlayerIf", baseBlock(ex, cast, id)}};
}

int vipLvlOf(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  return info ? static_cast<int>(platform::intValue(info->value("VipLvl", json()), 0, 15).value_or(0)) : 0;
}

int reptLvlOf(const PlayerRecord& p) {
  const json* t = p.section("TalentIf");
  return t ? static_cast<int>(platform::intValue(t->value("ReptLvl", json()), 1, 10000).value_or(1)) : 1;
}

int friendMax(const PlayerRecord& p) {
  const auto* row = app::props::vipnumprop().getProp(app::EVF_FriendNum, vipLvlOf(p));
  return row ? row->Num : 0;
}

int dailyLimit(const PlayerRecord& p, bool give) {
  const auto& t = app::props::friendbaseprop();
  return (give ? t.giveVitNum(reptLvlOf(p)) : t.getVitNum(reptLvlOf(p))).value_or(10);
}

int64_t vitOf(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  if (!info || !info->contains("VitIf")) return 0;
  return platform::intValue((*info)["VitIf"].value("CurVit", json()), 0, kMaxVit).value_or(0);
}

int64_t addVit(PlayerRecord& p, int64_t n) {
  const int64_t v = std::clamp<int64_t>(vitOf(p) + n, 0, kMaxVit);
  p.edit("PlayerIf")["VitIf"]["CurVit"] = v;
  return v;
}

json vitReward(int64_t cur) {
  return {{"ID", app::ERK_Vit}, {"CurValue", cur}, {"Param1", 0}, {"Param2", 0}, {"Param3", 0}};
}

// A change of another player of the world, in the game or not, written
// with the request's own; false when the world has no such player.
bool changeOther(Exchange& ex, int64_t id, const std::function<void(PlayerRecord&)>& change) {
  PlayerRecord* other = ex.other(id);
  if (!other) return false;
  change(*other);
  return true;
}

// A push to another player when he is in the game.
void tell(Exchange& ex, int64_t id, std::string_view name, json body) {
  if (ex.world().inGame(id)) ex.pushTo(id, name, std::move(body));
}

// ---- the handlers ----

void openFriend(const Cast& cast, Exchange& ex) {
  ex.optionalWhole("Ext", 0, 1);
  if (ex.isMalformed()) return;
  json& s = stateOf(ex.player(), cast);
  json list = json::array();
  for (const auto& f : s["friends"]) list.push_back(friendIf(ex, cast, f));
  json req = json::array();
  for (const auto& e : s["requests"])
    if (auto id = platform::intValue(e)) req.push_back(baseBlock(ex, cast, *id));
  ex.reply({{"GiveVitNum", s["GiveVitNum"]}, {"LstGiveVitT", s["LstGiveVitT"]}, {"GetVitNum", s["GetVitNum"]},
            {"LstGetVitT", s["LstGetVitT"]}, {"FriNum", list.size()},        {"FriendLst", list},
            {"ReqFNum", req.size()},         {"ReqLst", req},                {"AddFriNum", s["asked"].size()},
            {"AddFriLst", s["asked"]}});
}

// {Flag, PlayerID}: ask a player, or delete a friend.
void addOrDel(const Cast& cast, Exchange& ex) {
  auto flag = ex.whole("Flag", ld::ADD_FRIEND_FLAG, ld::DEL_FRIEND_FLAG);
  auto id = ex.whole("PlayerID", 1, kMaxId);
  if (!flag || !id) return;
  const int64_t me = ex.player().id();
  if (*id == me) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  json& s = stateOf(ex.player(), cast);
  if (*flag == ld::DEL_FRIEND_FLAG) {
    if (!friendEntry(s, *id)) {
      ex.refuse(kErrInvalidParam);
      return;
    }
    eraseFriend(s, *id);
    const size_t left = s["friends"].size();
    ex.reply({{"Flag", *flag}, {"PlayerID", *id}, {"ExType", 0}, {"FriNum", left}});
    size_t theirs = 0;
    if (changeOther(ex, *id, [&](PlayerRecord& other) {
          json& o = stateOf(other, cast);
          eraseFriend(o, me);
          theirs = o["friends"].size();
        }))
      tell(ex, *id, "msgid_P_DEL_FRIEND_NTF", {{"PlayerID", me}, {"FriNum", theirs}});
    return;
  }
  const json* scripted = cast.find(*id);
  const bool ofTheWorld = ex.world().directory().find(*id) != nullptr;
  // A scripted player the world only shows (an achievement's holder, a
  // caravan's owner) has a card: he takes the request and never answers it.
  const bool silent = !scripted && !ofTheWorld && publicProfile(ex.world(), *id).has_value();
  if (!scripted && !ofTheWorld && !silent) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  const size_t mine = s["friends"].size();
  if (friendEntry(s, *id) || listHolds(s["asked"], *id)) {
    ex.reply({{"Flag", *flag}, {"PlayerID", *id}, {"ExType", ld::ADD_SAME_FRIEND_TWICE}, {"FriNum", mine}});
    return;
  }
  if (static_cast<int>(mine) >= friendMax(ex.player())) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  s["asked"].push_back(*id);
  ex.reply({{"Flag", *flag}, {"PlayerID", *id}, {"ExType", 0}, {"FriNum", mine}});
  if (silent) return;
  if (scripted) {
    const std::string answer = scripted->value("answer", std::string());
    if (answer == "accept") {
      listErase(s["asked"], *id);
      s["friends"].push_back({{"PlayerID", *id}, {"GVFlag", ld::NOT_GIVE_VIT_FLAG}, {"LstGiveVitT", 0}});
      ex.pushTo(me, "msgid_P_ACCEPT_FRIEND_NTF", {{"FriendIf", friendIf(ex, cast, s["friends"].back())}, {"FriNum", s["friends"].size()}});
    } else if (answer == "refuse") {
      listErase(s["asked"], *id);
      ex.pushTo(me, "msgid_P_REFUSE_FRIEND_NTF", {{"PlayerID", *id}});
    }
    return;
  }
  const json myBlock = baseBlockOfRecord(ex.world().config().language, ex.player());
  if (changeOther(ex, *id, [&](PlayerRecord& other) {
        json& o = stateOf(other, cast);
        if (!listHolds(o["requests"], me)) o["requests"].push_back(me);
      }))
    tell(ex, *id, "msgid_P_ADD_FRIEND_NTF", {{"BaseIf", myBlock}});
}

// {Flag, PlayerID}: accept or refuse a request; PlayerID 0 refuses them all.
void acceptOrRefuse(const Cast& cast, Exchange& ex) {
  auto flag = ex.whole("Flag", ld::ADD_FRIEND_FLAG, ld::DEL_FRIEND_FLAG);
  auto id = ex.whole("PlayerID", 0, kMaxId);
  if (!flag || !id) return;
  json& s = stateOf(ex.player(), cast);
  const int64_t me = ex.player().id();
  if (*id == 0) {
    if (*flag != ld::DEL_FRIEND_FLAG) {
      ex.refuse(kErrInvalidParam);
      return;
    }
    std::vector<int64_t> refused;
    for (const auto& e : s["requests"])
      if (auto r = platform::intValue(e)) refused.push_back(*r);
    s["requests"] = json::array();
    ex.reply({{"Flag", *flag}, {"PlayerID", 0}, {"Exist", 0}, {"ExType", 0}, {"FriNum", s["friends"].size()}, {"FriendIf", json::array()}});
    for (int64_t r : refused)
      if (changeOther(ex, r, [&](PlayerRecord& other) { listErase(stateOf(other, cast)["asked"], me); }))
        tell(ex, r, "msgid_P_REFUSE_FRIEND_NTF", {{"PlayerID", me}});
    return;
  }
  if (!listHolds(s["requests"], *id)) {
    // The request is gone (answered elsewhere, or withdrawn).
    ex.reply({{"Flag", *flag}, {"PlayerID", *id}, {"Exist", 1}, {"ExType", 0}, {"FriNum", s["friends"].size()}, {"FriendIf", json::array()}});
    return;
  }
  listErase(s["requests"], *id);
  if (*flag == ld::DEL_FRIEND_FLAG) {
    ex.reply({{"Flag", *flag}, {"PlayerID", *id}, {"Exist", 0}, {"ExType", 0}, {"FriNum", s["friends"].size()}, {"FriendIf", json::array()}});
    if (changeOther(ex, *id, [&](PlayerRecord& other) { listErase(stateOf(other, cast)["asked"], me); }))
      tell(ex, *id, "msgid_P_REFUSE_FRIEND_NTF", {{"PlayerID", me}});
    return;
  }
  if (static_cast<int>(s["friends"].size()) >= friendMax(ex.player())) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  if (!friendEntry(s, *id)) s["friends"].push_back({{"PlayerID", *id}, {"GVFlag", ld::NOT_GIVE_VIT_FLAG}, {"LstGiveVitT", 0}});
  const json entry = friendIf(ex, cast, *friendEntry(s, *id));
  ex.reply({{"Flag", *flag}, {"PlayerID", *id}, {"Exist", 0}, {"ExType", 1}, {"FriNum", s["friends"].size()}, {"FriendIf", json::array({entry})}});
  const json myBlock = baseBlockOfRecord(ex.world().config().language, ex.player());
  size_t theirs = 0;
  if (changeOther(ex, *id, [&](PlayerRecord& other) {
        json& o = stateOf(other, cast);
        listErase(o["asked"], me);
        if (!friendEntry(o, me)) o["friends"].push_back({{"PlayerID", me}, {"GVFlag", ld::NOT_GIVE_VIT_FLAG}, {"LstGiveVitT", 0}});
        theirs = o["friends"].size();
      }))
    tell(ex, *id, "msgid_P_ACCEPT_FRIEND_NTF",
         {{"FriendIf", {{"OnlineFlag", ld::FRIEND_ONLINE_FLAG}, {"GVFlag", ld::NOT_GIVE_VIT_FLAG}, {"FriIf", {{"LstGiveVitT", 0}}}, {"PlayerIf", myBlock}}},
          {"FriNum", theirs}});
}

// {Num, PIDLst}: one gift to each friend named, within the day's limit;
// each gift earns the giver the table's stamina.
void giveVit(const Cast& cast, Exchange& ex) {
  auto num = ex.whole("Num", 1, 200);
  if (!num) return;
  const json& body = ex.body();
  const json list = body.value("PIDLst", json());
  if (!list.is_array() || list.size() != static_cast<size_t>(*num)) {
    ex.malformed("PIDLst must list Num player ids");
    return;
  }
  json& s = stateOf(ex.player(), cast);
  const auto& clock = ex.clock();
  const int64_t now = clock.nowSecs();
  int64_t given = clock.dayOf(intAt(s, "LstGiveVitT")) == clock.today() ? intAt(s, "GiveVitNum") : 0;
  std::set<int64_t> ids;
  for (const auto& e : list) {
    auto id = platform::intValue(e, 1, kMaxId);
    json* f = id ? friendEntry(s, *id) : nullptr;
    if (!f || !ids.insert(*id).second || (intAt(*f, "LstGiveVitT") > 0 && clock.dayOf(intAt(*f, "LstGiveVitT")) == clock.today())) {
      ex.refuse(kErrInvalidParam);
      return;
    }
  }
  if (given + static_cast<int64_t>(ids.size()) > dailyLimit(ex.player(), true)) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  json entries = json::array();
  for (int64_t id : ids) {
    json* f = friendEntry(s, id);
    (*f)["LstGiveVitT"] = now;
    entries.push_back({{"FriIf", {{"LstGiveVitT", now}}}, {"PlayerIf", baseBlock(ex, cast, id)}});
  }
  given += static_cast<int64_t>(ids.size());
  s["GiveVitNum"] = given;
  s["LstGiveVitT"] = now;
  const int64_t vit = addVit(ex.player(), static_cast<int64_t>(ids.size()) * app::props::friendbaseprop().getProp().GiveOrGetVit);
  ex.reply({{"GiveVitNum", given}, {"LstGiveVitT", now}, {"FriendIf", entries}, {"EncIf", vitReward(vit)}});
  const int64_t me = ex.player().id();
  for (int64_t id : ids)
    if (changeOther(ex, id, [&](PlayerRecord& other) {
          if (json* mine = friendEntry(stateOf(other, cast), me)) (*mine)["GVFlag"] = ld::GIVE_VIT_FLAG;
        }))
      tell(ex, id, "msgid_P_BE_GIVE_VIT_NTF", {{"PlayerID", me}});
}

// {PlayerID}: collects the friend's waiting gift.
void getVit(const Cast& cast, Exchange& ex) {
  auto id = ex.whole("PlayerID", 1, kMaxId);
  if (!id) return;
  json& s = stateOf(ex.player(), cast);
  json* f = friendEntry(s, *id);
  const auto& clock = ex.clock();
  const int64_t got = clock.dayOf(intAt(s, "LstGetVitT")) == clock.today() ? intAt(s, "GetVitNum") : 0;
  if (!f || intAt(*f, "GVFlag") != ld::GIVE_VIT_FLAG || got >= dailyLimit(ex.player(), false)) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  const int64_t now = clock.nowSecs();
  (*f)["GVFlag"] = ld::NOT_GIVE_VIT_FLAG;
  s["GetVitNum"] = got + 1;
  s["LstGetVitT"] = now;
  const int64_t vit = addVit(ex.player(), app::props::friendbaseprop().getProp().GiveOrGetVit);
  ex.reply({{"PlayerID", *id}, {"GetVitNum", got + 1}, {"LstGetVitT", now}, {"EncIf", vitReward(vit)}});
}

// {Name}: the players of that nickname, and the player of that id when the
// text is a number: the world's players and the scripted ones.
void search(const Cast& cast, Exchange& ex) {
  auto name = ex.text("Name", 64);
  if (!name) return;
  json found = json::array();
  std::set<int64_t> seen;
  auto add = [&](int64_t id) {
    if (id != ex.player().id() && found.size() < kMaxSearchResults && seen.insert(id).second)
      found.push_back(fullBlock(ex, cast, id));
  };
  if (auto id = platform::intValue(json::parse(*name, nullptr, false), 1, kMaxId))
    if (cast.find(*id) || ex.world().directory().find(*id)) add(*id);
  if (auto holder = ex.world().directory().named(*name)) add(*holder);
  for (const auto& [id, p] : cast.players)
    if (p.value("Nickname", std::string()) == *name) add(id);
  ex.reply({{"Num", found.size()}, {"PlayerLst", found}});
}

// {Ext}: the fixture's recommendations that are neither friends nor asked.
void recommend(const Cast& cast, Exchange& ex) {
  ex.optionalWhole("Ext", 0, 1);
  if (ex.isMalformed()) return;
  json& s = stateOf(ex.player(), cast);
  json list = json::array();
  for (int64_t id : cast.recommendations) {
    if (friendEntry(s, id) || static_cast<int>(list.size()) >= ld::MAX_REC_FRINED_NUM) continue;
    list.push_back(baseBlock(ex, cast, id));
  }
  ex.reply({{"RecFNum", list.size()}, {"RecLst", list}});
}

// A friend's side for the practice fight: a stored player's heroes placed
// in the grid, or a scripted player's heroes in the first grid places.
json practiceSide(Exchange& ex, const Cast& cast, int64_t id) {
  const json base = baseBlock(ex, cast, id);
  json side{{"PlayerID", id}, {"Nickname", base.value("Nickname", json(""))}, {"TltSklBag", json::array()},
            {"HeroIf", json::array()}};
  if (const json* p = cast.find(id)) {
    int place = 0;
    for (const json& h : p->value("HeroLst", json::array())) {
      const auto hero = h.is_object() ? platform::intValue(h.value("HeroID", json()), 1, 999) : std::nullopt;
      if (!hero || place >= 9) continue;
      side["HeroIf"].push_back({{"ID", *hero}, {"Lvl", intAt(h, "Lvl", 1)}, {"Star", intAt(h, "Star", 1)},
                                {"Color", intAt(h, "Color", 10)}, {"FmtIdx", ++place}});
    }
    return side;
  }
  const PlayerRecord* other = ex.other(id);
  if (!other) return side;
  const json* heroes = other->section("HeroLst");
  const json* list = heroes && heroes->is_object() && heroes->contains("HeroIf") ? &(*heroes)["HeroIf"] : nullptr;
  std::set<int64_t> places;
  for (const json& h : list && list->is_array() ? *list : json::array()) {
    const auto place = h.is_object() ? platform::intValue(h.value("FmtIdx", json()), 1, 9) : std::nullopt;
    if (place && places.insert(*place).second) side["HeroIf"].push_back(h);
  }
  return side;
}

// {PlayerID}: a practice fight with a friend, accepted (ExtType 0, the
// friend's side as PvpData) when both have reached the arena's level and
// the friend has heroes to field; else refused (ExtType 1), and the client
// tells by its own level whose arena is locked.
void challenge(const Cast& cast, Exchange& ex) {
  auto id = ex.whole("PlayerID", 1, kMaxId);
  if (!id) return;
  json& s = stateOf(ex.player(), cast);
  if (!friendEntry(s, *id)) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  const int64_t open = app::props::buildopenprop().openLevel(app::ARENA_OPEN).value_or(1);
  const int64_t own = intAt(baseBlockOfRecord(ex.world().config().language, ex.player()), "Lvl", 1);
  const int64_t theirs = intAt(baseBlock(ex, cast, *id), "Lvl", 1);
  json side = practiceSide(ex, cast, *id);
  if (own < open || theirs < open || side["HeroIf"].empty()) {
    ex.reply({{"ExtType", 1}});
    return;
  }
  ex.reply({{"ExtType", 0}, {"PvpData", std::move(side)}});
}

}  // namespace friends_family
}  // namespace

bool isFriendOf(const PlayerRecord& owner, int64_t other) {
  const auto it = owner.meta().find(friends_family::kFriends);
  if (it == owner.meta().end() || !it->is_object() || !it->contains("friends") || !(*it)["friends"].is_array())
    return false;
  for (const auto& f : (*it)["friends"])
    if (friends_family::intAt(f, "PlayerID") == other) return true;
  return false;
}

nlohmann::json directoryBlock(const World& world, int64_t playerId) {
  const PlayerSummary* s = world.directory().find(playerId);
  if (!s) return nullptr;
  return {{"PlayerID", playerId},
          {"MID", s->mid},
          {"Nickname", s->nickname.empty() ? fallbackNickname(world.config().language, playerId) : s->nickname},
          {"Lvl", s->lvl},
          {"VipLvl", s->vip},
          {"Score", s->duelScore},
          {"Rank", 0}};
}

void addFriendHandlers(World& world) {
  using namespace friends_family;
  auto cast = std::make_shared<Cast>(world.fixture("friends"));
  // A gift not collected by the day's end is no longer offered; the day's
  // counts start again.
  world.onDayChange([](PlayerRecord& p, int64_t) {
    const auto it = p.meta().find(kFriends);
    if (it == p.meta().end() || !it->is_object()) return;
    json& s = p.editMeta()[kFriends];
    s["GiveVitNum"] = 0;
    s["GetVitNum"] = 0;
    for (auto& f : s["friends"]) f["GVFlag"] = ld::NOT_GIVE_VIT_FLAG;
  });
  world.on("msgid_P_OPEN_FRIEND_REQ", [cast](Exchange& ex) { openFriend(*cast, ex); });
  world.on("msgid_P_ADDORDEL_FRIEND_REQ", [cast](Exchange& ex) { addOrDel(*cast, ex); });
  world.on("msgid_P_ACCORREF_FRIEND_REQ", [cast](Exchange& ex) { acceptOrRefuse(*cast, ex); });
  world.on("msgid_P_GVIE_VIT_REQ", [cast](Exchange& ex) { giveVit(*cast, ex); });
  world.on("msgid_P_GET_VIT_REQ", [cast](Exchange& ex) { getVit(*cast, ex); });
  world.on("msgid_P_SEARCH_FRIEND_REQ", [cast](Exchange& ex) { search(*cast, ex); });
  world.on("msgid_P_REC_FREIND_REQ", [cast](Exchange& ex) { recommend(*cast, ex); });
  world.on("msgid_P_FRIEND_CHLG_REQ", [cast](Exchange& ex) { challenge(*cast, ex); });
  // A fresh entry tells each friend in the game who keeps the player as his friend.
  world.onEnter([&world](int64_t playerId, bool continuing) {
    if (continuing) return;
    std::vector<int64_t> told;
    std::string why;
    world.change(
        [&] {
          const PlayerRecord* me = world.player(playerId);
          if (!me) return;
          const auto it = me->meta().find(kFriends);
          if (it == me->meta().end() || !it->is_object() || !it->contains("friends")) return;
          for (const auto& f : (*it)["friends"]) {
            const int64_t id = intAt(f, "PlayerID");
            if (id == playerId || !world.inGame(id)) continue;
            const PlayerRecord* friendRecord = world.player(id);
            if (friendRecord && isFriendOf(*friendRecord, playerId)) told.push_back(id);
          }
        },
        why);
    const auto ntf = world.messages().idOf("msgid_P_FRIEND_ONLINE_NTF");
    if (!ntf) return;
    for (int64_t id : told) world.sendToPlayer(id, *ntf, dumpBody({{"PlayerID", playerId}}));
  });
}

}  // namespace orv::devserver::world
