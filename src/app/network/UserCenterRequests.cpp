/*
 * Turns the user centre's zone-list and player-list replies into typed records, and writes the
 * zone-list request. Each list is walked entry by entry: an entry without its key fields is logged
 * and skipped while the rest is still read, and optional fields fall back to a default or stay
 * absent. Numbers that may arrive as text share one tolerant reader, while the keys must be real
 * whole numbers.
 */
#include "app/network/UserCenterRequests.h"

#include <charconv>
#include <cmath>

#include "app/common/LangM.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

constexpr const char* kZoneListWhere = "zone list reply";

std::string text(const nlohmann::json& obj, const char* key, const char* where) {
  return platform::readString(obj, key, where).valueOr("");
}

// A whole number given as a number or as a text of one ("1", " 12 "); the
// fraction of a number is dropped toward zero.
std::optional<int64_t> numberOrText(const nlohmann::json& v) {
  if (auto n = platform::numberValue(v)) {
    // The bound lies just inside the int64_t range (about 9.22e18), because casting a double
    // beyond that range is undefined. Truncation goes toward zero: 3.9 gives 3 and -3.9 gives -3.
    if (*n < -9.0e18 || *n > 9.0e18) return std::nullopt;
    return static_cast<int64_t>(std::trunc(*n));
  }
  if (!v.is_string()) return std::nullopt;
  std::string_view s = v.get_ref<const std::string&>();
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  double d = 0;
  // The parse must use up the whole trimmed text, so "12" and "1e3" are read but "12abc" is
  // refused. from_chars also accepts "inf" and "nan", which the isfinite test turns away. Going
  // through a double means whole numbers above 2^53 may be rounded.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d) || d < -9.0e18 ||
      d > 9.0e18)
    return std::nullopt;
  return static_cast<int64_t>(std::trunc(d));
}

}  // namespace

nlohmann::json ZoneListRequest::toJson() const {
  return {{"UserName", UserName},       {"BaseVersion", BaseVersion.toJson()}, {"UpVersion", UpVersion.toJson()},
          {"OSType", OSType},           {"ChannelID", ChannelID},               {"PackgeName", PackgeName}};
}

// ZoneID is read first so that the log line for a bad Port can name the zone. Only these two
// fields decide whether the record is kept; missing texts become empty.
std::optional<ZoneRecord> readZoneRecord(const nlohmann::json& z) {
  auto id = platform::readInt(z, "ZoneID", INT32_MIN, INT32_MAX, kZoneListWhere);
  if (!id.present()) {
    logError("zone list: a zone without a whole ZoneID is skipped");
    return std::nullopt;
  }
  auto port = platform::readInt(z, "Port", 1, 65535, kZoneListWhere);
  if (!port.present()) {
    logError("zone list: zone %lld has no usable Port and is skipped", static_cast<long long>(*id.value));
    return std::nullopt;
  }
  ZoneRecord r;
  r.ZoneID = *id.value;
  r.ZoneName = text(z, "ZoneName", kZoneListWhere);
  // Kept optional, so a zone without a state stays distinct from one whose state is 0.
  r.ZoneState = platform::readInt(z, "ZoneState", INT32_MIN, INT32_MAX, kZoneListWhere).value;
  r.IsNew = platform::readInt(z, "IsNew", INT32_MIN, INT32_MAX, kZoneListWhere).value;
  r.IP = text(z, "IP", kZoneListWhere);
  r.Domain = text(z, "Domain", kZoneListWhere);
  r.Port = static_cast<int>(*port.value);
  return r;
}

