#pragma once
// Build-level settings: language, fonts and font sizes, the server's time
// zone, the user-centre address and the distribution flags. They are read
// once from "res/config/build.json"; every value missing there keeps the
// default below.
#include <string>

#include "app/common/Version.h"

namespace orv::app {

struct BuildConfig {
  // "en" or "cn". Unset means Chinese, and so does any value but "en" (it is
  // stored as "cn", so every reader sees one of the two).
  std::string ORVANE_LANGUAGE = "cn";
  int FONT_SIZE_1 = 20;
  int FONT_SIZE_2 = 25;
  int FONT_SIZE_3 = 30;
  int QzServTimeZone = -4;  // hours east of UTC
  bool NeedCkGooglePlayObbFlag = false;
  std::string FONT_NAME = "res/common/fonts/Tensentype JiaLiZhongYuanJ.ttf";
  std::string FONT_NUMBER = "res/common/fonts/szbd.fnt";
  std::string FONT_WHITE_NUMBER = "res/common/fonts/white_outline_number.fnt";
  // HTTPS base address with an explicit port and no trailing slash.
  std::string USER_CENTER_DOMAIN = "https://uc.orvane.example:8443";
  // The update service's own host (https, no port: ":8080/cliup/" follows);
  // empty: the user centre serves updates. An http value is refused.
  std::string CDN_Up_DOMAIN;
  // The Tamblo edition's update host (https, no port: ":8080/cliup/"
  // follows); used when CDN_Up_DOMAIN is empty. An http value is refused.
  std::string TAMBLO_UP_DOMAIN = "https://up.tamblo.example";
  // 2: the update-finished notice says the game is updated and the login
  // goes on; any other value names the restart in its text.
  int HaveOverUpdateBug = 2;
  // Version of the shipped package, compared with the last downloaded update.
  Version BaseVersion = Version::whole(1);
  // PEM bundle of the certificate authorities HTTPS peers are checked
  // against; empty: the system's store.
  std::string HTTP_CA_FILE;
  // HTTP_CA_FILE was made on this machine for a development server: it is
  // trusted for loopback addresses only.
  bool HTTP_CA_FILE_LOOPBACK_ONLY = false;
  // The password the account box puts in the password box while the player
  // types an account. Empty unless this machine's local settings give one;
  // the build file cannot set it.
  std::string DefaultPassword;
  // The user agreement's web page (https only).
  std::string UserAgreementUrl = "https://www.orvane.example/agreement.html";
  // A store build (the store hides some modules; its review hides them all).
  bool AppStorePackge = false;
  // The 64-bit store build (its update lives under "/cliup64/" and
  // "src64"). When false, an iPhone or iPad store build asks the phone.
  bool AppStore64Bit = false;
  // The Tamblo publisher's editions, and builds made for the Pelk SDK: the
  // channel layer picks its plug-in by them.
  bool TambloFlag = false;
  bool UseQSDK = false;
  // Recharge amounts shown in dollars instead of yuan. For display only: no
  // payment reads it.
  bool PayDollarFlag = false;

  bool isEnglish() const { return ORVANE_LANGUAGE == "en"; }
};

inline constexpr const char* kBuildConfigFile = "res/config/build.json";

// The configuration in force (loaded from kBuildConfigFile on first use).
const BuildConfig& config();

// A channel whose SDK draws its own texts asks for another UI font.
void setUiFont(const std::string& font);

// Parses a configuration text over the defaults. Unknown keys and values of the
// wrong type are logged and ignored; a text that does not parse gives the defaults.
BuildConfig parseBuildConfig(const std::string& text, const std::string& sourceName);

// Run-time settings of a development road, given as environment values
// (absent when unset): ORVANE_USER_CENTER replaces USER_CENTER_DOMAIN (an
// https address), ORVANE_CA_FILE replaces HTTP_CA_FILE, for a loopback user
// centre only. What is refused is logged and changes nothing.
inline constexpr const char* kUserCenterVariable = "ORVANE_USER_CENTER";
inline constexpr const char* kCaFileVariable = "ORVANE_CA_FILE";
void applyRunTimeSettings(BuildConfig& config, const char* userCenter, const char* caFile);

// Replaces the configuration in force for the lifetime of the object (tests,
// and the language switch of a channel plug-in).
class ScopedBuildConfig {
 public:
  explicit ScopedBuildConfig(BuildConfig c);
  ~ScopedBuildConfig();
  ScopedBuildConfig(const ScopedBuildConfig&) = delete;
  ScopedBuildConfig& operator=(const ScopedBuildConfig&) = delete;

 private:
  BuildConfig previous_;
};

}  // namespace orv::app
