/*
 * Takes KeyValueFile through its life on disk: values are set in memory, save() writes them, and a
 * second object on the same path loads them back. The tests cover a missing file, a damaged one
 * and content that cannot be encoded, and check what remains on disk after each failure as well as
 * what load() and save() return.
 */
#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/KeyValueFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::platform {
namespace {

using Load = KeyValueFile::LoadResult;

TEST(KeyValueFile, KeepsTypesAndAbsenceApartAcrossASave) {
  test::TempDir dir;
  KeyValueFile out(dir.file("10234GameData.txt"));
  EXPECT_EQ(out.load(), Load::Missing);
  out.set("MUSIC", true);
  out.set("SHOP_PM", false);
  out.set("SHOPRECORDIDX", 0);
  out.set("SpeedUpLvl", 1.5);
  out.set("LoginTime", int64_t{1767225600});
  out.set("WeixinQQToken", "empty");
  out.set("NEW_STASKS", nlohmann::json::array());
  out.set("CHAT_UNION_IF", {{"UnionID", 7}, {"LastMsgID", 12}});
  ASSERT_TRUE(out.save());

  KeyValueFile in(dir.file("10234GameData.txt"));
  ASSERT_EQ(in.load(), Load::Loaded);
  // JSON equality compares numbers by value across integer and double, so the typed getters below
  // are what tells the kinds apart.
  EXPECT_EQ(in.values(), out.values());
  EXPECT_EQ(in.getBool("SHOP_PM"), false);
  EXPECT_EQ(in.getInt("SHOPRECORDIDX"), 0);
  EXPECT_EQ(in.getInt("LoginTime"), 1767225600);
  EXPECT_EQ(in.getDouble("SpeedUpLvl"), 1.5);
  EXPECT_EQ(in.getInt("SpeedUpLvl"), std::nullopt);  // not a whole number
  EXPECT_EQ(in.getString("WeixinQQToken"), "empty");
  EXPECT_EQ(in.get("CHAT_UNION_IF")->at("LastMsgID"), 12);
  // Absent and wrong-typed values read as nothing, never as false or 0.
  EXPECT_EQ(in.getBool("MISSING"), std::nullopt);
  // The stored 0 is present but is a number, and getBool does not turn it into false.
  EXPECT_EQ(in.getBool("SHOPRECORDIDX"), std::nullopt);
  EXPECT_EQ(in.getString("MUSIC"), std::nullopt);
  EXPECT_TRUE(in.erase("MUSIC"));
  EXPECT_FALSE(in.has("MUSIC"));
}

TEST(KeyValueFile, DamagedFileLoadsEmptyAndKeepsTheBadBytes) {
  test::TempDir dir;
  const std::string path = dir.file("CommonData.txt");
  KeyValueFile good(path);
  good.set("AppstoreLoginType", "weixin");
  good.set("LoginTime", 12345);
  ASSERT_TRUE(good.save());
  std::string whole = *fs::readFile(path);

  // The cases are a text cut in half, an empty file, two valid JSON texts that are not objects,
  // and bytes that are not UTF-8. All of them must count as Corrupt.
  const std::string damaged[] = {whole.substr(0, whole.size() / 2), "", "[1,2,3]", "\"text\"", "\xff\xfe garbage"};
  for (const auto& bytes : damaged) {
    ASSERT_TRUE(fs::writeFileAtomic(path, bytes));
    test::LogCapture log;
    KeyValueFile f(path);
    EXPECT_EQ(f.load(), Load::Corrupt) << bytes;
    EXPECT_TRUE(f.values().empty());
    EXPECT_TRUE(log.contains(path)) << "the log line names the file";
    // The directory is shared by all rounds, so each load has to replace the .bad copy left by the
    // round before, even when the new bytes are empty.
    EXPECT_EQ(fs::readFile(path + ".bad"), bytes);

    // Saving afresh replaces the damaged file but not its copy.
    f.set("AppstoreLoginType", "qq");
    ASSERT_TRUE(f.save());
    EXPECT_EQ(fs::readFile(path + ".bad"), bytes);
    KeyValueFile again(path);
    EXPECT_EQ(again.load(), Load::Loaded);
    EXPECT_EQ(again.getString("AppstoreLoginType"), "qq");
  }
}

TEST(KeyValueFile, UnencodableContentIsNotWritten) {
  test::TempDir dir;
  KeyValueFile f(dir.file("settings.txt"));
  f.set("A", 1);
  ASSERT_TRUE(f.save());
  f.set("NAME", "\xc3\x28");  // invalid UTF-8
  test::LogCapture log;
  EXPECT_FALSE(f.save());
  KeyValueFile reread(dir.file("settings.txt"));
  // The failed save must leave the earlier file whole: it still loads and holds only A, without
  // the NAME set afterwards.
  ASSERT_EQ(reread.load(), Load::Loaded);
  EXPECT_EQ(reread.values(), nlohmann::json({{"A", 1}}));
}

}  // namespace
}  // namespace orv::platform
