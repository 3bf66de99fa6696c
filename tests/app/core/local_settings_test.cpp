// Settings that stay on this machine: the local secrets file, and the
// development road's run-time user centre and certificate authority.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/config/BuildConfig.h"
#include "app/config/LocalSecrets.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

TEST(LocalSecrets, ValuesComeFromTheFileAndNeverReachTheLog) {
  // The capture opens before the text is parsed, because the complaint about the entry that is not
  // a text may be logged during loading, while the missing-key line depends on a lookup.
  test::LogCapture logs;
  auto s = LocalSecrets::fromText(R"({"DefaultPassword":"s3cr3t-default","QuissetSignSalt1":"salt-one-x","Odd":5})",
                                  "secrets.json");
  EXPECT_EQ(s.get(secret_key::DefaultPassword), "s3cr3t-default");
  EXPECT_EQ(s.get(secret_key::QuissetSignSalt1), "salt-one-x");
  EXPECT_EQ(s.get("Odd"), std::nullopt);  // not a text: ignored, named in the log
  // The same missing key is asked for twice on purpose, so that the count below can tell a line
  // logged once from one logged at each lookup.
  EXPECT_EQ(s.get(secret_key::TesterSkipGuideCode), std::nullopt);
  EXPECT_EQ(s.get(secret_key::TesterSkipGuideCode), std::nullopt);
  size_t missing = 0;
  for (auto& line : logs.lines()) {
    EXPECT_EQ(line.find("s3cr3t-default"), std::string::npos) << line;
    EXPECT_EQ(line.find("salt-one-x"), std::string::npos) << line;
    if (line.find("TesterSkipGuideCode is not set") != std::string::npos) ++missing;
  }
  EXPECT_EQ(missing, 1u);  // once per key
  EXPECT_TRUE(logs.contains("Odd is not a text"));
}

