// The leaderboards. The power boards (total and top-ten power, the best
// hero and its record) rank every player of the world by the directory's
// summaries, which the world keeps from each player's own heroes (their
// replies kept as texts, BoardsPower, and answered on the session threads
// too), and the
// world boss's board ranks the players by their damage to the one boss of
// the world. The boards of what this world holds no state for (the unions
// by liveness and by recharge, the recharge of all players and of one
// union's members, the demon-invasion seals, a union chapter's best damage
// and the guards' week earnings) come from BoardsRows (seeded) and are kept
// as texts (BoardsKept). Every board is at most `--board-rows` long; the
// asking player's own row shows his record's name, head, level and VIP. A
// reply keeps within the client's frame cap: rows past it stay off, with a
// log line.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "app/props/worldbossbaseprop.h"
#include "world/ReadExchange.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/BoardsKept.h"
#include "world/handlers/BoardsPower.h"
#include "world/handlers/BoardsRows.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"
#include "world/handlers/WorldBossState.h"

namespace orv::devserver::world {
namespace {
namespace boards_family {

using nlohmann::json;

constexpr int64_t kMaxChapter = 1000;

// The player summary of a row; the asker's own from his record.
json playerIf(const BoardPlayer& p, const PlayerRecord* asker) {
  json out{{"PlayerID", p.id},       {"MID", p.mid},         {"Lvl", p.lvl},          {"VipLvl", p.vip},
           {"Nickname", p.nickname}, {"UnionID", p.unionId}, {"UnionNi", p.unionName}};
  if (!asker || p.id != asker->id()) return out;
  if (const json* info = asker->section("PlayerIf"); info && info->is_object()) {
    if (auto it = info->find("Nickname"); it != info->end() && it->is_string()) out["Nickname"] = *it;
    for (const char* key : {"MID", "Lvl", "VipLvl"})
      if (auto it = info->find(key); it != info->end() && it->is_number_integer()) out[key] = *it;
  }
  return out;
}

json heroIf(const BoardHero& h) { return {{"HeroID", h.heroId}, {"Star", h.star}, {"Color", h.color}, {"Lvl", h.lvl}}; }

// The line-up of a damage row as the JSON text the client decodes.
std::string lineupText(const BoardSeat& s) {
  json lst = json::array();
  for (const BoardHero& h : s.lineup) lst.push_back(heroIf(h));
  return json{{"Power", s.lineupPower}, {"HeroFmt", {{"HeroLst", std::move(lst)}}}}.dump();
}

std::size_t rowsOf(Exchange& ex) { return ex.world().config().boardRows; }

KeptBoards& kept(Exchange& ex) { return *ex.world().shared<KeptBoards>("boards.kept"); }

// {Ext}: a malformed request has been refused by the reader.
bool extOnly(RequestFields& ex) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  return !ex.isMalformed();
}

// The client reads frames of at most 1 MiB, its 8 header bytes included;
// the rest leaves room for the reply's other fields.
constexpr std::size_t kReplyBodyCap = (std::size_t{1} << 20) - 8 - 4096;

// Answers `head` with `rows` under `listKey` and their count as `Num`: the
// leading rows that fit the frame cap.
void replyRows(Exchange& ex, json head, const char* listKey, json rows) {
  std::size_t bytes = dumpBody(head).size() + 64, fit = 0;
  for (const json& row : rows) {
    bytes += dumpBody(row).size() + 1;
    if (bytes > kReplyBodyCap) break;
    ++fit;
  }
  if (fit < rows.size()) {
    say(std::string(ex.name()) + ": " + std::to_string(rows.size()) + " rows pass the client's frame cap; the first " +
        std::to_string(fit) + " go");
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(fit), rows.end());
  }
  head["Num"] = rows.size();
  head[listKey] = std::move(rows);
  ex.reply(std::move(head));
}

// Answers `head` with the kept rows under `listKey` and their count as
// `Num`: the leading rows that fit the frame cap, the asker's own made for
// him. The reply is spliced from the rows' texts, none of them made again.
template <class Seat>
void replyRows(Exchange& ex, json head, const char* listKey, const KeptBoard<Seat>& board, const BoardRow<Seat>& row) {
  const std::size_t fit = board.texts.size();
  if (fit < board.seats.size())
    say(std::string(ex.name()) + ": " + std::to_string(board.seats.size()) +
        " rows pass the client's frame cap; the first " + std::to_string(fit) + " go");
  head["ErrCode"] = 0;
  head["Num"] = fit;
  std::string text = dumpBody(head);
  text.pop_back();  // the record's closing brace: the list goes last
  text += ",\"";
  text += listKey;
  text += "\":[";
  for (std::size_t i = 0; i < fit; ++i) {
    if (i > 0) text += ',';
    if (seatPlayer(board.seats[i]) == ex.player().id()) text += dumpBody(row(board.seats[i], i, &ex.player()));
    else text += board.texts[i];
  }
  text += "]}";
  ex.replyText(std::move(text));
}

// The boards whose rows are {PlayerIf, <valueKey>}.
void valueBoard(Exchange& ex, Board board, const char* valueKey) {
  if (!extOnly(ex)) return;
  const BoardRow<BoardSeat> row = [valueKey](const BoardSeat& s, std::size_t, const PlayerRecord* asker) {
    return json{{"PlayerIf", playerIf(s.player, asker)}, {valueKey, s.value}};
  };
  const std::size_t rows = rowsOf(ex);
  replyRows(ex, json::object(), "RankLst",
            kept(ex).players(
                board, 0, [&] { return boardSeats(ex.world().config().language, board, 0, rows); }, row),
            row);
}

// ---- the boards of every player ----

json summaryIf(const PlayerSummary& s) {
  return {{"PlayerID", s.id}, {"MID", s.mid},     {"Lvl", s.lvl},    {"VipLvl", s.vip},
          {"Nickname", s.nickname}, {"UnionID", 0}, {"UnionNi", ""}};
}

// The kept text of a power board, on the world's thread or a session's.
template <class Ex>
bool powerBoard(Ex& ex, PowerBoards& boards, PowerBoard board) {
  if (!extOnly(ex)) return true;
  ex.replyText(*boards.reply(board));
  return true;
}

// {PlayerID, HeroID}: the full record of a hero on the best-hero board, as
// its owner's record holds it now.
void bestHeroInfo(Exchange& ex) {
  const auto player = ex.whole("PlayerID", 1, INT64_MAX);
  const auto hero = ex.whole("HeroID", 1, INT32_MAX);
  if (ex.isMalformed()) return;
  const PlayerSummary* s = ex.world().directory().find(*player);
  const PlayerRecord* owner = s && s->best.heroId == *hero ? ex.other(*player) : nullptr;
  const json* lst = owner ? owner->section("HeroLst") : nullptr;
  if (lst && lst->is_object() && lst->contains("HeroIf") && (*lst)["HeroIf"].is_array())
    for (const json& h : (*lst)["HeroIf"])
      if (wholeAt(h, "ID") == *hero) {
        json record = h;
        record["HeroID"] = *hero;
        return ex.reply({{"PlayerID", *player}, {"HeroIf", std::move(record)}});
      }
  ex.refuse(kInvalidParam);
}

// {Ext} or {Type 1|2}: the unions by weekly liveness, or by recharge for 2.
void unionBoard(Exchange& ex) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  const auto type = ex.optionalWhole("Type", 0, INT32_MAX);
  if (ex.isMalformed()) return;
  const int64_t kind = type.value_or(1);
  if (kind != 1 && kind != 2) return ex.refuse(kInvalidParam);
  const BoardRow<UnionSeat> row = [](const UnionSeat& s, std::size_t, const PlayerRecord* asker) {
    json out{{"UnionID", s.info.id},
             {"UnionName", s.info.name},
             {"Icon", s.info.icon},
             {"Lvl", s.info.lvl},
             {"ChairmanN", s.info.chairman.nickname},
             {"WeLiveness", s.weLiveness},
             {"LJRecGold", s.ljRecGold}};
    if (s.info.chairmanRecord) out["ChairmanIf"] = playerIf(s.info.chairman, asker);
    return out;
  };
  const Board board = kind == 2 ? Board::UnionRecharge : Board::UnionLiveness;
  const std::size_t rows = rowsOf(ex);
  replyRows(ex, {{"Type", kind}}, "RankLst",
            kept(ex).unions(
                board, [&] { return unionSeats(ex.world().config().language, board, rows); }, row),
            row);
}

