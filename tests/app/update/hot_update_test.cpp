// The resource update against a scripted HTTPS update server on loopback:
// the diff against installed records and shipped digests, the staged and
// checked downloads, every refusal (which must leave the installed tree byte
// for byte as it was), a switch cut off at each of its steps, and the reload
// of tables and texts at the next frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/common/ContentReload.h"
#include "app/common/LangM.h"
#include "app/common/MyUpdate.h"
#include "app/config/BuildConfig.h"
#include "app/props/core/TableSet.h"
#include "app/props/heroprop.h"
#include "app/tools/DeviceBridge.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/HttpClient.h"
#include "platform/Md5.h"
#include "platform/PhoneBridge.h"
#include "support/LogCapture.h"
#include "support/ScriptedHttpServer.h"
#include "support/TempDir.h"
#include "support/TlsTestIdentity.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

namespace stdfs = std::filesystem;
using test::HttpRoute;
using Tree = std::map<std::string, std::string>;

constexpr uint64_t kMiB = 1024 * 1024;

// Maps each relative path to the file's content, with "<dir>" for a folder and "?" for an
// unreadable file. Comparing two snapshots therefore also finds an added, lost or empty folder. A
// directory that does not exist gives an empty map.
Tree snapshot(const std::string& dir) {
  Tree t;
  std::error_code ec;
  for (stdfs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string rel = stdfs::relative(it->path(), dir).string();
    t[rel] = it->is_regular_file() ? fs::readFile(it->path().string()).value_or("?") : "<dir>";
  }
  return t;
}

// The digest and size come from `content`, so a case gets a mismatch by serving other bytes than
// those it passes here.
nlohmann::json record(const std::string& path, const std::string& file, const std::string& content) {
  return {{"Path", path}, {"File", file}, {"MD5", platform::md5Hex(content)}, {"FileSize", content.size()}};
}

// A test scripts the server with `serveList()` and `serve()`, may put an older update in place
// with `install()`, and then drives a MyUpdate through `run()`. The callbacks of the run fill
// `errors`, `progress` and `sizeText`. These gather over the whole test, so one with several runs
// clears what it checks.
class HotUpdate : public ::testing::Test {
 protected:
  HotUpdate() {
    BuildConfig c = config();
    c.USER_CENTER_DOMAIN = "https://127.0.0.1:" + std::to_string(server.port());
    // With no CDN host set, the update address falls back to USER_CENTER_DOMAIN, which is the
    // loopback server.
    c.CDN_Up_DOMAIN.clear();
    cfg = std::make_unique<ScopedBuildConfig>(c);
    // The 64-bit answer is decided once and kept in static state. An answer left by an earlier
    // test would send the run to the wrong folder, cliup or cliup64.
    MyUpdate::forgetAppStore64Bit();
    platform::HttpSettings s;
    // The client gets the CA file of the same identity that the server presents, so that the HTTPS
    // handshake between them can succeed.
    s.caFile = tls.caFile();
    http = std::make_unique<platform::HttpClient>(s);
  }
  // The tables, the texts and the 64-bit answer outlive the fixture, so they are put back here;
  // otherwise a later test could read the content that this one installed.
  ~HotUpdate() override {
    MyUpdate::forgetAppStore64Bit();
    props::resetTableSets();
    reloadLangM();
  }

  // An update of `version` already installed in the folder layout.
  void install(const Tree& files, const std::string& version) {
    // The layout is a folder under update/ that holds the files, their digest records and the
    // version file, next to a file `active` that names the folder in force.
    const std::string root = fs::joinPath(fs::joinPath(fs::writableDir(), "update"), "base");
    DigestMap records;
    for (const auto& [key, content] : files) {
      ASSERT_TRUE(fs::writeFileAtomic(fs::joinPath(root, key), content));
      records[key] = platform::md5Hex(content);
    }
    ASSERT_TRUE(fs::writeFileAtomic(fs::joinPath(root, "haveUpFileLst"), digestRecordsText(records)));
    ASSERT_TRUE(fs::writeFileAtomic(fs::joinPath(root, MyUpdate::kVersionFile), "UpVersion=" + version));
    // The pointer is written last, once the folder it names is complete.
    ASSERT_TRUE(fs::writeFileAtomic(fs::joinPath(fs::joinPath(fs::writableDir(), "update"), "active"), "base\n"));
    // Drops the remembered root, so that the next lookup finds the folder just written.
    fs::forgetUpdateRoot();
  }