TEST(LocalSecrets, ABrokenOrMissingFileLeavesEveryFeatureUnconfigured) {
  struct Case {
    const char* label;
    std::optional<std::string> text;
    const char* why;
  };
  // The last row is one byte over the limit and all spaces. It would also fail as JSON, so the
  // expected reason shows that the size is judged first.
  const Case cases[] = {
      {"no file", std::nullopt, "does not exist"},
      {"not JSON", std::string("DefaultPassword=123"), "not a JSON object"},
      {"a list", std::string(R"(["DefaultPassword"])"), "not a JSON object"},
      {"too large", std::string(kMaxSecretsFileBytes + 1, ' '), "larger than it may be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::TempDir dir;
    // With no text nothing is written, and the variable then names a path inside an existing but
    // empty folder.
    if (c.text) dir.write("s.json", *c.text);
    setenv(kSecretsFileVariable, dir.file("s.json").c_str(), 1);
    test::LogCapture logs;
    auto s = LocalSecrets::fromDefaultFile();
    // The variable belongs to the whole process, so it is cleared before any expectation runs and
    // cannot leak into the next case.
    unsetenv(kSecretsFileVariable);
    EXPECT_EQ(s.get(secret_key::DefaultPassword), std::nullopt);
    EXPECT_TRUE(logs.contains("local setting DefaultPassword is not set"));
    EXPECT_TRUE(logs.contains(c.why));
  }
}

TEST(LocalSecrets, AnEntryMatchesASecretOnlyWhenEveryByteAndTheLengthAgree) {
  struct Case {
    const char* entry;
    const char* secret;
    bool equal;
  };
  // The rows differ from the phrase by one byte missing, one byte added, the case of one letter,
  // and the last byte alone. The last of these has the right length, so neither a length check nor
  // a prefix check would be enough.
  const Case cases[] = {
      {"phrase", "phrase", true},    {"phras", "phrase", false}, {"phrase2", "phrase", false},
      {"Phrase", "phrase", false},   {"", "phrase", false},      {"", "", false},  // no secret: never a match
      {"phrasf", "phrase", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " / " + c.secret);
    EXPECT_EQ(secretEquals(c.entry, c.secret), c.equal);
  }
}

TEST(LocalSecrets, TheWritableDirectoryHoldsTheFileUnlessTheVariableNamesOne) {
  test::ScopedWritableDir files;
  files.write(kSecretsFileName, R"({"DefaultPassword":"from-writable"})");
  // A variable inherited from the shell would win over the writable directory, so it has to go
  // before the first load.
  unsetenv(kSecretsFileVariable);
  EXPECT_EQ(LocalSecrets::fromDefaultFile().get(secret_key::DefaultPassword), "from-writable");
  // The file in the writable directory stays in place, so the second result proves precedence and
  // not just a fallback.
  test::TempDir other;
  other.write("mine.json", R"({"DefaultPassword":"from-variable"})");
  setenv(kSecretsFileVariable, other.file("mine.json").c_str(), 1);
  EXPECT_EQ(LocalSecrets::fromDefaultFile().get(secret_key::DefaultPassword), "from-variable");
  unsetenv(kSecretsFileVariable);
}

TEST(RunTimeSettings, TheDevelopmentUserCentreAndItsAuthority) {
  struct Case {
    const char* label;
    const char* userCenter;
    const char* caFile;
    std::string domain;
    std::string ca;
    bool loopbackOnly;
    const char* logged;
  };
  // Taken from a default BuildConfig, so the table keeps working when the shipped address changes.
  const std::string shipped = BuildConfig{}.USER_CENTER_DOMAIN;
  // An authority is kept only if the centre that ends up in use is on this machine. The plain http
  // row shows the order: its loopback address is refused, the shipped centre stays, and so the
  // authority is dropped as well. In the user information row the real host is what follows the @,
  // although the text before it looks like loopback.
  const Case cases[] = {
      {"nothing set", nullptr, nullptr, shipped, "", false, nullptr},
      {"a loopback centre with its authority", "https://127.0.0.1:9443", "/tmp/ca.pem", "https://127.0.0.1:9443",
       "/tmp/ca.pem", true, nullptr},
      {"localhost with a trailing slash", "https://localhost:9443/", "/tmp/ca.pem", "https://localhost:9443",
       "/tmp/ca.pem", true, nullptr},
      {"a remote centre, system store", "https://uc.other.example:8443", nullptr, "https://uc.other.example:8443",
       "", false, nullptr},
      {"an authority for a remote centre is refused", "https://uc.other.example:8443", "/tmp/ca.pem",
       "https://uc.other.example:8443", "", false, "trusted for a user centre on this machine only"},
      {"an authority for the shipped centre is refused", nullptr, "/tmp/ca.pem", shipped, "", false,
       "trusted for a user centre on this machine only"},
      {"a plain http centre is refused", "http://127.0.0.1:9443", "/tmp/ca.pem", shipped, "", false,
       "is not an https address"},
      {"a centre behind user information is refused", "https://127.0.0.1@uc.evil.example", nullptr, shipped, "",
       false, "is not an https address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::LogCapture logs;
    // A fresh configuration for each row, so an accepted centre cannot carry over into a row that
    // expects the shipped one.
    BuildConfig cfg;
    applyRunTimeSettings(cfg, c.userCenter, c.caFile);
    EXPECT_EQ(cfg.USER_CENTER_DOMAIN, c.domain);
    EXPECT_EQ(cfg.HTTP_CA_FILE, c.ca);
    EXPECT_EQ(cfg.HTTP_CA_FILE_LOOPBACK_ONLY, c.loopbackOnly);
    // A row without an expected message demands that no error at all was logged, so accepted
    // settings must stay quiet.
    if (c.logged) EXPECT_TRUE(logs.contains(c.logged));
    else EXPECT_TRUE(logs.errors().empty());
  }
}

TEST(RunTimeSettings, TheBuildFileCannotSetTheDefaultPasswordAndKeepsDecimalVersions) {
  test::LogCapture logs;
  auto cfg = parseBuildConfig(R"({"DefaultPassword":"123456","BaseVersion":1.23})", "build.json");
  EXPECT_EQ(cfg.DefaultPassword, "");
  EXPECT_TRUE(logs.contains("DefaultPassword is a local setting"));
  // Versions are compared in thousandths: 1.23 becomes 1230, and a plain 1 equals
  // Version::whole(1), which is also the value left when a negative number is turned down.
  EXPECT_EQ(cfg.BaseVersion, Version::fromThousandths(1230));
  EXPECT_EQ(parseBuildConfig(R"({"BaseVersion":1})", "build.json").BaseVersion, Version::whole(1));
  EXPECT_EQ(parseBuildConfig(R"({"BaseVersion":-1})", "build.json").BaseVersion, Version::whole(1));  // default kept
  EXPECT_EQ(parseBuildConfig(R"({"UserAgreementUrl":"http://x.example/a"})", "build.json").UserAgreementUrl, "");
}

TEST(RunTimeSettings, TheDollarDisplayIsOffUnlessTheBuildFileSaysTrue) {
  const struct {
    const char* file;
    bool dollars;
  } cases[] = {
      {R"({})", false},
      {R"({"PayDollarFlag":true})", true},
      {R"({"PayDollarFlag":false})", false},
      {R"({"PayDollarFlag":"yes"})", false},  // not a boolean: the default, with a log line
      {R"({"PayDollarFlag":1})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(parseBuildConfig(c.file, "build.json").PayDollarFlag, c.dollars);
  }
  auto shipped = fs::readFile(std::string(orv::test::sourceRoot()) + "/res/config/build.json");
  // Must be an ASSERT: the next line dereferences the result, which is empty if the file in the
  // source tree could not be read.
  ASSERT_TRUE(shipped);
  EXPECT_FALSE(parseBuildConfig(*shipped, "build.json").PayDollarFlag);
}

}  // namespace
}  // namespace orv::app