// {ChapterID}: the best single damage of the union chapter's fights.
void chapterDamage(Exchange& ex) {
  const auto chapter = ex.whole("ChapterID", 1, kMaxChapter);
  if (ex.isMalformed()) return;
  const BoardRow<BoardSeat> row = [](const BoardSeat& s, std::size_t, const PlayerRecord* asker) {
    return json{{"PlayerIf", playerIf(s.player, asker)}, {"MaxDmg", s.value}, {"HeroInfo", lineupText(s)}};
  };
  const std::size_t rows = rowsOf(ex);
  const int64_t c = *chapter;
  replyRows(ex, {{"ChapterID", c}}, "RPDLst",
            kept(ex).players(
                Board::ChapterDamage, c,
                [&] { return boardSeats(ex.world().config().language, Board::ChapterDamage, c, rows); }, row),
            row);
}

// The players by their damage to the world's boss in its last window (the
// board's rows), and the asker's own place wherever it lies.
void worldBossRank(Exchange& ex) {
  if (!extOnly(ex)) return;
  if (!worldBossOpen(ex.player())) return ex.refuse(kInvalidParam);
  json list = json::array();
  json reply = json::object();
  const std::vector<WorldBossPlace> all = worldBossRanking(ex, SIZE_MAX);
  for (const WorldBossPlace& place : all)
    if (place.playerId == ex.player().id()) reply["SelfRank"] = {{"Rank", place.rank}, {"LJDmg", place.damage}};
  for (const WorldBossPlace& place : all) {
    if (list.size() >= rowsOf(ex)) break;
    const PlayerSummary* s = ex.world().directory().find(place.playerId);
    json who = s ? summaryIf(*s) : json{{"PlayerID", place.playerId}};
    list.push_back(
        {{"Rank", place.rank}, {"PlayerIf", std::move(who)}, {"LJDmg", place.damage}, {"HeroInfo", place.team}});
  }
  replyRows(ex, std::move(reply), "RankLst", std::move(list));
}