  // The version is part of the path, as in /cliup/1.230/fileLst, and must match the one the run
  // asks for. `serve()` is tied to 1.230, the default of `run()`.
  void serveList(const nlohmann::json& list, const std::string& version = "1.230",
                 const std::string& folder = "/cliup/") {
    server.route(folder + version + "/fileLst", HttpRoute().withBody(list.dump()));
  }
  void serve(const std::string& key, HttpRoute r, const std::string& folder = "/cliup/") {
    server.route(folder + "1.230/" + key, std::move(r));
  }

  // Polls on the test's own thread with 2 ms between tries. 4000 tries give up after 8 seconds of
  // sleep or a little more, and the closing `done()` tells success from running out of tries.
  bool pollUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 4000 && !done(); ++i) {
      http->poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  // Runs the list and, when it is ready, the download; the size text or
  // the error text of the run.
  void run(MyUpdate& u, Version v = Version::fromThousandths(1230)) {
    u.getFileLst(v, [this](const std::string& t) { errors.push_back(t); },
                 [this](uint64_t total, uint64_t done) { progress.emplace_back(total, done); },
                 [this](const std::string& t) { sizeText = t; });
    ASSERT_TRUE(pollUntil([&] { return u.state() != MyUpdate::State::FetchingList; }));
    // Any other state means there is nothing to download. A refused list, for one, ends here as
    // Failed, with its text already in `errors`.
    if (u.state() != MyUpdate::State::ListReady) return;
    u.update();
    ASSERT_TRUE(pollUntil([&] { return u.state() != MyUpdate::State::Downloading; }));
  }
  // Paths in the order the server saw them, without the list requests. The server keeps them for
  // the whole test, so the count grows over several runs.
  std::vector<std::string> fetched() const {
    std::vector<std::string> out;
    for (const auto& r : server.requests())
      if (r.path.find("/fileLst") == std::string::npos) out.push_back(r.path);
    return out;
  }
  MyUpdate::Deps deps() {
    MyUpdate::Deps d;
    d.http = http.get();
    // The digest table exists only in tests that write it to `shipped`; the others run without
    // one.
    d.shippedDigestPath = shipped.file("fileMD5.json");
    return d;
  }

  // `server` takes the address of `tls`, so `tls` must be declared first. Members are destroyed in
  // reverse order, so the client also goes before the server it talks to.
  test::TlsTestIdentity tls;
  test::ScriptedHttpServer server{&tls};
  test::ScopedWritableDir writable;
  test::TempDir shipped;
  std::unique_ptr<ScopedBuildConfig> cfg;
  std::unique_ptr<platform::HttpClient> http;
  std::vector<std::string> errors;
  std::vector<std::pair<uint64_t, uint64_t>> progress;
  std::string sizeText;
};

TEST_F(HotUpdate, FetchesOnlyWhatDiffersAndRecordsItAtTheSwitch) {
  // Four files for the four outcomes: `a` matches its installed record, `b` matches the shipped
  // digest, `c` differs from its record and `x` is new. Only `c` and `x` are fetched, 1 MiB and
  // half a MiB, which gives the 1.500 MB below although the list totals 3 MiB.
  const std::string a(kMiB, 'a'), b(kMiB / 2, 'b'), cOld(kMiB, 'o'), c(kMiB, 'c'), x(kMiB / 2, 'x');
  install({{"res/a.png", a}, {"res/c.png", cOld}}, "1.1");
  shipped.write("fileMD5.json", digestRecordsText({{"res/b.png", platform::md5Hex(b)}}));
  serveList({{"totalSize", 3145728},
             {"fileLst",
              {record("res", "a.png", a), record("res", "b.png", b), record("res", "c.png", c),
               record("src", "x.dat", x)}}});
  serve("res/c.png", HttpRoute().withBody(c));
  serve("src/x.dat", HttpRoute().withBody(x));

  MyUpdate u(deps());
  ASSERT_NO_FATAL_FAILURE(run(u));
  EXPECT_EQ(sizeText, "1.500 MB");
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(u.state(), MyUpdate::State::Done);
  EXPECT_EQ(fetched(), (std::vector<std::string>{"/cliup/1.230/res/c.png", "/cliup/1.230/src/x.dat"}));
  ASSERT_FALSE(progress.empty());
  // Progress counts just the bytes to fetch, so the last report has 1572864 for both total and
  // done.
  EXPECT_EQ(progress.back(), std::make_pair(uint64_t{3 * kMiB / 2}, uint64_t{3 * kMiB / 2}));

  const DigestMap records = MyUpdate::getHaveUpFileLst();
  EXPECT_EQ(records.at("res/c.png"), platform::md5Hex(c));
  EXPECT_EQ(records.at("src/x.dat"), platform::md5Hex(x));
  EXPECT_EQ(records.at("res/a.png"), platform::md5Hex(a));
  // The version file drops the trailing zero: 1230 thousandths is written as 1.23, while the
  // server folder is 1.230.
  EXPECT_EQ(fs::readFile(fs::joinPath(fs::updateRoot(), MyUpdate::kVersionFile)), "UpVersion=1.23");
  EXPECT_EQ(fs::readResource("res/a.png"), a);  // carried over from the update it replaced
  EXPECT_EQ(fs::readResource("res/c.png"), c);

  // The next start, with the shipped package at 1.2, keeps it.
  fs::forgetUpdateRoot();
  // The update at 1.23 is newer than the package at 1.2, so nothing is wiped and the call returns
  // false.
  EXPECT_FALSE(wipeStaleUpdate(Version::fromThousandths(1200)));
  EXPECT_EQ(MyUpdate::readUpVersion(), Version::fromThousandths(1230));
  EXPECT_EQ(snapshot(fs::joinPath(fs::writableDir(), "update")).count("base"), 0u);  // the old folder is gone
}

