#pragma once
// The Android expansion-file check of the login screen. With
// NeedCkGooglePlayObbFlag set, an Android login waits until the phone has
// downloaded and unpacked the expansion file of the installed version; the
// phone's side reports back through the global callbacks below, which act
// only on Android. The code last unpacked is kept in "HaveLoadOddVersion".
#include <cstdint>
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace orv::platform {
class PhoneBridge;
}

namespace orv::app {

class UpdateDownload;

inline constexpr const char* kObbRecordFile = "HaveLoadOddVersion";

// True when the login must wait for the expansion file; then the unpack has
// been asked for and a hidden waiting bar stands on the login screen.
bool CkGooglePlayObbFlag();
// Overwrites the record with the code; nothing without a code.
void saveHaveLoadOddVersion(std::optional<int64_t> versionCode);
// The waiting bar while the login waits, else null.
UpdateDownload* obbLoading();

// The phone side's reports; each takes the one value it sends (a whole
// number, or its text).
void onDownloadObbFileFailed(const nlohmann::json& code);
void onUnZipObbFileOk(const nlohmann::json& versionCode);
void onUnZipObbFileNotFound(const nlohmann::json& code);
void onUnZipObbFileFailed(const nlohmann::json& code);

// Puts the four reports on the phone bridge under their own names; each is
// handed the first value the phone sends.
void defineObbCallbacks(platform::PhoneBridge& phone);

}  // namespace orv::app
