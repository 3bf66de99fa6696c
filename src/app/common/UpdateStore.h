#pragma once
// Where downloaded updates live in the writable directory, and the switch
// from one to the next. Each update is a whole folder of
// "<writable>/update" (its files under src/, src64/, res/, app/, its records
// "haveUpFileLst" and its version file src/upversion); the pointer
// "<writable>/update/active" names the one in force. A new update is staged in
// a folder of its own, and switching is one atomic rename of the pointer: a
// crash at any step leaves either the old update or the new one in force,
// never a mix. Without a pointer the writable directory itself is the update
// root (no update, or one of the layout before folders).
#include <functional>
#include <optional>
#include <string>

#include "app/common/UpdateFileList.h"
#include "app/common/Version.h"

namespace orv::app {

// The steps of a switch, in order; tests stop a switch after any of them to
// stand for a crash there.
enum class SwitchStep { RecordsWritten, VersionWritten, PointerRenamed, OldRemoved };

class UpdateStaging {
 public:
  // A fresh staging folder holding hard links (copies where links fail) to
  // every recorded file of the update in force, so files the new update
  // leaves alone carry over. Nothing when the folder cannot be made (logged).
  static std::optional<UpdateStaging> begin(const DigestMap& installed);

  const std::string& root() const { return root_; }
  const std::string& name() const { return name_; }
  std::string pathOf(const std::string& key) const;
  // Removes the staging folder (a refused or failed update).
  void discard();

  enum class SwitchResult { Done, WriteFailed, Stopped };
  // Writes the records and the version file into the staging folder, then
  // points the lookup at it and removes the update it replaces. `stopAfter`
  // (tests) answers true to abandon the switch after a step, as a crash would.
  SwitchResult switchIn(const DigestMap& records, Version version,
                        const std::function<bool(SwitchStep)>& stopAfter = {});

 private:
  std::string root_;
  std::string name_;
};

// The folder of all update folders.
std::string updatesDir();
// Removes every folder of updatesDir() that the pointer does not name: a
// staging folder left by a crash, or an old update whose removal was cut off.
void tidyUpdateFolders();

}  // namespace orv::app
