#pragma once
// Checked intake of the mines' server records. Each reader returns a copy
// in which every known field either has its right type and range or is gone
// (a wrong-typed field reads as absent, the rest applies), lists are walked
// to the shorter of their count and their length (the count then says what
// the list holds), and entries that cannot be used are skipped: an own mine
// without OwnIdx, a position outside 0 to 2, a carried unit record that
// does not read. Faults go to the caller's reader, which logs one line.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "app/models/ServerFields.h"

namespace orv::app::mine {

inline constexpr std::size_t kMaxOwnMines = 64;
inline constexpr std::size_t kMaxPositions = 3;
inline constexpr std::size_t kMaxMineHeroes = 9;
inline constexpr std::size_t kMaxUnits = 64;
inline constexpr std::size_t kMaxEnemies = 8;
inline constexpr std::size_t kMaxLogs = 500;
inline constexpr std::size_t kMaxListedMines = 200;
inline constexpr std::size_t kMaxRewards = 100;

// Server seconds: whole and non-negative.
inline constexpr int64_t kLatestSecs = int64_t{1} << 40;

// One whole field of `rec` kept when it reads within [lo, hi], else removed.
void keepWhole(nlohmann::json& rec, std::string_view key, int64_t lo, int64_t hi, ServerFieldReader& r);

// A {HeroFmt} of an own mine: {Num, HeroLst [{HeroID, FmtIdx 0..8}]}.
nlohmann::json readOwnHeroFmt(const nlohmann::json* heroFmt, ServerFieldReader& r);
// An own mine (PerMineIf); none without a readable OwnIdx.
std::optional<nlohmann::json> readPerMineIf(const nlohmann::json& rec, ServerFieldReader& r);
// A shared mine record (MineInfo) with its position entries.
nlohmann::json readMineInfo(const nlohmann::json* rec, ServerFieldReader& r);
// One carried unit {Idx, MaxHP, CurHP, MP}; none when a field does not read.
std::optional<nlohmann::json> readUnit(const nlohmann::json& rec);
// A list of carried units; the unreadable ones are skipped (noted once).
nlohmann::json readUnits(const nlohmann::json* list, std::string_view what, ServerFieldReader& r);
// EnemyLst [{PlayerID, EnemyHM {EnemyNum, EnemyHM}}].
nlohmann::json readEnemyLst(const nlohmann::json* list, ServerFieldReader& r);
// The rob record: the block or a found search's body with its MineInfo,
// EnemyLst and HeroIf checked (the last two only when present).
nlohmann::json readRobRecord(const nlohmann::json& body, ServerFieldReader& r);
// A defence record; none without a whole Idx.
std::optional<nlohmann::json> readDefenceLog(const nlohmann::json& rec, ServerFieldReader& r);
// A reward list {EncNum, EncInfo}, walked to the shorter.
nlohmann::json readEncLst(const nlohmann::json* lst, ServerFieldReader& r);

}  // namespace orv::app::mine