void guardEarnings(Exchange& ex) {
  if (!extOnly(ex)) return;
  const BoardRow<BoardSeat> row = [](const BoardSeat& s, std::size_t, const PlayerRecord* asker) {
    json who = playerIf(s.player, asker);
    who.erase("UnionID");
    return json{{"PlayerIf", std::move(who)}, {"LJCoin", s.value}, {"LJGold", s.second}};
  };
  const std::size_t rows = rowsOf(ex);
  replyRows(ex, json::object(), "RankLst",
            kept(ex).players(
                Board::GuardEarnings, 0,
                [&] { return boardSeats(ex.world().config().language, Board::GuardEarnings, 0, rows); }, row),
            row);
}

}  // namespace boards_family
}  // namespace

void addBoardHandlers(World& world) {
  using namespace boards_family;
  auto power = world.shared<PowerBoards>(kPowerBoardsName);
  const std::pair<const char*, PowerBoard> kPowerBoards[] = {{"msgid_P_GET_HPTOP10_REQ", PowerBoard::TopTen},
                                                              {"msgid_P_GET_ALLHP_REQ", PowerBoard::All},
                                                              {"msgid_P_GET_BESTHERO_REQ", PowerBoard::BestHero}};
  for (const auto& [name, board] : kPowerBoards) {
    world.on(name, [power, board = board](Exchange& ex) { powerBoard(ex, *power, board); });
    world.onRead(name, [power, board = board](ReadExchange& ex) { return powerBoard(ex, *power, board); });
  }
  world.on("msgid_P_GET_BESTHERO_INFO_REQ", bestHeroInfo);
  world.on("msgid_P_GET_UNIONWL_REQ", unionBoard);
  world.on("msgid_P_GET_PLAYER_LJRG_REQ", [](Exchange& ex) { valueBoard(ex, Board::PlayerRecharge, "LJRecGold"); });
  world.on("msgid_P_GET_UNION_LJRG_REQ", [](Exchange& ex) { valueBoard(ex, Board::MemberRecharge, "LJRecGold"); });
  world.on("msgid_P_GET_EVIL_KN_REQ", [](Exchange& ex) { valueBoard(ex, Board::Evil, "KillNum"); });
  world.on("msgid_P_GET_INS_CPT_DMG_LST_REQ", chapterDamage);
  world.on("msgid_P_GET_WB_RANK_REQ", worldBossRank);
  world.on("msgid_P_GET_MSHOP_LJGC_REQ", guardEarnings);
}

}  // namespace orv::devserver::world
