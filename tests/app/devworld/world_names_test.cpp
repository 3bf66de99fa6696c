// The names and notes the world makes itself (the generated boards'
// players and unions, the computer-run caravans and mine owners, the seeded
// mine records and invitations, the stand-in name of a player without one)
// read Chinese alone in a Chinese world and English alone in an English one.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ChineseText.h"
#include "support/LatinWord.h"
#include "world/FixtureTexts.h"
#include "world/handlers/BoardsRows.h"
#include "world/handlers/EscortParts.h"
#include "world/handlers/MineParts.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr int64_t kNow = 1'800'000'000;

// Every text a player reads of what the world makes, in `language`.
std::vector<std::string> generatedTexts(const std::string& language) {
  std::vector<std::string> out;
  const auto player = [&](const BoardPlayer& p) {
    out.push_back(p.nickname);
    if (!p.unionName.empty()) out.push_back(p.unionName);
  };
  // 450 rows: past the 400 names of the parts, where a number joins them.
  for (Board b : {Board::Evil, Board::PlayerRecharge, Board::MemberRecharge, Board::ChapterDamage, Board::GuardEarnings})
    for (const BoardSeat& s : boardSeats(language, b, 1, 450)) player(s.player);
  // 90 unions: past the 72 names of the parts.
  for (Board b : {Board::UnionLiveness, Board::UnionRecharge})
    for (const UnionSeat& s : unionSeats(language, b, 90)) {
      out.push_back(s.info.name);
      player(s.info.chairman);
    }
  for (int64_t id = escort::kEscortNpcBase; id < escort::kEscortNpcBase + 64; ++id)
    out.push_back(escort::npcCaravan(language, id, kNow, id % 2 == 0)["Nickname"]);
  const json mines = mines::seedMineMeta(language, kNow);
  for (const json& log : mines["Logs"]) {
    out.push_back(log["ChlgMsg"]);
    out.push_back(json::parse(log["ChlgPIf"].get<std::string>())["Nickname"]);
  }
  for (const json& invitation : mines["Invitations"])
    out.push_back(invitation["MinePLst"][0]["PlayerIf"]["Nickname"]);
  for (const WorldWord& name : mines::kMineNpcNames) out.push_back(worldText(language, name));
  out.push_back(fallbackNickname(language, 9001));
  return out;
}

TEST(WorldNames, WhatTheWorldMakesReadsInItsLanguageAlone) {
  const std::vector<std::string> chinese = generatedTexts("cn");
  ASSERT_GT(chinese.size(), 3000u);
  for (const std::string& text : chinese) {
    EXPECT_EQ(orv::test::latinWord(text), "") << "English in a Chinese world: " << text;
    EXPECT_TRUE(orv::test::hasChineseText(text)) << "no Chinese in a Chinese world's text: " << text;
  }
  const std::vector<std::string> english = generatedTexts("en");
  ASSERT_EQ(english.size(), chinese.size());
  for (const std::string& text : english)
    EXPECT_FALSE(orv::test::hasChineseText(text)) << "Chinese in an English world: " << text;
}

TEST(WorldNames, EachGeneratedPlayerAndUnionKeepsOneNameOfItsOwn) {
  // Two players or unions of one name would read as one on a board.
  for (const char* language : {"cn", "en"}) {
    std::vector<std::string> players, unions;
    for (const BoardSeat& s : boardSeats(language, Board::Evil, 0, 450)) players.push_back(s.player.nickname);
    for (const UnionSeat& s : unionSeats(language, Board::UnionLiveness, 90)) unions.push_back(s.info.name);
    for (auto* names : {&players, &unions}) {
      std::sort(names->begin(), names->end());
      EXPECT_EQ(std::adjacent_find(names->begin(), names->end()), names->end()) << language;
    }
  }
  // The English world's names stay as its players know them.
  EXPECT_EQ(boardFixturePlayer("en", 9708)->unionName, "Lantern Hall");
  EXPECT_EQ(boardFixturePlayer("en", 23456)->nickname, "Marigold");
  EXPECT_EQ(boardFixturePlayer("cn", 23456)->nickname, "金盏花");
  EXPECT_EQ(fallbackNickname("en", 9001), "ID_9001");
}

}  // namespace
}  // namespace orv::devserver::world
