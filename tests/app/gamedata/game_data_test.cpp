/*
 * Exercises a store that keeps settings, chats and accounts as JSON tables in files of a temporary
 * writable directory. setState() picks a slot, and for player files an id, and reads that table
 * from disk; save(), writeData() and getDataByKey() then work on the selection, with writes going
 * straight to the file. Channel tokens and the account list go to a sealed secure store instead.
 * The tests therefore look at the raw files beside the API's answers, and build a second GameData
 * on the same directory to play a later run that shares nothing but the disk.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "app/GameDataM.h"
#include "platform/CJson.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

using nlohmann::json;

class GameDataTest : public ::testing::Test {
 protected:
  // Reads the file past GameData, to show what is really on disk. A missing file and one that
  // cannot be decoded both give JSON null, so a comparison fails instead of throwing.
  json rawJson(const std::string& name) const {
    auto text = fs::readFile(dir.file(name));
    if (!text) return nullptr;
    return CJson::decode(*text).value_or(json());
  }
  // Every file of the writable directory by name, with its bytes.
  std::map<std::string, std::string> allFiles() const {
    std::map<std::string, std::string> out;
    // The name is what follows the last slash. With no slash, npos + 1 wraps to 0 and the whole
    // path is kept.
    for (const auto& path : fs::listFiles(dir.dir().path(), ""))
      out[path.substr(path.rfind('/') + 1)] = fs::readFile(path).value_or("");
    return out;
  }
  // Searches every file, the secure store among them, so a secret must not be readable there
  // either.
  void expectNowhereInClear(const std::string& secret) const {
    for (const auto& [name, bytes] : allFiles())
      EXPECT_EQ(bytes.find(secret), std::string::npos) << secret << " found in " << name;
  }

  // Declared before data, so the temporary directory is in place before the store is built and
  // goes away after it.
  test::ScopedWritableDir dir;
  GameData data;
};

TEST_F(GameDataTest, FirstSelectionOfAPlayerWritesTheThirteenDefaults) {
  ASSERT_TRUE(data.setState(GAMEDATA_SLOT_PLAYER, 10234));
  EXPECT_EQ(data.currentFileName(), "10234GameData.txt");
  const json expected = {{"VIT_AM", true},      {"VIT_PM", true},     {"VIT_FULL", true},     {"SHOP_AM", true},
                         {"SHOP_PM", false},    {"SKILL_FULL", false}, {"PVP_ATTACK", false}, {"PVP_ACTIVITE", false},
                         {"MUSIC", true},       {"BATTLE", true},      {"EFF", true},          {"PLAYER_ID", 10234},
                         {"NEW_STASKS", json::array()}};
  EXPECT_EQ(rawJson("10234GameData.txt"), expected);  // on disk before any save
  EXPECT_EQ(data.data(), expected);

  // A file that exists is loaded as it is, without defaults filled in.
  data.writeData(json{{"MUSIC", false}});
  // writeData() replaced the whole table, so the file now holds one key instead of thirteen, and
  // selecting it again must not bring the other twelve back.
  ASSERT_TRUE(data.setState(GAMEDATA_SLOT_PLAYER, 10234));
  EXPECT_EQ(data.data(), (json{{"MUSIC", false}}));
}

// Peeking reads another slot's file and leaves the current one current.
TEST_F(GameDataTest, PeekingReadsAnotherFileWithoutSelectingIt) {
  data.setState(GAMEDATA_SLOT_PLAYER, 7);
  data.save("EFF", false);
  data.setState(GAMEDATA_SLOT_COMMON);
  data.save("AppstoreLoginType", "qq");
  data.save("WeixinQQToken", "tok-123");
  // The chat record is selected last on purpose: each peek below must leave this slot and file
  // name as they are.
  ASSERT_TRUE(data.setState(GAMEDATA_SLOT_CHAT_RECORD, 7));
  const auto filesBefore = allFiles();

  // A null id is for slots that have no player. An empty expected value means that nothing is
  // returned, and a null logLine that no message is checked.
  struct Case {
    const char* name;
    int slot;
    json id;
    const char* key;
    std::optional<json> expected;
    const char* logLine;
  } cases[] = {
      {"a switch of the player", GAMEDATA_SLOT_PLAYER, 7, "eff", json(false), nullptr},
      {"a missing key", GAMEDATA_SLOT_PLAYER, 7, "NOPE", std::nullopt, "NOPE not found"},
      {"a player without a file: defaults", GAMEDATA_SLOT_PLAYER, 99, "MUSIC", json(true), nullptr},
      {"a plain common key", GAMEDATA_SLOT_COMMON, nullptr, "APPSTORELOGINTYPE", json("qq"), nullptr},
      {"a secret common key", GAMEDATA_SLOT_COMMON, nullptr, "WeixinQQToken", std::nullopt, "secure store"},
      {"the account list", GAMEDATA_SLOT_ACCOUNTS, nullptr, "X", std::nullopt, "secure store"},
      {"a bad player id", GAMEDATA_SLOT_PLAYER, "../7", "EFF", std::nullopt, "whole number from 0 up"},
      {"the current file itself", GAMEDATA_SLOT_CHAT_RECORD, 7, "EFF", std::nullopt, "EFF not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture logs;
    // The lower-case "eff" finds EFF, so peeking folds keys just as reading does. Player 99 has no
    // file and gets the default from memory. The token was saved above, yet peeking refuses it:
    // secret values are read only through a real selection.
    EXPECT_EQ(data.peekDataByKey(c.slot, c.id, c.key), c.expected);
    if (c.logLine) {
      EXPECT_TRUE(logs.contains(c.logLine));
    }
    EXPECT_EQ(data.currentFileName(), "7chatRecord.txt");
    EXPECT_EQ(data.currentSlot(), GAMEDATA_SLOT_CHAT_RECORD);
  }
  // Compares names and bytes, so a file created for player 99 would show up here.
  EXPECT_EQ(allFiles(), filesBefore);  // nothing written, no defaults created
}

TEST_F(GameDataTest, KeysAreUpperCasedOnSaveAndRead) {
  data.setState(GAMEDATA_SLOT_PLAYER, 7);
  ASSERT_TRUE(data.save("SpeedUpLvl", 2));
  ASSERT_TRUE(data.save("speeduplvl", 3));  // the same key
  EXPECT_EQ(data.getDataByKey("SPEEDUPLVL"), json(3));
  EXPECT_EQ(data.getDataByKey("SpeedUpLvl"), json(3));
  // Both spellings were folded to one upper-case key, so the second save overwrote 2 with 3 and
  // left no second entry.
  EXPECT_EQ(rawJson("7GameData.txt")["SPEEDUPLVL"], 3);
  EXPECT_FALSE(rawJson("7GameData.txt").contains("SpeedUpLvl"));

  test::LogCapture log;
  EXPECT_EQ(data.getDataByKey("shopRecordIdx"), std::nullopt);
  EXPECT_TRUE(log.contains("SHOPRECORDIDX not found"));
}

TEST_F(GameDataTest, EachSelectionReadsItsOwnFileFromDisk) {
  data.setState(GAMEDATA_SLOT_PLAYER, 1);
  data.save("AutoFlag", true);
  data.setState(GAMEDATA_SLOT_PLAYER, 2);
  data.save("AutoFlag", false);
  data.setState(GAMEDATA_SLOT_PRIVATE_CHAT, 1);
  EXPECT_EQ(data.currentFileName(), "1PrivateChatMsg.txt");
  EXPECT_EQ(data.data(), json::object());  // chat files get no defaults
  data.writeData(json{{"55", json::array({"hi"})}});
  data.setState(GAMEDATA_SLOT_CHAT_RECORD, 1);
  EXPECT_EQ(data.currentFileName(), "1chatRecord.txt");

  data.setState(GAMEDATA_SLOT_PLAYER, 1);
  // Player 2 saved false under the same key in between; true here shows that the two files stay
  // apart.
  EXPECT_EQ(data.getDataByKey("AUTOFLAG"), json(true));
  data.setState(GAMEDATA_SLOT_PRIVATE_CHAT, 1);
  EXPECT_EQ(data.data(), (json{{"55", json::array({"hi"})}}));

  // Nothing is cached: a change on disk shows at the next selection.
  dir.write("2GameData.txt", R"({"AUTOFLAG":"edited"})");
  data.setState(GAMEDATA_SLOT_PLAYER, 2);
  EXPECT_EQ(data.getDataByKey("autoflag"), json("edited"));

  // A map file takes no list, the account list takes no key.
  test::LogCapture log;
  EXPECT_FALSE(data.writeData(json::array()));
  data.setState(GAMEDATA_SLOT_ACCOUNTS);
  EXPECT_FALSE(data.save("X", 1));
  // One error for the list given to a map file and one for the key given to the account list.
  EXPECT_EQ(log.errors().size(), 2u);
}

TEST_F(GameDataTest, FileNamesTakeAPlayerIdOnlyAsAWholeNumber) {
  // Numbers, digit strings and a float without a fraction all lead to the same name. INT64_MAX is
  // the largest id taken.
  const std::pair<json, const char*> accepted[] = {
      {123, "123GameData.txt"},
      {0, "0GameData.txt"},  // before the player record exists
      {"123", "123GameData.txt"},
      {123.0, "123GameData.txt"},
      {json(INT64_MAX), "9223372036854775807GameData.txt"},
  };
  // This only builds the name and creates no file, so the check for an empty directory further
  // down still holds.
  for (const auto& [id, name] : accepted) EXPECT_EQ(gameDataFileName(GAMEDATA_SLOT_PLAYER, id), name) << id;

  // The id becomes part of a file name, so path parts, blanks, signs and trailing letters are
  // refused instead of trimmed. So are fractions, other JSON types and values past INT64_MAX:
  // UINT64_MAX, 1e30 and the string of twenty nines.
  const json refused[] = {"12/../x", "../123", "12x",  " 12",   "",    "-5",     -5,    12.5,  1e30,
                          "99999999999999999999",  json(UINT64_MAX), nullptr, true, json::array({1}), json::object()};
  for (const auto& id : refused) {
    test::LogCapture log;
    // A new store per id, so an empty current slot and a single error line can only come from this
    // one refusal.
    GameData fresh;
    EXPECT_FALSE(fresh.setState(GAMEDATA_SLOT_PLAYER, id)) << id;
    EXPECT_FALSE(fresh.currentSlot()) << id;
    EXPECT_EQ(log.errors().size(), 1u) << id;
  }
  EXPECT_TRUE(allFiles().empty());  // nothing was written anywhere

  test::LogCapture log;
  EXPECT_FALSE(data.setState(3));
  EXPECT_TRUE(log.contains("unknown slot 3"));
}

TEST_F(GameDataTest, ARefusedSelectionLeavesNoFileToWriteInto) {
  data.setState(GAMEDATA_SLOT_PLAYER, 9);
  std::string before = fs::readFile(dir.file("9GameData.txt")).value();
  test::LogCapture log;
  // A refusal also drops the earlier selection. If player 9 stayed current, the save on the next
  // line would land in that player's file.
  EXPECT_FALSE(data.setState(GAMEDATA_SLOT_PLAYER, "9/../../etc"));
  EXPECT_FALSE(data.save("MUSIC", false));
  EXPECT_EQ(data.getDataByKey("MUSIC"), std::nullopt);
  EXPECT_EQ(fs::readFile(dir.file("9GameData.txt")), before);
}

// A damaged file: the slot's documented fallback, a log line, the bytes kept
// aside, and every other file left as it was.
TEST_F(GameDataTest, DamagedFilesFallBackWithALogLineAndTouchNothingElse) {
  // Five kinds of damage: text cut short, binary bytes, valid JSON that is a list and not a map,
  // an empty file, and a complete object with more text behind it.
  const std::string damaged[] = {R"({"MUSIC": fal)", "\x01\xff\xfe garbage", "[1,2,3]", "", R"({"A":1}{)"};
  for (const auto& bytes : damaged) {
    // A directory for each kind of damage, so the restored and set-aside files of one pass do not
    // reach the next.
    test::ScopedWritableDir local;
    local.write("5GameData.txt", R"({"MUSIC":false})");
    local.write("5PrivateChatMsg.txt", R"({"9":["x"]})");
    local.write("CommonData.txt", R"({"LOGINTIME":5})");
    local.write("10234GameData.txt", bytes);
    local.write("10234chatRecord.txt", bytes);
    std::map<std::string, std::string> others;
    for (const char* name : {"5GameData.txt", "5PrivateChatMsg.txt", "CommonData.txt"})
      others[name] = fs::readFile(local.file(name)).value();

    GameData store;
    test::LogCapture log;
    ASSERT_TRUE(store.setState(GAMEDATA_SLOT_PLAYER, 10234));
    EXPECT_TRUE(log.contains("error"));
    // The neighbour's file holds MUSIC false, so true can only have come from the defaults.
    EXPECT_EQ(store.getDataByKey("MUSIC"), json(true));  // defaults restored in memory ...
    EXPECT_EQ(CJson::decode(fs::readFile(local.file("10234GameData.txt")).value())->size(), 13u);  // ... and on disk
    // The damaged bytes are kept under a ".bad" name, since writing the defaults takes over the
    // original one.
    EXPECT_EQ(fs::readFile(local.file("10234GameData.txt.bad")), bytes);

    // The chat record falls back to an empty table and stays on disk until written.
    log.clear();
    ASSERT_TRUE(store.setState(GAMEDATA_SLOT_CHAT_RECORD, 10234));
    EXPECT_FALSE(log.errors().empty());
    EXPECT_EQ(store.data(), json::object());
    // This slot has no defaults to write back, so falling back to an empty table leaves the file's
    // bytes alone.
    EXPECT_EQ(fs::readFile(local.file("10234chatRecord.txt")), bytes);

    for (const auto& [name, content] : others) EXPECT_EQ(fs::readFile(local.file(name)), content) << name;
  }
}

TEST_F(GameDataTest, ChannelTokensLiveOnlyInTheSecureStore) {
  const std::string token = "tok-7f3a9c-SECRET";
  const std::string refresh = "rf-0b81-SECRET";
  data.setState(GAMEDATA_SLOT_COMMON);
  data.save("AppstoreLoginType", "weixin");
  data.save("WeixinQQToken", token);
  data.save("WeixinQQRfToken", refresh);
  data.save("LoginTime", 1767225600);

  json plain = rawJson("CommonData.txt");
  EXPECT_EQ(plain["APPSTORELOGINTYPE"], "weixin");
  EXPECT_EQ(plain["LOGINTIME"], 1767225600);
  // The marker shows that a value exists without giving it away; reading the key fetches the real
  // one from the secure store.
  EXPECT_EQ(plain["WEIXINQQTOKEN"], GameData::kSecureMarker);  // the key stays, as a marker
  EXPECT_EQ(plain["WEIXINQQRFTOKEN"], GameData::kSecureMarker);
  expectNowhereInClear(token);
  expectNowhereInClear(refresh);

  // Another run reads them back under any spelling of the key.
  GameData next;
  next.setState(GAMEDATA_SLOT_COMMON);
  // Saved as "WeixinQQRfToken" and read as "WeixinQQRFToken": both become WEIXINQQRFTOKEN.
  EXPECT_EQ(next.getDataByKey("WeixinQQRFToken"), json(refresh));
  EXPECT_EQ(next.getDataByKey("weixinqqtoken"), json(token));

  // A damaged plain file loses its plain keys, not the tokens.
  dir.write("CommonData.txt", "{\"LOGINTIME\":");
  GameData afterDamage;
  test::LogCapture log;
  afterDamage.setState(GAMEDATA_SLOT_COMMON);
  EXPECT_TRUE(log.contains("error"));
  // With the plain file broken its marker is lost too, so the token must be found from the secure
  // store alone.
  EXPECT_EQ(afterDamage.getDataByKey("WEIXINQQTOKEN"), json(token));

  // A table written without a token drops it from the secure store too.
  json table = afterDamage.data();
  table.erase("WEIXINQQTOKEN");
  // The table written is taken as complete: a token key missing from it is deleted for good, while
  // the refresh token, still in the table, stays.
  afterDamage.writeData(table);
  GameData last;
  last.setState(GAMEDATA_SLOT_COMMON);
  EXPECT_EQ(last.getDataByKey("WEIXINQQTOKEN"), std::nullopt);
  EXPECT_EQ(last.getDataByKey("WEIXINQQRFTOKEN"), json(refresh));
}

TEST_F(GameDataTest, ATokenFoundInClearIsMovedToTheSecureStoreWhenSelected) {
  dir.write("CommonData.txt", R"({"WEIXINQQTOKEN":"hand-edited-SECRET","LOGINTIME":3})");
  data.setState(GAMEDATA_SLOT_COMMON);
  // Selecting alone does the move. The value still reads back as before, but no file holds it in
  // clear any more, and the plain key beside it keeps its value.
  EXPECT_EQ(data.getDataByKey("WEIXINQQTOKEN"), json("hand-edited-SECRET"));
  expectNowhereInClear("hand-edited-SECRET");
  EXPECT_EQ(rawJson("CommonData.txt")["LOGINTIME"], 3);
}

TEST_F(GameDataTest, AccountListKeepsFiveMostRecentFirst) {
  data.setState(GAMEDATA_SLOT_ACCOUNTS);
  // Six saves into a list of five: each new account goes to the front, so user1, the oldest, drops
  // off the end.
  for (int i = 1; i <= 6; ++i) data.saveIDNode({"user" + std::to_string(i), "pw-SECRET-" + std::to_string(i), i});
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& a : data.accounts()) out.push_back(a.userName);
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"user6", "user5", "user4", "user3", "user2"}));

  // Saving the first again with a new password replaces it in place of honour.
  test::LogCapture log;
  // The same name updates the entry, here with a new password and zone 9, instead of adding
  // another.
  data.saveIDNode({"user6", "new-SECRET", 9});
  EXPECT_TRUE(log.contains("repeat userName :user6"));
  // An older one moves to the front without dropping anybody.
  data.saveIDNode({"user3", "pw-SECRET-3", 3});
  // user3 moves from fourth place to the front, which pushes user6 to index 1; the two checks
  // below read it there.
  EXPECT_EQ(names(), (std::vector<std::string>{"user3", "user6", "user5", "user4", "user2"}));
  EXPECT_EQ(data.accounts()[1].password, "new-SECRET");
  EXPECT_EQ(data.accounts()[1].zoneID, 9);

  data.saveIDNode({"", "x", 1});  // no name: no change
  data.delIDNode("nobody");
  data.delIDNode("user5");
  // Neither the empty name nor the unknown one changed anything; only user5 is gone.
  EXPECT_EQ(names(), (std::vector<std::string>{"user3", "user6", "user4", "user2"}));

  // getIDNode is a copy.
  json copy = data.getIDNode();
  copy.clear();
  // Clearing the copy must not reach the four accounts in the store.
  EXPECT_EQ(data.data().size(), 4u);

  // Stored whole in the secure store: no plain account file, no password in clear.
  EXPECT_FALSE(fs::isFile(dir.file("IDGameData.txt")));
  // "user3" is an account name, not a password: the names have to be sealed as well.
  for (const char* pw : {"new-SECRET", "pw-SECRET-3", "pw-SECRET-2", "user3"}) expectNowhereInClear(pw);
  GameData next;
  next.setState(GAMEDATA_SLOT_ACCOUNTS);
  EXPECT_EQ(next.getIDNode(), data.getIDNode());
}

TEST_F(GameDataTest, AccountOperationsNeedTheAccountListSelected) {
  data.setState(GAMEDATA_SLOT_PLAYER, 4);
  json before = data.data();
  test::LogCapture log;
  data.saveIDNode({"a", "b", 1});
  data.delIDNode("a");
  // One error for each of the two calls. The player's table must stay untouched, as both calls
  // would otherwise write account data into it.
  EXPECT_EQ(log.errors().size(), 2u);
  EXPECT_EQ(data.data(), before);
  EXPECT_TRUE(data.accounts().empty());
}

TEST_F(GameDataTest, DamagedSecureStoreStartsAnEmptyAccountListAndKeepsPlainFiles) {
  data.setState(GAMEDATA_SLOT_ACCOUNTS);
  data.saveIDNode({"someone", "pw", 1});
  // Selecting player 3 writes a plain file with defaults, which serves as the witness that damage
  // to the secure store does not spread.
  data.setState(GAMEDATA_SLOT_PLAYER, 3);
  std::string player = fs::readFile(dir.file("3GameData.txt")).value();
  std::string sealed = fs::readFile(dir.file("secure_store.bin")).value();
  // Half of the sealed bytes are cut off, so the store can no longer be opened as a whole.
  sealed.resize(sealed.size() / 2);  // truncated
  dir.write("secure_store.bin", sealed);

  GameData next;
  test::LogCapture log;
  // The selection still succeeds: the loss is logged and the list starts empty, so the player can
  // save accounts again.
  ASSERT_TRUE(next.setState(GAMEDATA_SLOT_ACCOUNTS));
  EXPECT_FALSE(log.errors().empty());
  EXPECT_TRUE(next.accounts().empty());
  next.saveIDNode({"again", "pw2", 2});  // usable again
  EXPECT_EQ(next.accounts().size(), 1u);
  EXPECT_EQ(fs::readFile(dir.file("3GameData.txt")), player);
}

}  // namespace
}  // namespace orv::app