TEST_F(HotUpdate, SizeTexts) {
  // Below 2 MiB the text has three rounded decimals, so one byte less than 2 MiB already reads
  // 2.000 MB. From 2 MiB on, whole megabytes are cut downwards: 25.7 becomes 25.
  const std::pair<uint64_t, std::string> cases[] = {
      {1, "0.000 MB"},          {kMiB * 3 / 2, "1.500 MB"},        {2 * kMiB - 1, "2.000 MB"},
      {2 * kMiB, "2 MB"},       {kMiB * 257 / 10, "25 MB"},          {0, "0.000 MB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(updateSizeText(bytes), text) << bytes;
}

TEST_F(HotUpdate, EverythingInstalledWritesTheVersionAtOnceAndNeverFetchesTheDigestTable) {
  const std::string a = "aaa";
  install({{"res/a.png", a}}, "1.1");
  // The installed record wins over a shipped digest that differs.
  shipped.write("fileMD5.json", digestRecordsText({{"res/a.png", platform::md5Hex("shipped a")}}));
  // The digest "zz" of fileMD5.json matches no record, so a plain diff would fetch that file. The
  // empty `fetched()` below shows that its name alone leaves it out.
  serveList({{"totalSize", 3 + 2}, {"fileLst", {record("res", "a.png", a), record("res/config", "fileMD5.json", "zz")}}});
  MyUpdate u(deps());
  ASSERT_NO_FATAL_FAILURE(run(u));
  EXPECT_EQ(sizeText, "0.000 MB");
  ASSERT_EQ(u.state(), MyUpdate::State::Done);
  EXPECT_TRUE(fetched().empty());
  // With no bytes to fetch the only report is 1 of 1, a full bar without a division by zero.
  EXPECT_EQ(progress, (std::vector<std::pair<uint64_t, uint64_t>>{{1, 1}}));
  EXPECT_EQ(MyUpdate::readUpVersion(), Version::fromThousandths(1230));
}

// A list without files installs nothing: the bar ends at 100 %, and neither
// the version nor the installed tree changes.
TEST_F(HotUpdate, AnEmptyListReportsTheEndAndWritesNoVersion) {
  install({{"res/a.png", "aaa"}}, "1.1");
  serveList({{"totalSize", 0}, {"fileLst", nlohmann::json::array()}});
  MyUpdate u(deps());
  ASSERT_NO_FATAL_FAILURE(run(u));
  ASSERT_EQ(u.state(), MyUpdate::State::Done);
  EXPECT_TRUE(fetched().empty());
  EXPECT_EQ(progress, (std::vector<std::pair<uint64_t, uint64_t>>{{1, 1}}));
  EXPECT_EQ(MyUpdate::readUpVersion(), Version::fromThousandths(1100));
}

TEST_F(HotUpdate, RefusalsLeaveTheInstalledTreeAsItWas) {
  const std::string good(1000, 'g');
  // Drops the last column and the matching cell of each row, so the table stays even in itself.
  // The record is built from this same text, so its digest and size agree and only the check of
  // the table's content can refuse it.
  auto heroWithoutColumn = [] {
    auto j = nlohmann::json::parse(*fs::readResource("res/props/heroprop.json"));
    j["columns"].erase(j["columns"].size() - 1);
    for (auto& row : j["rows"]) row.erase(row.size() - 1);
    return j.dump();
  }();
  // `error` is the key of the text the player gets, and `logged` a part of the log line; an empty
  // `logged` leaves the log unchecked. A case without routes must be refused on the list alone.
  struct Case {
    std::string name;
    nlohmann::json files;  // list records
    std::map<std::string, HttpRoute> routes;
    std::string error;
    std::string logged;
  };
  // 1004 bytes where the record announces 1000.
  const std::string bigger = good + "more";
  const std::vector<Case> cases = {
      {"bad md5", {record("res", "g.png", good)}, {{"res/g.png", HttpRoute().withBody(std::string(1000, 'h'))}},
       "数据接收异常", "does not match its MD5"},
      {"larger", {record("res", "g.png", good)}, {{"res/g.png", HttpRoute().withBody(bigger)}}, "数据接收异常", ""},
      {"smaller", {record("res", "g.png", good)}, {{"res/g.png", HttpRoute().withBody(good.substr(1))}},
       "数据接收异常", "999 bytes, 1000 announced"},
      {"cut off", {record("res", "g.png", good)}, {{"res/g.png", HttpRoute().withBody(good).cutShort()}},
       "网络出现异常", ""},
      {"404", {record("res", "g.png", good)}, {{"res/g.png", HttpRoute().withStatus(404)}}, "网络出现异常", ""},
      {"dot dot", {record("res", "../x", good)}, {}, "文件列表数据异常", "not one an update may write"},
      {"absolute", {record("/etc", "x", good)}, {}, "文件列表数据异常", "not one an update may write"},
      {"backslash", {record("res\\x", "y", good)}, {}, "文件列表数据异常", "not one an update may write"},
      {"outside", {record("lib", "x", good)}, {}, "文件列表数据异常", "not one an update may write"},
      {"broken table", {record("res/props", "heroprop.json", heroWithoutColumn)},
       {{"res/props/heroprop.json", HttpRoute().withBody(heroWithoutColumn)}}, "数据接收异常", "heroprop"},
      // A file where the version file must go: the switch cannot write it.
      {"write failure", {record("src/upversion", "x", good)}, {{"src/upversion/x", HttpRoute().withBody(good)}},
       "写文件失败", ""},
  };
  // An older g.png is installed, so a refused download that still replaced it would show up in the
  // snapshot.
  install({{"res/keep.png", "keep"}, {"res/g.png", "old"}}, "1.1");
  // Taken over the whole writable folder and not just the update in force, so staged files left
  // behind by a failed run count as a change too.
  const Tree before = snapshot(fs::writableDir());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    for (const auto& [key, route] : c.routes) serve(key, route);
    serveList({{"totalSize", 1000}, {"fileLst", c.files}});
    // A new capture for each case, so that a line logged by an earlier one cannot satisfy this
    // one.
    test::LogCapture log;
    // The server's request log spans all cases, so a case that must download nothing is measured
    // against the count before it.
    const std::size_t fetchedBefore = fetched().size();
    MyUpdate u(deps());
    ASSERT_NO_FATAL_FAILURE(run(u));
    EXPECT_EQ(u.state(), MyUpdate::State::Failed);
    EXPECT_EQ(errors, std::vector<std::string>{getLangTxt(c.error)});  // the error text, looked up
    if (!c.logged.empty()) {
      EXPECT_TRUE(log.contains(c.logged));
    }
    if (c.routes.empty()) {
      EXPECT_EQ(fetched().size(), fetchedBefore);
    }
    EXPECT_EQ(snapshot(fs::writableDir()), before);
    EXPECT_EQ(MyUpdate::readUpVersion(), Version::fromThousandths(1100));
  }
}

TEST_F(HotUpdate, BadListsAreRefusedBeforeAnythingDownloads) {
  // The default digest is 32 valid hex digits, so a case that changes only the size can be refused
  // only for that size.
  auto rec = [](nlohmann::json size, std::string md5 = std::string(32, 'a')) {
    return nlohmann::json{{"Path", "res"}, {"File", "a.png"}, {"MD5", md5}, {"FileSize", size}};
  };
  nlohmann::json many = nlohmann::json::array();
  // Each record has its own file name, so the check for duplicates cannot be what refuses this
  // list.
  for (int i = 0; i < 100001; ++i) many.push_back({{"Path", "res"}, {"File", std::to_string(i)}, {"MD5", std::string(32, 'a')}, {"FileSize", 1}});
  // The duplicate case repeats the path res/a.png with two different sizes: the path alone makes
  // the clash. "12a" starts like a number, so reading just the leading digits would let it pass.
  const std::pair<std::string, std::string> cases[] = {
      {"not json", "{\"totalSize\": 1,"},
      {"text total", nlohmann::json{{"totalSize", "many"}, {"fileLst", {rec(1)}}}.dump()},
      {"text size", nlohmann::json{{"totalSize", 1}, {"fileLst", {rec("12a")}}}.dump()},
      {"negative size", nlohmann::json{{"totalSize", 1}, {"fileLst", {rec(-1)}}}.dump()},
      {"size over cap", nlohmann::json{{"totalSize", 1}, {"fileLst", {rec(kMaxUpdateFileBytes + 1)}}}.dump()},
      {"short md5", nlohmann::json{{"totalSize", 1}, {"fileLst", {rec(1, std::string(31, 'a'))}}}.dump()},
      {"md5 not hex", nlohmann::json{{"totalSize", 1}, {"fileLst", {rec(1, std::string(31, 'a') + "g")}}}.dump()},
      {"duplicate", nlohmann::json{{"totalSize", 1}, {"fileLst", {rec(1), rec(2)}}}.dump()},
      {"too many", nlohmann::json{{"totalSize", 1}, {"fileLst", many}}.dump()},
  };
  for (const auto& [name, text] : cases) EXPECT_FALSE(parseUpdateFileList(text).list) << name;
  // Sizes may come as numeric text, and the cap itself is allowed.
  auto ok = parseUpdateFileList(
      nlohmann::json{{"totalSize", "7"}, {"fileLst", {rec(std::to_string(kMaxUpdateFileBytes), std::string(32, 'F'))}}}.dump());
  ASSERT_TRUE(ok.list);
  EXPECT_EQ(ok.list->totalSize, 7u);
  EXPECT_EQ(ok.list->fileLst.at(0).FileSize, kMaxUpdateFileBytes);

  // `cases[2]` is the record with the size "12a"; keep the index in step when the table changes.
  // It takes the same refusal through a whole run, up to the error text.
  server.route("/cliup/1.230/fileLst", HttpRoute().withBody(cases[2].second));
  MyUpdate u(deps());
  ASSERT_NO_FATAL_FAILURE(run(u));
  EXPECT_EQ(errors, std::vector<std::string>{getLangTxt("文件列表数据异常")});
  EXPECT_TRUE(fetched().empty());

  errors.clear();
  // One byte over the cap on the list itself. The error is the one for a bad transfer and not the
  // one for a bad list, which tells the two refusals apart.
  server.route("/cliup/1.230/fileLst", HttpRoute().withBody(std::string(kMaxFileListBytes + 1, ' ')));
  MyUpdate big(deps());
  ASSERT_NO_FATAL_FAILURE(run(big));
  EXPECT_EQ(errors, std::vector<std::string>{getLangTxt("数据接收异常")});
}

TEST_F(HotUpdate, RecordsThatDoNotParseCountAsEmptyAndBadEntriesAreDropped) {
  install({}, "1.1");
  const std::string root = fs::updateRoot();
  test::LogCapture log;
  // This text is not JSON. It is logged and read as no records at all, so the reader gets an empty
  // map and no failure.
  ASSERT_TRUE(fs::writeFileAtomic(fs::joinPath(root, "haveUpFileLst"), "[\"res/a.png\"]=\"x\","));
  EXPECT_TRUE(MyUpdate::getHaveUpFileLst().empty());
  EXPECT_TRUE(log.contains("local fileLst file invalid!"));
  const std::string md5(32, 'c');
  // Two of the three entries are bad: "../x" climbs out of the update folder, and "12" is too
  // short for a digest. They are dropped one by one and the good entry stays.
  ASSERT_TRUE(fs::writeFileAtomic(fs::joinPath(root, "haveUpFileLst"),
                                  nlohmann::json{{"files", {{"res/a.png", md5}, {"../x", md5}, {"res/b.png", "12"}}}}.dump()));
  ASSERT_TRUE(fs::writeFileAtomic(fs::joinPath(root, "upFileLst"),
                                  nlohmann::json{{"files", {{"res/a.png", std::string(32, 'd')}, {"res/u.png", md5}}}}.dump()));
  // The two record files are merged. For res/a.png, which both name, haveUpFileLst wins with its
  // digest of c's, and res/u.png is added from upFileLst.
  EXPECT_EQ(MyUpdate::getHaveUpFileLst(), (DigestMap{{"res/a.png", md5}, {"res/u.png", md5}}));
  EXPECT_TRUE(log.contains("2 record(s) with a bad path or digest dropped"));
}

TEST_F(HotUpdate, ASecondRunDuringADownloadIsIgnored) {
  const std::string g(1000, 'g');
  serveList({{"totalSize", 1000}, {"fileLst", {record("res", "g.png", g)}}});
  // The delay keeps the first download running while the calls below are made; with an instant
  // answer there might be no download left to disturb.
  serve("res/g.png", HttpRoute().withBody(g).withDelay(0.3));
  MyUpdate u(deps());
  u.getFileLst(Version::fromThousandths(1230), [this](const std::string& t) { errors.push_back(t); }, nullptr,
               nullptr);
  ASSERT_TRUE(pollUntil([&] { return u.state() == MyUpdate::State::ListReady; }));
  u.update();
  test::LogCapture log;
  u.update();
  // Were this call not ignored, it would ask for version 1.300, which has no route, and the first
  // run could not end as Done with its single fetch.
  u.getFileLst(Version::fromThousandths(1300), nullptr, nullptr, nullptr);
  EXPECT_TRUE(log.contains("while a download runs; ignored"));
  EXPECT_TRUE(log.contains("while one runs; ignored"));
  ASSERT_TRUE(pollUntil([&] { return u.state() != MyUpdate::State::Downloading; }));
  EXPECT_EQ(u.state(), MyUpdate::State::Done);
  EXPECT_EQ(fetched().size(), 1u);
}

TEST_F(HotUpdate, TheUpdateHostFollowsTheEditionAndRefusesHttp) {
  const BuildConfig base = config();
  const std::string uc = base.USER_CENTER_DOMAIN;
  struct Case {
    std::string cdn;
    bool tamblo;
    std::string tambloHost;
    bool store64;
    std::string address;
  };
  const Case cases[] = {
      {"", false, "https://up.t.example", false, uc + "/cliup/"},
      {"", false, "https://up.t.example", true, uc + "/cliup64/"},
      {"https://cdn.example", false, "", false, "https://cdn.example:8080/cliup/"},
      {"https://cdn.example", true, "https://up.t.example", true, "https://cdn.example:8080/cliup64/"},
      {"http://cdn.example", false, "", false, uc + "/cliup/"},
      {"http://cdn.example", true, "https://up.t.example", false, "https://up.t.example:8080/cliup/"},
      {"", true, "https://up.t.example", false, "https://up.t.example:8080/cliup/"},
      {"", true, "https://up.t.example", true, "https://up.t.example:8080/cliup64/"},
      {"", true, "http://up.t.example", false, uc + "/cliup/"},
  };
  for (const Case& k : cases) {
    BuildConfig c = base;
    c.CDN_Up_DOMAIN = k.cdn;
    c.TambloFlag = k.tamblo;
    c.TAMBLO_UP_DOMAIN = k.tambloHost;
    c.AppStore64Bit = k.store64;
    ScopedBuildConfig scoped(c);
    // Has to follow the new config, or the 64-bit answer of the previous case would choose the
    // folder.
    MyUpdate::forgetAppStore64Bit();
    EXPECT_EQ(MyUpdate::updateAddress(), k.address) << k.cdn << " tamblo " << k.tamblo << " 64 " << k.store64;
  }
}

TEST_F(HotUpdate, TheStore64BitBuildIsAskedOfTheIosStoreBuildOnly) {
  using platform::TargetPlatform;
  struct Case {
    bool configured;
    TargetPlatform platform;
    bool storePackage;
    std::optional<nlohmann::json> answer;  // none: the call fails
    bool is64;
  };
  // Only the JSON string "1" means yes; the number 1, "0" and a failed call all mean no. An iPhone
  // build from outside the store and an Android build stay at no even though the handler would
  // answer "1". The configured flag is enough by itself, as the last row shows.
  const Case cases[] = {
      {false, TargetPlatform::IPhone, true, nlohmann::json("1"), true},
      {false, TargetPlatform::IPad, true, nlohmann::json("1"), true},
      {false, TargetPlatform::IPhone, true, nlohmann::json("0"), false},
      {false, TargetPlatform::IPhone, true, nlohmann::json(1), false},
      {false, TargetPlatform::IPhone, true, std::nullopt, false},
      {false, TargetPlatform::IPhone, false, nlohmann::json("1"), false},
      {false, TargetPlatform::Android, true, nlohmann::json("1"), false},
      {true, TargetPlatform::Windows, false, std::nullopt, true},
  };
  platform::Device device;
  platform::PhoneBridge phone;
  DeviceBridge bridge(device, phone);
  const bool hadBridge = static_cast<bool>(DeviceBridgeM);
  // The bridge made here is local, so the one installed before is remembered and put back at the
  // end. The loop uses only EXPECT, because an ASSERT would return early and leave the global
  // pointing at a dead object.
  DeviceBridge* previous = DeviceBridgeM.tryGet();
  DeviceBridgeM.install(&bridge);
  for (const Case& k : cases) {
    BuildConfig c = config();
    c.AppStore64Bit = k.configured;
    c.AppStorePackge = k.storePackage;
    ScopedBuildConfig scoped(c);
    bridge.setPlatform(k.platform);
    int asked = 0;
    // The handler holds references to `asked` and `k`, which live for one pass of the loop, so it
    // is set again in each pass before the question is asked.
    phone.setHandler(DeviceBridge::kIosDeviceClass, "Is64Bit", [&](const nlohmann::json&) {
      ++asked;
      return k.answer ? platform::BridgeResult{true, *k.answer} : platform::BridgeResult{};
    });
    MyUpdate::forgetAppStore64Bit();
    const std::string trace = k.answer ? k.answer->dump() : "(fails)";
    EXPECT_EQ(MyUpdate::appStore64Bit(), k.is64) << static_cast<int>(k.platform) << " " << trace;
    EXPECT_EQ(MyUpdate::appStore64Bit(), k.is64);  // decided once
    // Counted over both calls above: the second must answer from memory and not ask the device
    // again.
    EXPECT_LE(asked, 1);
    EXPECT_STREQ(MyUpdate::versionFile(), k.is64 ? "src64/upversion" : "src/upversion");
  }
  DeviceBridgeM.uninstall(&bridge);
  if (hadBridge) DeviceBridgeM.install(previous);
}

TEST_F(HotUpdate, TheStore64BitBuildUpdatesFromItsOwnTree) {
  BuildConfig c = config();
  c.AppStore64Bit = true;
  ScopedBuildConfig scoped(c);
  // The answer is kept once decided, so it is dropped after the config has changed and before the
  // first use.
  MyUpdate::forgetAppStore64Bit();
  const std::string shippedScript = "shipped", changed = "changed";
  // The shipped table names the 32-bit key; its 64-bit twin counts as shipped too.
  shipped.write("fileMD5.json", digestRecordsText({{"src/app/main.dat", platform::md5Hex(shippedScript)}}));
  // The list names two files, but src64/app/main.dat has the digest shipped under
  // src/app/main.dat, so only res/c.png is fetched.
  serveList({{"totalSize", shippedScript.size() + changed.size()},
             {"fileLst", {record("src64/app", "main.dat", shippedScript), record("res", "c.png", changed)}}},
            "1.230", "/cliup64/");
  serve("res/c.png", HttpRoute().withBody(changed), "/cliup64/");

  MyUpdate u(deps());
  ASSERT_NO_FATAL_FAILURE(run(u));
  ASSERT_EQ(u.state(), MyUpdate::State::Done) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(fetched(), (std::vector<std::string>{"/cliup64/1.230/res/c.png"}));
  EXPECT_EQ(fs::readFile(fs::joinPath(fs::updateRoot(), "src64/upversion")), "UpVersion=1.23");
  EXPECT_FALSE(fs::isFile(fs::joinPath(fs::updateRoot(), "src/upversion")));
  EXPECT_EQ(MyUpdate::readUpVersion(), Version::fromThousandths(1230));
  // Keys under src/ gain a src64/ twin with the same digest and keep their own entry; res/ is
  // shared and gets none. Two records become three.
  EXPECT_EQ(MyUpdate::withStore64Keys({{"src/app/a", "1"}, {"res/b", "2"}}),
            (DigestMap{{"src/app/a", "1"}, {"src64/app/a", "1"}, {"res/b", "2"}}));
}

TEST_F(HotUpdate, ASwitchStoppedAtAnyStepLeavesOneWholeVersion) {
  const std::string cOld = "old c", c = "new c", x = "new x";
  for (SwitchStep step : {SwitchStep::RecordsWritten, SwitchStep::VersionWritten, SwitchStep::PointerRenamed,
                          SwitchStep::OldRemoved}) {
    SCOPED_TRACE(static_cast<int>(step));
    // Clears what the previous pass installed, so that each step starts from the same 1.1.
    MyUpdate().clrUpRes();
    install({{"res/c.png", cOld}}, "1.1");
    serveList({{"totalSize", 10}, {"fileLst", {record("res", "c.png", c), record("src", "x.dat", x)}}});
    serve("res/c.png", HttpRoute().withBody(c));
    serve("src/x.dat", HttpRoute().withBody(x));
    MyUpdate::Deps d = deps();
    // Returning true ends the switch right after that step, which stands for the app dying there.
    d.stopSwitchAfter = [step](SwitchStep s) { return s == step; };
    MyUpdate u(d);
    ASSERT_NO_FATAL_FAILURE(run(u));

    // The services start again.
    fs::forgetUpdateRoot();
    // Version 1 is below both 1.1 and 1.23, so whichever update is in force is kept.
    wipeStaleUpdate(Version::whole(1));
    // Renaming the pointer is the moment of the change. Before it the old folder still rules, even
    // with the new records and version written; after it the new one does, whether or not the old
    // folder is gone.
    const bool switched = step == SwitchStep::PointerRenamed || step == SwitchStep::OldRemoved;
    EXPECT_EQ(MyUpdate::readUpVersion(), Version::fromThousandths(switched ? 1230 : 1100));
    EXPECT_EQ(fs::readResource("res/c.png"), switched ? c : cOld);
    EXPECT_EQ(fs::resourceExists("src/x.dat"), switched);
    EXPECT_EQ(MyUpdate::getHaveUpFileLst().at("res/c.png"), platform::md5Hex(switched ? c : cOld));
    // Only the update in force is left.
    std::size_t folders = 0;
    for (const auto& entry : stdfs::directory_iterator(fs::joinPath(fs::writableDir(), "update")))
      folders += entry.is_directory();
    EXPECT_EQ(folders, 1u);
  }
}

TEST_F(HotUpdate, TheUpdatedRowAndTextShowFromTheNextFrame) {
  const std::string textKey = "技能CD中";
  const std::string oldText = getLangTxt(textKey);
  const double oldHp = props::heroprop().getProp(1)->HP;
  auto hero = nlohmann::json::parse(*fs::readResource("res/props/heroprop.json"));
  std::size_t hpCol = 0;
  // Rows are plain arrays, so the cell for HP is found through its position in the column list.
  for (std::size_t i = 0; i < hero["columns"].size(); ++i)
    if (hero["columns"][i]["name"] == "HP") hpCol = i;
  hero["rows"][0][hpCol] = oldHp + 1000;
  auto lang = nlohmann::json::parse(*fs::readResource("res/lang/core.json"));
  // Both languages get the new text, so the check holds whichever of them is in force.
  lang[textKey]["cn"] = "新的文字";
  lang[textKey]["en"] = "新的文字";
  const std::string heroText = hero.dump(), langText = lang.dump();
  serveList({{"totalSize", heroText.size() + langText.size()},
             {"fileLst", {record("res/props", "heroprop.json", heroText), record("res/lang", "core.json", langText)}}});
  serve("res/props/heroprop.json", HttpRoute().withBody(heroText));
  serve("res/lang/core.json", HttpRoute().withBody(langText));

  MyUpdate u(deps());
  ASSERT_NO_FATAL_FAILURE(run(u));
  ASSERT_EQ(u.state(), MyUpdate::State::Done) << (errors.empty() ? "" : errors[0]);
  // Until the next frame the old values show.
  const props::HeroRow* before = props::heroprop().getProp(1);
  EXPECT_EQ(before->HP, oldHp);
  EXPECT_EQ(getLangTxt(textKey), oldText);

  ASSERT_TRUE(applyStagedContent());  // the start of the next frame
  EXPECT_EQ(props::heroprop().getProp(1)->HP, oldHp + 1000);
  EXPECT_EQ(getLangTxt(textKey), "新的文字");
  EXPECT_EQ(before->HP, oldHp);  // a row taken in the frame of the swap is still whole
  // The staged content is used up by the first call; with nothing left to apply, the second
  // returns false.
  EXPECT_FALSE(applyStagedContent());
}

}  // namespace
}  // namespace orv::app

namespace orv::app {
namespace {

// The development server serves its fixture folder's cliup tree as files;
// the update it holds must install whole.
TEST_F(HotUpdate, TheDevelopmentServersFixtureUpdateInstalls) {
  const std::string root = std::string(orv::test::devserverFixturesDir()) + "/cliup";
  std::error_code ec;
  // Each file becomes a route under its path relative to the cliup folder, with forward slashes on
  // every platform. A missing folder gives no routes, and the run then fails on its list. The run
  // asks for 1.230, so the fixture must hold that version.
  for (stdfs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file())
      server.route("/cliup/" + stdfs::relative(it->path(), root).generic_string(),
                   HttpRoute().withBody(*fs::readFile(it->path().string())));
  MyUpdate u(deps());
  ASSERT_NO_FATAL_FAILURE(run(u));
  ASSERT_EQ(u.state(), MyUpdate::State::Done) << (errors.empty() ? "" : errors[0]);
  // An update with nothing to fetch also ends as Done, so this makes sure that files really came
  // over the connection.
  EXPECT_FALSE(fetched().empty());
  EXPECT_TRUE(applyStagedContent());
}

}  // namespace
}  // namespace orv::app
