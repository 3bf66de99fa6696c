// The leaderboards: total and top-ten power, the best hero and its record,
// the unions by liveness and by recharge, the recharge of all players and of
// one union's members, the demon-invasion seals, a union chapter's best
// damage, the world boss's damage and the guards' week earnings. The rows
// come from BoardsRows (seeded, `--board-rows` long) and are kept as texts
// (BoardsKept); the asking player's own row shows his record's name, head,
// level and VIP. A reply keeps within the client's frame cap: rows past it
// stay off, with a log line.
#include <climits>
#include <string>

#include "app/props/worldbossbaseprop.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/BoardsKept.h"
#include "world/handlers/BoardsRows.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"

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
bool extOnly(Exchange& ex) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  return !ex.isMalformed();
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
  replyRows(ex, json::object(), "RankLst", kept(ex).players(board, 0, [&] { return boardSeats(board, 0, rows); }, row), row);
}

void bestHero(Exchange& ex) {
  if (!extOnly(ex)) return;
  const BoardRow<BoardSeat> row = [](const BoardSeat& s, std::size_t, const PlayerRecord* asker) {
    return json{{"PlayerIf", playerIf(s.player, asker)}, {"HeroIf", heroIf(s.hero)}, {"Power", s.value}};
  };
  const std::size_t rows = rowsOf(ex);
  replyRows(ex, json::object(), "RankLst",
            kept(ex).players(Board::BestHero, 0, [&] { return boardSeats(Board::BestHero, 0, rows); }, row), row);
}

// {PlayerID, HeroID}: the full record of a hero on the best-hero board.
void bestHeroInfo(Exchange& ex) {
  const auto player = ex.whole("PlayerID", 1, INT64_MAX);
  const auto hero = ex.whole("HeroID", 1, INT32_MAX);
  if (ex.isMalformed()) return;
  for (const BoardSeat& s : boardSeats(Board::BestHero, 0, rowsOf(ex))) {
    if (s.player.id != *player || s.hero.heroId != *hero) continue;
    const BoardHero& h = s.hero;
    json record{{"ID", h.heroId},        {"HeroID", h.heroId},
                {"Color", h.color},      {"Star", h.star},
                {"Lvl", h.lvl},          {"Exp", 0},
                {"SelSkill", 1},         {"SkillLvl", json::array({h.lvl / 3 + 1, h.lvl / 5 + 1, h.lvl / 7 + 1, 1})},
                {"FmtIdx", 0},           {"EquipIf", json::array()},
                {"ArtifactLvl", h.star}, {"ResHeroInfo", json::array()}};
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
  replyRows(ex, {{"Type", kind}}, "RankLst", kept(ex).unions(board, [&] { return unionSeats(board, rows); }, row), row);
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
            kept(ex).players(Board::ChapterDamage, c, [&] { return boardSeats(Board::ChapterDamage, c, rows); }, row),
            row);
}

// The world boss is the zone's once a team reaches its opening level; the
// world keeps that level as the record's MaxPLvl.
bool worldBossOpen(const PlayerRecord& p) {
  const json* level = p.section("MaxPLvl");
  return level && level->is_number_integer() &&
         level->get<int64_t>() >= orv::app::props::worldbossbaseprop().getProp().OpenLvl;
}

void worldBossRank(Exchange& ex) {
  if (!extOnly(ex)) return;
  if (!worldBossOpen(ex.player())) return ex.refuse(kInvalidParam);
  const BoardRow<BoardSeat> row = [](const BoardSeat& s, std::size_t place, const PlayerRecord* asker) {
    return json{{"Rank", static_cast<int64_t>(place) + 1},
                {"PlayerIf", playerIf(s.player, asker)},
                {"LJDmg", s.value},
                {"HeroInfo", lineupText(s)}};
  };
  const std::size_t rows = rowsOf(ex);
  const auto& board = kept(ex).players(Board::WorldBoss, 0, [&] { return boardSeats(Board::WorldBoss, 0, rows); }, row);
  json reply = json::object();
  for (std::size_t i = 0; i < board.seats.size(); ++i)
    if (board.seats[i].player.id == ex.player().id()) {
      reply["SelfRank"] = {{"Rank", static_cast<int64_t>(i) + 1}, {"LJDmg", board.seats[i].value}};
      break;
    }
  replyRows(ex, std::move(reply), "RankLst", board, row);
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
            kept(ex).players(Board::GuardEarnings, 0, [&] { return boardSeats(Board::GuardEarnings, 0, rows); }, row),
            row);
}

}  // namespace boards_family
}  // namespace

void addBoardHandlers(World& world) {
  using namespace boards_family;
  world.on("msgid_P_GET_HPTOP10_REQ", [](Exchange& ex) { valueBoard(ex, Board::HpTop10, "Power"); });
  world.on("msgid_P_GET_ALLHP_REQ", [](Exchange& ex) { valueBoard(ex, Board::AllHp, "Power"); });
  world.on("msgid_P_GET_BESTHERO_REQ", bestHero);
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
