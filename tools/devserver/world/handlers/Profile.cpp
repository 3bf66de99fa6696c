// The profile: the avatar and the nickname. The prices and the colour an
// avatar needs come from the client's own common table.
#include <cmath>
#include <optional>
#include <string>

#include "app/props/commonprop.h"
#include "app/props/littlemonstermid.h"
#include "platform/JsonFields.h"
#include "world/World.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxNicknameBytes = 48, kMaxNicknameChars = 12;
constexpr const char* kRenames = "RenameNum";

int64_t numberIn(const json* rec, const char* key) {
  if (!rec || !rec->is_object()) return 0;
  auto it = rec->find(key);
  return it == rec->end() ? 0 : platform::intValue(*it).value_or(0);
}

const json* ownHero(const PlayerRecord& p, int64_t heroId) {
  const json* lst = p.section("HeroLst");
  if (!lst || !lst->is_object() || !lst->contains("HeroIf") || !lst->at("HeroIf").is_array()) return nullptr;
  for (const json& h : lst->at("HeroIf"))
    if (h.is_object() && h.contains("ID") && platform::intValue(h.at("ID")) == heroId) return &h;
  return nullptr;
}

// {MID}: model 1 always; an avatar monster once the player's level opens
// it; a hero's model when the player owns that hero at the avatar colour of
// the common table or above.
void changeAvatar(Exchange& ex) {
  auto mid = ex.whole("MID", 1, INT32_MAX);
  if (!mid) return;
  if (const auto* monster = app::props::littlemonstermid().getProp(static_cast<int>(*mid))) {
    if (numberIn(ex.player().section("PlayerIf"), "Lvl") < monster->OpenrLvl) {
      ex.refuse(kLevelNotEnough);
      return;
    }
  } else if (*mid != 1) {
    const json* hero = ownHero(ex.player(), *mid);
    if (!hero) {
      ex.refuse(kHeroNotExist);
      return;
    }
    if (numberIn(hero, "Color") < app::props::commonprop().getProp().HeroMidOPenColor) {
      ex.refuse(kQualityLack);
      return;
    }
  }
  ex.player().edit("PlayerIf")["MID"] = *mid;
  ex.reply({{"MID", *mid}});
}

bool blank(const std::string& s) {
  for (unsigned char c : s)
    if (c > ' ') return false;
  return true;
}

// The characters of a UTF-8 text, or nothing when it is not UTF-8.
std::optional<std::size_t> utf8Chars(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return std::nullopt;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return std::nullopt;
    i += len;
    ++n;
  }
  return n;
}

// Another player of the world holds the name: a stored player, or a
// scripted player of the friends fixture.
bool nameTaken(World& world, int64_t self, const std::string& name) {
  if (auto holder = world.directory().named(name); holder && *holder != self) return true;
  if (const json* friends = world.fixture("friends"); friends && friends->is_object())
    if (auto players = friends->find("players"); players != friends->end() && players->is_array())
      for (const json& p : *players)
        if (p.is_object() && p.value("Nickname", json()) == name) return true;
  return false;
}

// {ChgFlag, Nickname}: 0 is the free first naming (only before any rename);
// 1 a rename at the common table's rename price (its value past the first
// naming, 100 diamonds), free while the current name holds "#".
void setNickname(Exchange& ex) {
  auto flag = ex.whole("ChgFlag", 0, 1);
  auto name = ex.text("Nickname", 1024);
  if (!flag || !name) return;
  const auto chars = utf8Chars(*name);
  if (blank(*name) || !chars) {
    ex.refuse(kInvalidCharacter);
    return;
  }
  if (*chars > kMaxNicknameChars || name->size() > kMaxNicknameBytes) {
    ex.refuse(kNicknameTooLong);
    return;
  }
  PlayerRecord& p = ex.player();
  if (nameTaken(ex.world(), p.id(), *name)) {
    ex.refuse(kNicknameTaken);
    return;
  }
  const int64_t renames = numberIn(&p.meta(), kRenames);
  const json* info = p.section("PlayerIf");
  std::string current;
  if (info && info->is_object())
    if (auto it = info->find("Nickname"); it != info->end() && it->is_string()) current = it->get<std::string>();
  int64_t price = 0;
  if (*flag == 0) {
    if (renames > 0) {
      ex.refuse(kErrInvalidParam);
      return;
    }
  } else if (current.find('#') == std::string::npos) {
    const auto cost = app::props::commonprop().getProp().ChgNameCostGold.at(1);
    price = cost && std::isfinite(*cost) && *cost > 0 ? static_cast<int64_t>(std::ceil(*cost)) : 0;
  }
  const int64_t gold = numberIn(info, "Gold");
  if (gold < price) {
    ex.refuse(kGoldNotEnough);
    return;
  }
  json& edit = p.edit("PlayerIf");
  edit["Nickname"] = *name;
  edit["Gold"] = gold - price;
  p.editMeta()[kRenames] = renames + 1;
  ex.reply({{"Nickname", *name}, {"CurGold", gold - price}, {"CurCoin", numberIn(&edit, "Coin")}});
}

// {PlayerID}: a name to offer: at most 12 characters and, within a few
// draws, one no other player holds.
void randomNickname(Exchange& ex) {
  ex.optionalWhole("PlayerID", 0, INT64_MAX);
  static const char* const kFirst[] = {"Ash", "Birch", "Cedar", "Dusk", "Ember", "Fern", "Gale", "Holly"};
  static const char* const kSecond[] = {"wind", "stone", "river", "moon", "leaf", "flame", "frost", "song"};
  auto& r = ex.random();
  std::string name;
  for (int tries = 0; tries < 8; ++tries) {
    name = std::string(kFirst[r() % 8]) + kSecond[r() % 8] + std::to_string(r() % 100);
    if (!nameTaken(ex.world(), ex.player().id(), name)) break;
  }
  ex.reply({{"Nickname", name}});
}

}  // namespace

void addProfileHandlers(World& world) {
  world.on("msgid_P_CHG_MID_REQ", changeAvatar);
  world.on("msgid_P_SET_NICKNAME_REQ", setNickname);
  world.on("msgid_P_GET_RD_NICKNAME_REQ", randomNickname);
}

}  // namespace orv::devserver::world
