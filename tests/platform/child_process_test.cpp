// The one way the tests, the crawl and the load client start a program beside
// themselves: its output in a file, its own environment when given, and a
// stop that does not hang on a program that ignores the polite signal.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "platform/FileSystem.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

TEST(ChildProcess, OutputAndExitCodeReachTheCallerAndAGivenEnvironmentIsAllItSees) {
  TempDir dir;
  const std::string out = dir.file("out");
  EXPECT_EQ(runToEnd({"/bin/sh", "-c", "echo said; echo erred >&2; exit 3"}, out), 3);
  const std::string text = fs::readFile(out).value_or("");
  EXPECT_NE(text.find("said"), std::string::npos);
  EXPECT_NE(text.find("erred"), std::string::npos) << "standard error goes to the same file";

  const pid_t pid = spawnLogged({"/usr/bin/env"}, out, std::vector<std::string>{"ONLY_THIS=1"});
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_EQ(fs::readFile(out).value_or(""), "ONLY_THIS=1\n");

  EXPECT_EQ(runToEnd({dir.file("no-such-program")}, out), -1);
  EXPECT_EQ(spawnLogged({}, out), 0);
}

TEST(ChildProcess, AProgramDeafToTerminationIsKilledAfterItsGraceAndAnEndedOneIsSeenOnce) {
  TempDir dir;
  const pid_t deaf = spawnLogged({"/bin/sh", "-c", "trap '' TERM; echo up; while :; do sleep 1; done"}, dir.file("d"));
  ASSERT_GT(deaf, 0);
  // Wait for the trap to be set before sending the signal it ignores.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (fs::readFile(dir.file("d")).value_or("").empty() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  stopChildGracefully(deaf, 0.2);
  EXPECT_FALSE(childEnded(deaf)) << "it was reaped by the stop";
  EXPECT_EQ(stopChild(deaf), -1);

  const pid_t quick = spawnLogged({"/bin/true"}, dir.file("q"));
  ASSERT_GT(quick, 0);
  int status = -1;
  for (int i = 0; i < 1000 && !childEnded(quick, &status); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(childEnded(quick));
}

TEST(ChildProcess, AReadyFileIsReadAsItsKeysAndValuesAndAMissingOneAsNothing) {
  TempDir dir;
  dir.write("ready", "ORVANE_GAME_PORT=4100\nnot a pair\nORVANE_USER_CENTER=https://127.0.0.1:9/x=y\n");
  const auto ready = readReadyFile(dir.file("ready"));
  EXPECT_EQ(ready.size(), 2u);
  EXPECT_EQ(ready.at("ORVANE_GAME_PORT"), "4100");
  EXPECT_EQ(ready.at("ORVANE_USER_CENTER"), "https://127.0.0.1:9/x=y");
  EXPECT_TRUE(readReadyFile(dir.file("absent")).empty());
}

}  // namespace
}  // namespace orv::test
