/*
 * Exercises three small native services: local notifications kept by key, a directory listing
 * joined into one string, and a quit flag. Notifications and the flag outlive the calls that set
 * them, so their tests clear them at the start and end, while the listing test builds and deletes
 * its own temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "native/AppExit.h"
#include "native/LocalNtf.h"
#include "native/LstFile.h"
#include "platform/FileSystem.h"
#include "support/VirtualRuntime.h"

namespace orv {
namespace {

TEST(LocalNtf, RecordsReplacesAndRemovesByKey) {
  test::VirtualRuntime rt;
  clearLocalNtfs();
  const double now = rt.clock.deviceSeconds();
  AddLocalNtf("lunch", "come eat", 30, "key_VIT_AM_1", 0);
  AddLocalNtf("lunch", "come eat", 86430, "key_VIT_AM_2", 0);
  rt.clock.advance(5);
  AddLocalNtf("lunch again", "moved", 60, "key_VIT_AM_1", 0);  // same key: replaced in place

  const auto& list = scheduledLocalNtfs();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].key, "key_VIT_AM_1");
  EXPECT_EQ(list[0].title, "lunch again");
  EXPECT_EQ(list[0].content, "moved");
  // The delay counts from the replacing call: 5 seconds already passed plus 60 gives 65.
  EXPECT_DOUBLE_EQ(list[0].dueSeconds, now + 65);
  EXPECT_DOUBLE_EQ(list[1].dueSeconds, now + 86430);

  DelLocalNtf("key_VIT_AM_1");
  DelLocalNtf("key_never_added");  // removing what was never scheduled is fine
  ASSERT_EQ(scheduledLocalNtfs().size(), 1u);
  EXPECT_EQ(scheduledLocalNtfs()[0].key, "key_VIT_AM_2");
  clearLocalNtfs();
}

TEST(LstFile, JoinsMatchingPathsWithBars) {
  namespace stdfs = std::filesystem;
  const stdfs::path dir = stdfs::temp_directory_path() / ("orv_lstfile_" + std::to_string(::getpid()));
  stdfs::remove_all(dir);
  // A directory whose name ends in .png must stay out of every result, even with the empty
  // extension that matches all files.
  stdfs::create_directories(dir / "sub.png");
  // xpng has the letters but no dot, so a bare png must not match it. Creating b before a shows
  // that the result is sorted.
  for (const char* name : {"b.png", "a.png", "c", "xpng", "d.PNG.txt"}) fs::writeFileAtomic((dir / name).string(), "x");
  const std::string d = dir.string();

  struct Case {
    const char* ext;
    std::string expected;
  } cases[] = {
      {".png", d + "/a.png||" + d + "/b.png"},
      {"png", d + "/a.png||" + d + "/b.png"},  // a bare extension gets its dot
      {".jpg", ""},
      {"", d + "/a.png||" + d + "/b.png||" + d + "/c||" + d + "/d.PNG.txt||" + d + "/xpng"},
  };
  for (const auto& c : cases) EXPECT_EQ(LstFile(d, c.ext), c.expected) << c.ext;
  EXPECT_EQ(LstFile(d + "/missing", ""), "");
  stdfs::remove_all(dir);
}

TEST(AppExit, MyexitRaisesTheQuitFlag) {
  clearExitRequest();
  EXPECT_FALSE(exitRequested());
  myexit();
  EXPECT_TRUE(exitRequested());
  clearExitRequest();
  EXPECT_FALSE(exitRequested());
}

}  // namespace
}  // namespace orv
