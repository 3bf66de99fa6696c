#pragma once
// The resource update: fetches the file list of the version the user centre
// announces, works out what differs from what is installed, downloads those
// files into a staging folder, checks each against its size and MD5, checks
// the staged tables, switches the staged update in with one atomic rename and
// stages the reload of tables, texts and fonts for the next frame. An update
// carries data only; the client loads no code from it. Any failure leaves the
// installed version in force and nothing staged in use.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/common/UpdateFileList.h"
#include "app/common/UpdateStore.h"
#include "app/common/Version.h"
#include "base/ServiceRef.h"
#include "platform/HttpTypes.h"

namespace orv::platform {
class HttpClient;
}

namespace orv::app {

class MyUpdate {
 public:
  // The folders and list files a downloaded update consists of.
  static constexpr const char* kFolders[] = {"src", "src64", "res", "app"};
  static constexpr const char* kListFiles[] = {"upFileLst", "haveUpFileLst"};
  static constexpr const char* kVersionFile = "src/upversion";
  static constexpr const char* kVersionFile64 = "src64/upversion";
  // The shipped digest table: the package's own files and their MD5s, in the
  // records form. Never downloaded.
  static constexpr const char* kShippedDigestFile = "res/config/fileMD5.json";
  static constexpr double kTimeoutSeconds = 120;

  using ErrCB = std::function<void(const std::string& text)>;
  using PercentCB = std::function<void(uint64_t total, uint64_t done)>;
  // The size prompt's text ("1.500 MB") once the list is known.
  using ListCB = std::function<void(const std::string& sizeText)>;

  struct Deps {
    platform::HttpClient* http = nullptr;  // HttpM's client when null
    // The shipped digest table's file; resource root + kShippedDigestFile when empty.
    std::string shippedDigestPath;
    // Tests: answers true to stop the switch after a step, as a crash would.
    std::function<bool(SwitchStep)> stopSwitchAfter;
  };

  MyUpdate();
  explicit MyUpdate(Deps deps);
  // Cancels the running request; no callback runs afterwards.
  ~MyUpdate();
  MyUpdate(const MyUpdate&) = delete;
  MyUpdate& operator=(const MyUpdate&) = delete;

  // The version of the update in force ("UpVersion=1.23"); nothing when none
  // was ever downloaded or the record is unreadable (logged).
  static std::optional<Version> readUpVersion();
  // The version file's line for a version ("UpVersion=1.23").
  static std::string upVersionLine(Version v) { return "UpVersion=" + v.plain(); }
  // The update address: CDN_Up_DOMAIN + ":8080/cliup/" when set, else in the
  // Tamblo edition TAMBLO_UP_DOMAIN + ":8080/cliup/", else
  // USER_CENTER_DOMAIN + "/cliup/"; "/cliup64/" in the 64-bit store build.
  // A host that is not https is logged and the next one serves.
  static std::string updateAddress();

  // The 64-bit store build: the configuration's AppStore64Bit, or on iPhone
  // and iPad in the store edition the phone's Is64Bit answering "1". Decided
  // on first use and kept for the process.
  static bool appStore64Bit();
  // Tests: the next appStore64Bit() decides again.
  static void forgetAppStore64Bit();
  // The version file of this build (src64 in the 64-bit store build).
  static const char* versionFile() { return appStore64Bit() ? kVersionFile64 : kVersionFile; }
  // The 64-bit store build's view of the shipped digests: each key holding
  // "src/app" is also entered with "src64/app" in its place.
  static DigestMap withStore64Keys(DigestMap shipped);

  // Deletes every downloaded update (all update folders, the pointer, and the
  // files of the layout before folders).
  void clrUpRes();

  // Fetches the list of `version`; `onList` gets the size text, and update()
  // may follow. Failures go to `errCB` with the text to show.
  void getFileLst(Version version, ErrCB errCB, PercentCB percentCB, ListCB onList);
  // Downloads the differing files, then switches them in. Ignored (logged)
  // unless a list is ready and nothing is downloading.
  void update();

  // The installed update's records: "haveUpFileLst" completed with the keys
  // of "upFileLst" it lacks. A file that does not parse counts as empty.
  static DigestMap getHaveUpFileLst();

  enum class State { Idle, FetchingList, ListReady, Downloading, Done, Failed };
  State state() const { return state_; }
  const std::optional<UpdateFileList>& fileList() const { return upFileLst_; }
  uint64_t totalSize() const { return totalSize_; }
  uint64_t curSize() const { return curSize_; }

 private:
  void doErr(const std::string& text);
  void onFileLstRsp(const platform::HttpResult& r);
  void getNextResFile();
  void onFileDataRsp(const UpdateFileRecord& rec, const platform::HttpResult& r);
  void onUpSuccess();
  platform::HttpClient* http() const;
  DigestMap shippedDigests() const;
  // Calls `fn` only while this object lives.
  template <class Fn>
  auto guarded(Fn fn) {
    return [alive = std::weak_ptr<char>(alive_), fn = std::move(fn)](auto&&... args) {
      if (alive.lock()) fn(std::forward<decltype(args)>(args)...);
    };
  }

  Deps deps_;
  State state_ = State::Idle;
  Version version_;
  std::string versionStr_;
  ErrCB errCB_;
  PercentCB percentCB_;
  std::optional<UpdateFileList> upFileLst_;
  uint64_t totalSize_ = 0;
  uint64_t curSize_ = 0;
  std::size_t upFileIdx_ = 0;
  platform::HttpHandle request_ = platform::kNoHttpRequest;
  std::optional<UpdateStaging> staging_;
  DigestMap records_;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

// The client's one update, beside HttpM, so a second login screen finds a
// download still running.
inline ServiceRef<MyUpdate> UpdateM{"UpdateM"};

// The start-up rule: wipe the downloaded update when baseVersion is newer.
// Also removes update folders a crash left unused. Returns whether it wiped.
bool wipeStaleUpdate(Version baseVersion);

}  // namespace orv::app
