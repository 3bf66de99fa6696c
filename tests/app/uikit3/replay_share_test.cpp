// The replay share text: what the writer makes reads back whole whatever the
// nicknames hold, and a text whose record is not a valid replay is no link.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/common/ClientConstants.h"
#include "app/uitab/common/recordPanel/ReplayInfo.h"

namespace orv::app {
namespace {

// A record the parser accepts as it stands, so a test changes just the field it is about. The
// nicknames are parameters because the round trip test varies them; extra stays unset until a test
// fills it in.
ReplayInfo arena(std::string c = "Birch", std::string b = "Oak") {
  ReplayInfo i;
  i.CNickname = std::move(c);
  i.BNickname = std::move(b);
  i.ChalID = 20002;
  i.PvpType = EPVP_Arean;
  i.BLIdx = 1767225600;
  return i;
}

TEST(ReplayShare, WriterTextsRoundTripWhateverTheNicknamesHold) {
  // The names hold what the format itself uses: "}@" between record and comment, "#" after the
  // private prefix, and quotes and backslashes that JSON must escape. Cutting at the first "}@"
  // would split the record inside the nickname "a}@b".
  const std::pair<const char*, const char*> nicks[] = {
      {"a}@b", "c}@{d"},       {"#hash#", "分享战报#"}, {"quote\"d", "back\\slash"},
      {"白桦", "橡树}@@"},     {"", "}"},               {"{\"ChalID\":1}@", "@"},
  };
  // The comment "a@b}@c" rules out the opposite shortcut: its "}@" comes after the record's own,
  // so cutting at the last one fails too. The end has to be found by following the JSON. "分享战报#x"
  // puts the private prefix where it must count as plain comment text.
  const std::string comments[] = {"", "看我神一般的操作！", "a@b}@c", "分享战报#x"};
  for (auto [c, b] : nicks) {
    for (const std::string& comment : comments) {
      ReplayInfo info = arena(c, b);
      for (bool priv : {false, true}) {
        // The two writers differ by the prefix in front, and isPrivate has to come back from that
        // alone. A channel text whose nickname or comment holds the prefix must still read as a
        // channel text.
        const std::string text = priv ? privateShareText(info, comment) : channelShareText(info, comment);
        auto back = parseReplayShare(text);
        // This has to stop the test, since the lines below read through the optional.
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(back->info, info) << text;
        EXPECT_EQ(back->comment, comment) << text;
        EXPECT_EQ(back->isPrivate, priv);
      }
    }
  }
  // The extra record of the peerless and sky arenas, and the edges of every id.
  ReplayInfo sky = arena();
  sky.PvpType = EPVP_Sky;
  sky.ChalID = kMaxShareChalID;
  sky.BLIdx = kMaxShareBLIdx;
  // EnemyID is 2^53 - 1, the top of the range in which a double holds every integer exactly, so a
  // reader that went through a double would still return it unchanged.
  sky.extra = ReplayExtra{"sky", {{"BSID", 3}, {"EnemyID", 9007199254740991}, {"BattleIdx", 0}}};
  auto back = parseReplayShare(channelShareText(sky, "x"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->info, sky);
  // Invalid UTF-8 in a nickname is replaced, never a throw.
  auto bad = parseReplayShare(channelShareText(arena("\xff\xfe", "ok"), ""));
  ASSERT_TRUE(bad);
  // The other nickname cannot come back equal, as its bytes were replaced, so the check is that
  // the rest of the record survives.
  EXPECT_EQ(bad->info.BNickname, "ok");
}

TEST(ReplayShare, TheWriterIsTheChatFormat) {
  const ReplayInfo info = arena();
  const std::string json = replayShareJson(info);
  // Compared as parsed JSON, so neither key order nor spacing matters here. The next two lines
  // then fix the full text as prefix, record, "@" and comment, with nothing in between.
  EXPECT_EQ(nlohmann::json::parse(json), info.toJson());
  EXPECT_EQ(channelShareText(info, "hi"), json + "@hi");
  EXPECT_EQ(privateShareText(info, "hi"), "分享战报#" + json + "@hi");
  // A record without an extra leaves the key out altogether rather than writing null.
  EXPECT_FALSE(info.toJson().contains("extra"));
}

TEST(ReplayShare, RecordsThatAreNoReplayLinkAreRefused) {
  const std::string good = R"({"CNickname":"a","BNickname":"b","ChalID":5,"PvpType":2,"BLIdx":7})";
  // The base must pass first; otherwise the refusals below could come from it and not from the
  // changed field.
  ASSERT_TRUE(parseReplayShare(good + "@c"));
  // The value is JSON source, not a plain string: "1.5" becomes a number, while the raw text "12"
  // with its quotes becomes a JSON string. A key the base lacks, such as extra, is added.
  auto with = [&](const std::string& key, const std::string& value) {
    nlohmann::json j = nlohmann::json::parse(good);
    j[key] = nlohmann::json::parse(value);
    return j.dump() + "@c";
  };
  // Together with the edges that pass, this fixes the ranges: ChalID from 1 to 9007199254740991,
  // BLIdx from 0 to 4294967295, both whole numbers. PvpType is a set and not a range, as 8 and 10
  // pass while 9 is refused. An extra needs a known type and whole-number ids.
  const std::pair<std::string, std::string> refused[] = {
      {"ChalID", R"("12")"},        {"ChalID", "1.5"},          {"ChalID", "0"},
      {"ChalID", "9007199254740992"}, {"ChalID", "-3"},         {"PvpType", "999"},
      {"PvpType", "1"},             {"PvpType", "9"},           {"PvpType", R"("2")"},
      {"BLIdx", "-1"},              {"BLIdx", "1e30"},          {"BLIdx", "4294967296"},
      {"BLIdx", "null"},            {"CNickname", "7"},         {"BNickname", "null"},
      {"CNickname", "\"" + std::string(kMaxShareNickBytes + 1, 'x') + "\""},
      {"extra", R"({"type":"other"})"}, {"extra", R"({"BSID":1})"}, {"extra", R"({"type":"sky","BSID":1.5})"},
      {"extra", R"({"type":"sky","BSID":"1"})"}, {"extra", "[]"},
  };
  for (auto& [key, value] : refused) EXPECT_FALSE(parseReplayShare(with(key, value))) << key << " " << value;
  // Edges that pass.
  for (auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"ChalID", "1"}, {"ChalID", "9007199254740991"}, {"ChalID", "5.0"}, {"BLIdx", "0"},
           {"BLIdx", "4294967295"}, {"PvpType", "3"}, {"PvpType", "4"}, {"PvpType", "8"}, {"PvpType", "10"},
           {"extra", R"({"type":"wushuang","BSID":1,"EnemyID":2,"BattleIdx":3})"}})
    EXPECT_TRUE(parseReplayShare(with(key, value))) << key << " " << value;

