#include "world/handlers/SeriesState.h"

#include <algorithm>
#include <string>

#include "world/handlers/ArenaPrices.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {

using nlohmann::json;

const char* seriesKindName(SeriesKind kind) { return kind == SeriesKind::Sky ? "Sky" : "Peerless"; }

int64_t seriesPvpType(SeriesKind kind) { return kind == SeriesKind::Sky ? kSkyPvpType : kPeerlessPvpType; }

int64_t seriesBuyPrice(SeriesKind kind, int64_t n) {
  if (kind == SeriesKind::Sky) return n <= 5 ? 20 : n <= 10 ? 50 : n <= 15 ? 80 : 150;
  return n <= 2 ? 10 : n <= 6 ? 20 : n <= 12 ? 50 : 100;
}

std::string seriesNickname(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  if (info && info->is_object() && info->contains("Nickname") && (*info)["Nickname"].is_string())
    return (*info)["Nickname"].get<std::string>();
  return "";
}

SeriesView::SeriesView(const SeriesArenaFixture& fixture, SeriesKind kind, PlayerRecord& player)
    : fixture_(fixture), kind_(kind), p_(player) {}

const json& SeriesView::kept() const {
  static const json kEmpty = json::object();
  const json& meta = p_.meta();
  auto it = meta.find(seriesKindName(kind_));
  return it != meta.end() && it->is_object() ? *it : kEmpty;
}

json& SeriesView::notes() {
  json& meta = p_.editMeta();
  json& n = meta[seriesKindName(kind_)];
  if (!n.is_object()) {
    const SeriesStart& s = fixture_.start;
    n = {{"Rank", s.rank},           {"HTRank", s.htRank},      {"HTWS", s.htws},
         {"CurWS", s.curWS},         {"Coin", s.coin},          {"Score", s.score},
         {"LeftChlgN", s.leftChlgN}, {"Moved", json::object()}, {"Log", json::array()}};
  }
  return n;
}

int64_t SeriesView::value(const char* key) const {
  const json& n = kept();
  if (n.contains(key)) return wholeAt(n, key);
  const SeriesStart& s = fixture_.start;
  const std::string k = key;
  if (k == "Rank") return s.rank;
  if (k == "HTRank") return s.htRank;
  if (k == "HTWS") return s.htws;
  if (k == "CurWS") return s.curWS;
  if (k == "Coin") return s.coin;
  if (k == "Score") return s.score;
  if (k == "LeftChlgN") return s.leftChlgN;
  return 0;
}

void SeriesView::set(const char* key, int64_t v) { notes()[key] = v; }

std::vector<SeriesPlace> SeriesView::ladder() const {
  std::vector<SeriesPlace> out;
  const json& n = kept();
  const json& moved = n.contains("Moved") && n["Moved"].is_object() ? n["Moved"] : json::object();
  for (const SeriesPlayer& p : fixture_.players) {
    SeriesPlace place{&p, p.rank, p.curWS};
    if (auto it = moved.find(std::to_string(p.id)); it != moved.end()) {
      place.rank = wholeAt(*it, "Rank");
      place.curWS = wholeAt(*it, "CurWS");
    }
    out.push_back(place);
  }
  std::sort(out.begin(), out.end(), [](const SeriesPlace& a, const SeriesPlace& b) { return a.rank < b.rank; });
  return out;
}

std::vector<SeriesPlace> SeriesView::offer() const {
  const int64_t mine = value("Rank");
  std::vector<SeriesPlace> above, below;
  for (const SeriesPlace& p : ladder()) (p.rank < mine ? above : below).push_back(p);
  std::vector<SeriesPlace> out;
  if (above.empty()) {
    for (std::size_t i = 0; i < below.size() && out.size() < kSeriesOffered; ++i) out.push_back(below[i]);
    return out;
  }
  std::reverse(above.begin(), above.end());  // the nearest first
  const std::size_t n = above.size();
  const std::size_t start = n <= kSeriesOffered ? 0 : static_cast<std::size_t>(value("Turn")) * kSeriesOffered % n;
  for (std::size_t k = 0; k < std::min(n, kSeriesOffered); ++k) out.push_back(above[(start + k) % n]);
  std::sort(out.begin(), out.end(), [](const SeriesPlace& a, const SeriesPlace& b) { return a.rank < b.rank; });
  return out;
}

std::optional<SeriesPlace> SeriesView::place(int64_t playerId) const {
  for (const SeriesPlace& p : ladder())
    if (p.who->id == playerId) return p;
  return std::nullopt;
}

void SeriesView::movePlayer(int64_t playerId, int64_t rank, int64_t curWS) {
  notes()["Moved"][std::to_string(playerId)] = {{"Rank", rank}, {"CurWS", curWS}};
}

json SeriesView::summaryOf(const SeriesPlayer& p) {
  json s{{"PlayerID", p.id}, {"MID", p.mid}, {"Lvl", p.lvl}, {"Nickname", p.nickname}};
  if (p.zoneId) s["ZoneID"] = p.zoneId;
  return s;
}

json SeriesView::ownSummary() const {
  const json* info = p_.section("PlayerIf");
  json s{{"PlayerID", p_.id()},
         {"MID", wholeAt(info, "MID")},
         {"Lvl", wholeAt(info, "Lvl")},
         {"Nickname", seriesNickname(p_)}};
  if (kind_ == SeriesKind::Sky) {
    const auto zone = p_.sections().find("ZoneID");
    s["ZoneID"] = zone != p_.sections().end() && zone->second.is_number_integer() ? zone->second.get<int64_t>() : 0;
  }
  return s;
}

