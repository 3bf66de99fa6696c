/*
 * Drives a SecureStore against a writable directory and checks both what the store returns and
 * what it leaves on disk. Building another SecureStore plays the part of a restart, so a value
 * read through the second object has to come from the key file and the store file. Between objects
 * the tests damage, swap or loosen those two files, then look at the returned values, the file
 * modes and the captured log.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/FileSystem.h"
#include "platform/SecureStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::platform {
namespace {

// Gives 0 when stat fails, so a missing file fails a comparison with 0600 instead of passing it.
unsigned modeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

// The stores are built without a path, yet their files are looked for under dir, so dir must exist
// before a store is built and outlast it.
class SecureStoreTest : public ::testing::Test {
 protected:
  std::string storePath() const { return dir.file(SecureStore::kStoreFileName); }
  std::string keyPath() const { return dir.file(SecureStore::kKeyFileName); }
  test::ScopedWritableDir dir;
};

TEST_F(SecureStoreTest, SecretsSurviveARestartAndNeverAppearInTheClear) {
  // The tail holds bytes above 0x7f, so the round trip covers more than ASCII; the search of the
  // file below looks for the ASCII part.
  const std::string password = "hunter2-\xe5\xaf\x86\xe7\xa0\x81";
  {
    SecureStore store;
    EXPECT_EQ(store.get("account:alice"), std::nullopt);
    ASSERT_TRUE(store.put("account:alice", password));
    ASSERT_TRUE(store.put("WEIXINQQTOKEN", "tok-123"));
    ASSERT_TRUE(store.put("empty", ""));
  }
  EXPECT_EQ(modeOf(keyPath()), 0600u);
  std::string file = *fs::readFile(storePath());
  EXPECT_EQ(file.find("hunter2"), std::string::npos);
  EXPECT_EQ(file.find("tok-123"), std::string::npos);

  SecureStore reopened;
  EXPECT_EQ(reopened.get("account:alice"), password);
  EXPECT_EQ(reopened.get("WEIXINQQTOKEN"), "tok-123");
  // A stored empty value reads back as an empty string, distinct from the nullopt of a key that
  // was not put.
  EXPECT_EQ(reopened.get("empty"), "");
  EXPECT_TRUE(reopened.erase("WEIXINQQTOKEN"));
  EXPECT_FALSE(reopened.erase("WEIXINQQTOKEN"));
  // A third object shows that the erase reached the disk and left the other entry alone.
  SecureStore third;
  EXPECT_EQ(third.get("WEIXINQQTOKEN"), std::nullopt);
  EXPECT_EQ(third.get("account:alice"), password);
}

TEST_F(SecureStoreTest, EveryWriteUsesAFreshNonce) {
  SecureStore store;
  ASSERT_TRUE(store.put("k", "same"));
  std::string first = *fs::readFile(storePath());
  ASSERT_TRUE(store.put("k", "same"));
  EXPECT_NE(*fs::readFile(storePath()), first);
}

TEST_F(SecureStoreTest, TamperedOrForeignFilesReadAsNothing) {
  {
    SecureStore store;
    ASSERT_TRUE(store.put("account:alice", "secret-password"));
  }
  std::string good = *fs::readFile(storePath());
  std::string flipped = good;
  // One bit changes and the length stays, so only a check of the content can notice.
  flipped[flipped.size() - 20] ^= 0x01;
  const std::string tampered[] = {flipped, good.substr(0, good.size() - 1), good.substr(0, 10), "", "plain text"};
  for (const auto& bytes : tampered) {
    ASSERT_TRUE(fs::writeFileAtomic(storePath(), bytes));
    // Capturing starts before the store is built, so messages from its constructor are seen too.
    test::LogCapture log;
    SecureStore store;
    EXPECT_EQ(store.get("account:alice"), std::nullopt);
    EXPECT_FALSE(log.errors().empty());
    EXPECT_FALSE(log.contains("secret-password"));
    // The refused bytes are kept whole, even when empty; each pass replaces the .bad file of the
    // pass before.
    EXPECT_EQ(fs::readFile(storePath() + ".bad"), bytes);
    // The store is usable again afterwards.
    EXPECT_TRUE(store.put("account:alice", "new"));
    EXPECT_EQ(SecureStore().get("account:alice"), "new");
  }

  // A different device key cannot open the file.
  ASSERT_TRUE(fs::writeFileAtomic(storePath(), good));
  // The store file is intact here; only the key that sealed it is gone.
  ASSERT_TRUE(fs::removeFile(keyPath()));
  test::LogCapture log;
  EXPECT_EQ(SecureStore().get("account:alice"), std::nullopt);
  EXPECT_TRUE(log.contains("another key"));
}

TEST_F(SecureStoreTest, KeyFileIsOwnerOnly) {
  { SecureStore().put("a", "b"); }
  ASSERT_EQ(modeOf(keyPath()), 0600u);
  ASSERT_EQ(::chmod(keyPath().c_str(), 0644), 0);
  test::LogCapture log;
  // A key file with loose permissions is still used, but its mode is tightened and the log says
  // so.
  EXPECT_EQ(SecureStore().get("a"), "b");
  EXPECT_EQ(modeOf(keyPath()), 0600u);
  EXPECT_TRUE(log.contains("0600"));

  // A damaged key is set aside and replaced; what it sealed is lost, not misread.
  ASSERT_TRUE(fs::writeFileAtomic(keyPath(), "short"));
  EXPECT_EQ(SecureStore().get("a"), std::nullopt);
  EXPECT_EQ(fs::readFile(keyPath() + ".bad"), "short");
  EXPECT_EQ(modeOf(keyPath()), 0600u);
}

TEST_F(SecureStoreTest, SymlinkedKeyFileIsRefused) {
  ASSERT_TRUE(fs::writeFileAtomic(dir.file("elsewhere"), std::string(32, 'k')));
  ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), keyPath().c_str()), 0);
  test::LogCapture log;
  SecureStore store;
  // With no usable key, put fails and writes no store file, rather than saving the value unsealed.
  EXPECT_FALSE(store.put("a", "b"));
  EXPECT_EQ(store.get("a"), std::nullopt);
  EXPECT_FALSE(fs::isFile(storePath()));
}

}  // namespace
}  // namespace orv::platform
