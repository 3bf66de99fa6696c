#pragma once
// The downloaded resource update in the writable directory. Start-up wipes it
// when the shipped package is newer than the last update.
#include <optional>
#include <string>

namespace orv::app {

class MyUpdate {
 public:
  // The folders and list files a downloaded update consists of.
  static constexpr const char* kFolders[] = {"src", "src64", "res", "app"};
  static constexpr const char* kListFiles[] = {"upFileLst", "haveUpFileLst"};
  static constexpr const char* kVersionFile = "src/upversion";

  // The version of the last downloaded update ("UpVersion=<n>"); nothing when
  // no update was ever downloaded or the record is unreadable (logged).
  static std::optional<int> readUpVersion();
  // Deletes every downloaded update file from the writable directory.
  void clrUpRes();
};

// The start-up rule: wipe the downloaded update when baseVersion is newer.
// Returns whether it wiped.
bool wipeStaleUpdate(int baseVersion);

}  // namespace orv::app