json SeriesView::entryOf(const SeriesPlace& p) const {
  const SeriesPlayer& w = *p.who;
  json fmt = json::array(), power = json::array();
  for (int k = 0; k < kSeriesLineups; ++k) {
    json heroes = json::array();
    for (const json& h : w.lineups[k])
      heroes.push_back({{"HeroID", h["ID"]},
                        {"Lvl", h["Lvl"]},
                        {"Color", h["Color"]},
                        {"Star", h["Star"]},
                        {"FmtIdx", h["FmtIdx"]}});
    fmt.push_back({{"Num", heroes.size()}, {"HeroLst", std::move(heroes)}});
    power.push_back(w.defPower[k]);
  }
  json base{{"PlayerID", w.id}, {"MID", w.mid},    {"Nickname", w.nickname},    {"Lvl", w.lvl},
            {"Rank", p.rank},   {"VipLvl", w.vip}, {"SelTltSkls", w.selTltSkls}};
  json e{{"Rank", p.rank}, {"CurWS", p.curWS}, {"DefPower", power}, {"BaseIf", base}, {"HeroFmt", fmt}};
  if (w.zoneId) {
    e["ZoneID"] = w.zoneId;
    e["BaseIf"]["ZoneID"] = w.zoneId;
  }
  return e;
}

json SeriesView::offeredList() const {
  json list = json::array();
  for (const SeriesPlace& p : offer()) list.push_back(entryOf(p));
  return list;
}

json SeriesView::rowOf(int64_t id, const json& playerIf, int64_t rank, int64_t power, int64_t score) const {
  json row{{"Rank", rank},
           {"Power", power},
           {kind_ == SeriesKind::Sky ? "SkyScore" : "AlScore", score},
           {"PlayerIf", playerIf},
           {"BaseIf",
            {{"PlayerID", id},
             {"MID", playerIf["MID"]},
             {"Nickname", playerIf["Nickname"]},
             {"Lvl", playerIf["Lvl"]},
             {"Rank", rank}}}};
  if (playerIf.contains("ZoneID")) {
    row["ZoneID"] = playerIf["ZoneID"];
    row["BaseIf"]["ZoneID"] = playerIf["ZoneID"];
  }
  return row;
}

json SeriesView::boardRows(bool byScore) const {
  struct Row {
    int64_t rank, score;
    json row;
  };
  std::vector<Row> rows;
  for (const SeriesPlace& p : ladder()) {
    const SeriesPlayer& w = *p.who;
    json pi{{"PlayerID", w.id},       {"MID", w.mid}, {"Lvl", w.lvl}, {"VipLvl", w.vip},
            {"Nickname", w.nickname}, {"UnionID", 0}, {"UnionNi", ""}};
    if (w.zoneId) pi["ZoneID"] = w.zoneId;
    rows.push_back({p.rank, w.score, rowOf(w.id, pi, p.rank, w.defPower[0] + w.defPower[1] + w.defPower[2], w.score)});
  }
  const json* info = p_.section("PlayerIf");
  json own = ownSummary();
  own["VipLvl"] = wholeAt(info, "VipLvl");
  own["UnionID"] = 0;
  own["UnionNi"] = "";
  rows.push_back(
      {value("Rank"), value("Score"), rowOf(p_.id(), own, value("Rank"), wholeAt(info, "Power"), value("Score"))});
  std::stable_sort(rows.begin(), rows.end(),
                   [byScore](const Row& a, const Row& b) { return byScore ? a.score > b.score : a.rank < b.rank; });
  json out = json::array();
  for (Row& r : rows) out.push_back(std::move(r.row));
  return out;
}

json SeriesView::standing(int64_t now, int zoneHours) const {
  const json& n = kept();
  const int64_t bought = arenaBoughtToday(n, now, zoneHours);
  json s{{"Rank", value("Rank")},
         {"HTRank", value("HTRank")},
         {"HTWS", value("HTWS")},
         {"CurWS", value("CurWS")},
         {"LeftChlgN", value("LeftChlgN")},
         {"FailCD", coolDown(now)},
         {"ResetCDNum", arenaClearsToday(n, now, zoneHours)},
         {"LstResetCDT", value("LstResetCDT")},
         {"CanBuyNum", std::max<int64_t>(kSeriesDayPurchases - bought, 0)},
         {"BSID", value("BSID")},
         {"ChalID", value("ChalID")},
         {"ChlgerLst", offeredList()}};
  if (kind_ == SeriesKind::Sky) {
    s["SkyScore"] = value("Score");
    s["NxBuyScore"] = seriesBuyPrice(kind_, bought + 1);
    s["LogLst"] = log();
  } else {
    s["AlCoin"] = value("Coin");
    s["AlScore"] = value("Score");
    s["NxBuyGold"] = seriesBuyPrice(kind_, bought + 1);
    s["RefrCD"] = kSeriesRefreshCD;
  }
  return s;
}

void SeriesView::addLog(json entry) {
  json& list = notes()["Log"];
  if (!list.is_array()) list = json::array();
  list.insert(list.begin(), std::move(entry));
  while (list.size() > kSeriesLogKept) list.erase(list.end() - 1);
}

const json& SeriesView::log() const {
  static const json kNone = json::array();
  const json& n = kept();
  return n.contains("Log") && n["Log"].is_array() ? n["Log"] : kNone;
}

}  // namespace orv::devserver::world
