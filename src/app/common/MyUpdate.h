#pragma once
// The downloaded resource update in the writable directory. Start-up wipes it
// when the shipped package is newer than the last update.
#include <optional>
#include <string>

#include "app/common/Version.h"

namespace orv::app {

class MyUpdate {
 public:
  // The folders and list files a downloaded update consists of.
  static constexpr const char* kFolders[] = {"src", "src64", "res", "app"};
  static constexpr const char* kListFiles[] = {"upFileLst", "haveUpFileLst"};
  static constexpr const char* kVersionFile = "src/upversion";

  // The version of the last downloaded update ("UpVersion=1.23"); nothing
  // when no update was ever downloaded or the record is unreadable (logged).
  static std::optional<Version> readUpVersion();
  // The version file's line for a version ("UpVersion=1.23").
  static std::string upVersionLine(Version v) { return "UpVersion=" + v.plain(); }
  // Deletes every downloaded update file from the writable directory.
  void clrUpRes();
};

// The start-up rule: wipe the downloaded update when baseVersion is newer.
// Returns whether it wiped.
bool wipeStaleUpdate(Version baseVersion);

}  // namespace orv::app
