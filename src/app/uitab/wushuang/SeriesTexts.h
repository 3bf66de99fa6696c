#pragma once
// The texts the series arenas' screens make from the record and from the
// server's lists: the record lines, an opponent's line-up powers, the rows
// of the plain rank, points and log lists, and the sky season's fight lines
// for a player who has not joined. Everything read here came from the
// server: numbers through the checked readers, names as plain one-line text;
// a row that cannot be read is left out with a log line.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orv::app {

// Rows a plain list shows at most (the server may send up to 10,000).
inline constexpr std::size_t kSeriesListRows = 100;

// A number or the model's text ("本周无参战资格", "未上榜") as shown.
std::string seriesCountText(const std::variant<int64_t, std::string>& v);
// "label" followed by the value, or by "--" when nothing is known.
std::string seriesFigure(const char* label, std::optional<int64_t> value);

// One line-up's power on an opponent's card: "阵容N：power"; "阵容N：？？？"
// when hidden; "阵容N：--" when the server sent none for it.
std::string seriesPowerLine(int idx, std::optional<int64_t> power, bool hidden);

// A cool-down as "m:ss"; empty at 0 or below.
std::string seriesCountdownText(int64_t seconds);

// The player name of a list entry: BaseIf.Nickname, PlayerIf.BaseIf.Nickname
// or Nickname; empty when none reads.
std::string seriesEntryName(const nlohmann::json& entry);

// The rank list's rows, best first: "第N名  name  战斗力 P" (peerless,
// RankLst), "第N名  name  zone  积分 S" (sky, SkyLst).
std::vector<std::string> seriesRankRows(const nlohmann::json& reply, bool sky);
// The points list's rows: "第N名  name  积分 S" (RankLst with IntegralRank;
// AlScore, or SkyScore in the sky arena).
std::vector<std::string> seriesPointRows(const nlohmann::json& reply);
// The log's rows: a list of entries {LogIf {ChlgTime, ChlgRlt}, ChaIf, BeChaIf}
// (the challenger and the challenged), newest first as the model arranged
// them: "ago  challenger 挑战 challenged  挑战成功/挑战失败".
std::vector<std::string> seriesLogRows(const nlohmann::json& list, int64_t now);
// The sky log reply's three lists, each under its heading.
std::vector<std::string> skyLogRows(const nlohmann::json& reply, int64_t now);
// A sky season fight as a player who has not joined sees it: "winner（N区）
// 击败了 loser（M区）"; none when the record lacks both names.
std::optional<std::string> skyFightLine(const nlohmann::json& record);

}  // namespace orv::app
