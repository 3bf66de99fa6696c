// The world's memory of the scripted players its replies showed: a player
// block anywhere in a body (nested in lists and records, or carried as JSON
// text), its figures kept
// when a later block leaves them out, and what is no player block (no
// whole id, no name text, an id out of range) left alone.
#include <gtest/gtest.h>

#include "world/ShownPlayers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

TEST(ShownPlayers, APlayerBlockAnywhereInABodyIsKeptWithTheFiguresItShowed) {
  ShownPlayers shown;
  shown.note({{"ErrCode", 0},
              {"EscortLst",
               json::array({{{"Caravan", {{"PlayerID", 620001}, {"Nickname", "Talbot"}}}},
                            {{"Owner", {{"PlayerID", 620002}, {"Nickname", "Linden"}, {"MID", 4}, {"Lvl", 41},
                                        {"VipLvl", 2}, {"UnionNi", "Oak"}}}}})}});
  ASSERT_TRUE(shown.find(620001));
  EXPECT_EQ(shown.find(620001)->nickname, "Talbot");
  EXPECT_EQ(shown.find(620001)->lvl, 0);  // not shown
  ASSERT_TRUE(shown.find(620002));
  EXPECT_EQ(shown.find(620002)->mid, 4);
  EXPECT_EQ(shown.find(620002)->lvl, 41);
  EXPECT_EQ(shown.find(620002)->vip, 2);
  EXPECT_EQ(shown.find(620002)->unionName, "Oak");

  // A later list with fewer figures keeps the ones shown before.
  shown.note({{"PlayerID", 620002}, {"Nickname", "Linden"}});
  EXPECT_EQ(shown.find(620002)->lvl, 41);

  for (const json& notPlayers : {json{{"PlayerID", "620003"}, {"Nickname", "A"}},
                                 json{{"PlayerID", 620004}, {"Nickname", 7}},
                                 json{{"PlayerID", 620005}, {"Nickname", ""}},
                                 json{{"PlayerID", 0}, {"Nickname", "Zero"}},
                                 json{{"PlayerID", -3}, {"Nickname", "Below"}},
                                 json{{"PlayerID", 1.5}, {"Nickname", "Half"}}})
    shown.note(notPlayers);
  EXPECT_EQ(shown.size(), 2u);

  // A record carried as JSON text (a mine's defence log) is read too; a
  // text that only looks like one is not.
  shown.note({{"LogLst", json::array({{{"ChlgPIf", json{{"PlayerID", 4001}, {"Nickname", "Rook 1"}, {"Lvl", 41}}.dump()}},
                                      {{"ChlgMsg", "{not a record"}}})}});
  ASSERT_TRUE(shown.find(4001));
  EXPECT_EQ(shown.find(4001)->lvl, 41);
  EXPECT_EQ(shown.size(), 3u);
}

TEST(ShownPlayers, ABodyDeeperThanTheBoundIsReadOnlyToTheBound) {
  ShownPlayers shown;
  json deep{{"PlayerID", 7}, {"Nickname", "Deep"}};
  for (int i = 0; i < ShownPlayers::kMaxDepth + 2; ++i) deep = json::array({deep});
  shown.note(deep);
  EXPECT_FALSE(shown.find(7));
  json shallow{{"PlayerID", 8}, {"Nickname", "Near"}};
  for (int i = 0; i < ShownPlayers::kMaxDepth; ++i) shallow = json::array({shallow});
  shown.note(shallow);
  EXPECT_TRUE(shown.find(8));
}

}  // namespace
}  // namespace orv::devserver::world