  // A field left out is refused just like one with a wrong value; BLIdx gets no default.
  nlohmann::json missing = nlohmann::json::parse(good);
  missing.erase("BLIdx");
  // Here the text around the record is at fault, not the value of one field. The run of open
  // braces is one byte over the length limit, and the last two entries hold no record at all.
  const std::string texts[] = {
      missing.dump() + "@c",
      good,                                    // no comment mark
      "x" + good + "@c",                       // does not start with the record
      "分享战报" + good + "@c",                // the prefix without its "#"
      R"({"CNickname":"a}@)",                  // never closes
      good.substr(0, good.size() - 1) + "@c",  // the "}@" of a nickname is no end
      "[1,2]@c",
      std::string(kMaxShareTextBytes + 1, '{'),
      "{\"a\":{\"b\":{\"c\":{\"d\":{\"e\":1}}}}}@c",  // nested deeper than a record
      "",
      "分享战报#",
  };
  for (const std::string& t : texts) EXPECT_FALSE(parseReplayShare(t)) << t;
}

TEST(ReplayShare, DefaultCommentsByKindWithExtraFirst) {
  struct Case {
    int pvpType;
    std::optional<std::string> extra;
    std::string comment;
  };
  // The last two cases pair a kind that has its own text with an extra record, and the extra's
  // text wins. EPVP_AreanOnly and EPVP_Sky without an extra give an empty comment.
  const Case cases[] = {
      {EPVP_Arean, std::nullopt, "哲学与灵魂的碰撞，速度来围观！"},
      {EPVP_MineRob, std::nullopt, "哲学与灵魂的碰撞，速度来围观！"},
      {EPVP_Mshop, std::nullopt, "小样你别跑！小裤裤也留下！"},
      {EPVP_Escort, std::nullopt, "看我神一般的操作！"},
      {EPVP_AreanOnly, std::nullopt, ""},
      {EPVP_Sky, std::nullopt, ""},
      {EPVP_Arean, "sky", "我正在直播我的天空跨服战的战斗！"},
      {EPVP_Mshop, "wushuang", "我正在直播我的无双战场的战斗！"},
  };
  for (const Case& c : cases) {
    ReplayInfo info = arena();
    info.PvpType = c.pvpType;
    // The id list stays empty because the comment depends on the extra's type alone.
    if (c.extra) info.extra = ReplayExtra{*c.extra, {}};
    EXPECT_EQ(defaultShareComment(info), c.comment) << c.pvpType;
  }
}

}  // namespace
}  // namespace orv::app