ZoneListReply readZoneListReply(const nlohmann::json& reply) {
  ZoneListReply out;
  out.notice.NoticeType = platform::readInt(reply, "NoticeType", INT32_MIN, INT32_MAX, kZoneListWhere).valueOr(0);
  out.notice.NoticeSubject = text(reply, "NoticeSubject", kZoneListWhere);
  out.notice.NoticeContent = text(reply, "NoticeContent", kZoneListWhere);
  if (auto it = reply.find("Notice"); it != reply.end()) {
    if (it->is_object()) {
      // Any record counts as a closure notice, even an empty one, which gives three empty texts.
      out.withdrawal = WithdrawalNotice{text(*it, "Subject", "zone list Notice"), text(*it, "Content", "zone list Notice"),
                                        text(*it, "Issuer", "zone list Notice")};
    } else {
      logError("zone list: Notice is not a record and is ignored");
    }
  }
  if (auto it = reply.find("AllZone"); it != reply.end()) {
    if (!it->is_array()) {
      logError("zone list: AllZone is not a list; no zone is offered");
    } else {
      if (it->size() > Zone::kMaxZones) logError("zone list: %zu zones; the first %zu are kept", it->size(), Zone::kMaxZones);
      // The cap counts kept zones, not entries read: skipped records use up no place, so later
      // usable ones can still fill the list.
      for (size_t i = 0; i < it->size() && out.zones.size() < Zone::kMaxZones; ++i) {
        if (auto z = readZoneRecord((*it)[i])) {
          out.zones.push_back(std::move(*z));
          // Pushed together with the typed record, so the same index in `zones` and `allZone`
          // means the same zone.
          out.allZone.push_back((*it)[i]);
        }
      }
    }
  }
  if (auto it = reply.find("CliVersion"); it != reply.end()) {
    out.cliVersion = Version::fromJson(*it, "zone list CliVersion");
  }
  if (auto it = reply.find("UpdatePackSize"); it != reply.end()) {
    auto bytes = numberOrText(*it);
    // The division drops the remainder: 2047 bytes give 1, and 500 bytes give a size of 0 that is
    // still present.
    if (!bytes || *bytes < 0) logError("zone list: UpdatePackSize is not a number of bytes; no update");
    else out.packageSize = *bytes / 1024;
  }
  if (auto it = reply.find("MinVersion"); it != reply.end()) {
    // Presence of the key alone sets this, whatever its value; the number 0 does not count as the
    // text "0".
    out.hasMinVersion = true;
    out.minVersionIsTextZero = it->is_string() && it->get_ref<const std::string&>() == "0";
  }
  out.updateUrl = text(reply, "UpdateUrl", kZoneListWhere);
  // An unreadable flag is an empty optional, which never equals 1, so it reads as false; both 1
  // and "1" read as true.
  if (auto it = reply.find("InCheckFlag"); it != reply.end()) out.inCheck = numberOrText(*it) == 1;
  return out;
}

std::vector<PlayerEntry> readPlayerList(const nlohmann::json& reply) {
  std::vector<PlayerEntry> out;
  auto it = reply.find("PlayerLst");
  // A missing or null list is an ordinary empty account and is not logged, unlike a value of the
  // wrong type.
  if (it == reply.end() || it->is_null()) return out;
  if (!it->is_array()) {
    logError("player list: PlayerLst is not a list and counts as empty");
    return out;
  }
  if (it->size() > kMaxPlayerEntries)
    logError("player list: %zu entries; the first %zu are read", it->size(), kMaxPlayerEntries);
  // Here the cap counts entries by position, so skipped ones use up places, unlike in the zone
  // list.
  for (size_t i = 0; i < it->size() && i < kMaxPlayerEntries; ++i) {
    const auto& e = (*it)[i];
    auto zone = platform::readInt(e, "ZoneID", INT32_MIN, INT32_MAX, "player list entry");
    if (!zone.present()) {
      logError("player list: an entry without a whole ZoneID is skipped");
      continue;
    }
    PlayerEntry p;
    p.ZoneID = *zone.value;
    p.Nickname = text(e, "Nickname", "player list entry");
    if (auto lv = e.find("Lvl"); lv != e.end()) {
      // A whole number such as 12 becomes "12" and a text is taken unchanged; anything else leaves
      // the level empty.
      if (auto n = platform::intValue(*lv)) p.Lvl = std::to_string(*n);
      else if (lv->is_string()) p.Lvl = lv->get<std::string>();
    }
    if (auto mt = e.find("MTime"); mt != e.end()) p.MTime = numberOrText(*mt).value_or(0);
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace orv::app
