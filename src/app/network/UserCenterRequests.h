#pragma once
// The records the login road exchanges with the user centre, path by path:
// request bodies as the centre reads them, and replies read field by field
// through the checked readers. A reply field that cannot be read is logged
// (by key, never by value) and reads as absent; records that cannot be used
// are skipped.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ZoneM.h"
#include "app/common/Version.h"

namespace orv::app {

namespace uc_path {
inline constexpr const char* GetAllZone = "/getallzone";
inline constexpr const char* Login = "/login";
inline constexpr const char* GetPlayerLst = "/getplayerlst";
inline constexpr const char* SelZone = "/selzone";
inline constexpr const char* QuickReg = "/quickreg";
inline constexpr const char* RegUser = "/reguser";
inline constexpr const char* BindEmail = "/bindemail";
inline constexpr const char* ChgPw = "/chgpw";
inline constexpr const char* FindPw = "/findpw";
}  // namespace uc_path

// The fixed private-network address the login and password requests carry
// (the client never sends an address of its own).
inline constexpr const char* kUserCenterRequestIP = "10.0.0.1";
// The login may take longer than the other requests (the channel checks).
inline constexpr double kLoginTimeoutSeconds = 60;
// Replies are read up to these counts; the rest is logged and dropped.
inline constexpr size_t kMaxPlayerEntries = 1000;

// ---- requests ----

struct ZoneListRequest {
  // The first stored account's name, or the session's user id.
  nlohmann::json UserName = 0;
  Version BaseVersion;
  // Version 0 when no update is installed.
  Version UpVersion;
  std::string OSType;
  std::string ChannelID = "0";
  std::string PackgeName;
  nlohmann::json toJson() const;
};

struct PlayerListRequest {
  nlohmann::json UserID;
  nlohmann::json toJson() const { return {{"UserID", UserID}}; }
};

struct SelZoneRequest {
  nlohmann::json UserID;
  int64_t SelZoneID = 0;
  nlohmann::json toJson() const { return {{"UserID", UserID}, {"SelZoneID", SelZoneID}}; }
};

struct QuickRegRequest {
  std::string DeviceID;
  nlohmann::json toJson() const { return {{"DeviceID", DeviceID}}; }
};

struct RegUserRequest {
  std::string UserName;
  std::string Password;
  std::string DeviceID;
  nlohmann::json toJson() const { return {{"UserName", UserName}, {"Password", Password}, {"DeviceID", DeviceID}}; }
};

struct BindEmailRequest {
  std::string UserID;  // the quick-registration account name
  std::string Email;
  nlohmann::json toJson() const { return {{"UserID", UserID}, {"Email", Email}}; }
};

struct ChgPwRequest {
  std::string UserName;
  std::string OldPw;
  std::string NewPw;
  std::string DeviceID;
  nlohmann::json toJson() const {
    return {{"IP", kUserCenterRequestIP}, {"UserName", UserName}, {"OldPw", OldPw}, {"NewPw", NewPw},
            {"DeviceID", DeviceID}};
  }
};

struct FindPwRequest {
  std::string UserName;  // the account's e-mail address
  nlohmann::json toJson() const { return {{"UserName", UserName}}; }
};

// ---- replies ----

// The login notice of the zone list.
struct ServerNotice {
  int64_t NoticeType = 0;  // 0 none, 1 blocking, 2 information, 3 blocking and quitting
  std::string NoticeSubject;
  std::string NoticeContent;
};

// The closure notice that replaces the login.
struct WithdrawalNotice {
  std::string Subject;
  std::string Content;
  std::string Issuer;
};

struct ZoneListReply {
  ServerNotice notice;
  std::optional<WithdrawalNotice> withdrawal;
  // The usable zone records in the order the list shows them.
  std::vector<ZoneRecord> zones;
  // The same records as the centre sent them, for the zone table.
  nlohmann::json allZone = nlohmann::json::array();
  // Absent when missing or unreadable (logged): then there is no update.
  std::optional<Version> cliVersion;
  // Whole KiB of the update; absent when missing or unreadable (logged).
  std::optional<int64_t> packageSize;
  // Present when this client must be replaced from the store; whether it is
  // the text "0" (the wording for a changed game).
  bool hasMinVersion = false;
  bool minVersionIsTextZero = false;
  std::string updateUrl;
  bool inCheck = false;
};

// Reads what the login road uses of a zone-list reply.
ZoneListReply readZoneListReply(const nlohmann::json& reply);
// One zone record of the list; nothing (logged) without a whole ZoneID or a Port.
std::optional<ZoneRecord> readZoneRecord(const nlohmann::json& zone);

struct PlayerEntry {
  int64_t ZoneID = 0;
  std::string Nickname;
  std::string Lvl;  // as the row shows it
  int64_t MTime = 0;
};
// The account's players: a PlayerLst that is not a list counts as empty;
// entries without a whole ZoneID are skipped; an MTime given as text is read
// as a number, anything else as 0.
std::vector<PlayerEntry> readPlayerList(const nlohmann::json& reply);

}  // namespace orv::app
