#include "DevServer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/FileSystem.h"
#include "platform/JsonParser.h"
#include "platform/SecureRandom.h"
#include "world/FixtureTexts.h"
#include "world/PasswordHash.h"

namespace orv::devserver {
namespace {

// Error codes of the shipped table the answers use.
constexpr int kInvalidZone = 3;
constexpr int kSystemMaintain = 13;
// The zone state the list shows for a zone under maintenance.
constexpr int64_t kZoneMaintenance = 3;
constexpr int kInvalidUser = 7;
constexpr int kNoSuchUser = 15;
constexpr int kTakenName = 17;
constexpr int kUnmatched = 19;
constexpr int kInvalidParam = 53;
constexpr size_t kMaxFixtureBytes = 4u << 20;
// Far deeper than any fixture needs; the bound keeps a runaway file from
// exhausting the stack of the copies and dumps that serve it.
constexpr size_t kMaxFixtureDepth = 64;

nlohmann::json fail(int code) { return {{"ErrCode", code}}; }

std::optional<nlohmann::json> readJson(const std::string& dir, const char* name, std::string_view language,
                                       std::string& error) {
  auto text = fs::readFile(fs::joinPath(dir, name));
  if (!text) {
    error = std::string(name) + " cannot be read";
    return std::nullopt;
  }
  if (text->size() > kMaxFixtureBytes) {
    error = std::string(name) + " is too large";
    return std::nullopt;
  }
  JsonParseResult parsed = parseJsonText(*text, kMaxFixtureDepth);
  if (parsed.fault == JsonParseFault::TooDeep) {
    error = std::string(name) + " is nested deeper than " + std::to_string(kMaxFixtureDepth) + " levels";
    return std::nullopt;
  }
  if (!parsed.value || !parsed.value->is_object()) {
    error = std::string(name) + " is not a JSON record";
    return std::nullopt;
  }
  if (!pickWorldLanguage(*parsed.value, language, error)) {
    error = std::string(name) + ": " + error;
    return std::nullopt;
  }
  return std::move(parsed.value);
}

std::string text(const nlohmann::json& r, const char* key) {
  auto it = r.find(key);
  return it != r.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<int64_t> wholeValue(const nlohmann::json& v) {
  // Unsigned first: nlohmann counts an unsigned number as an integer too.
  if (v.is_number_unsigned())
    return v.get<uint64_t>() <= INT64_MAX ? std::optional<int64_t>(static_cast<int64_t>(v.get<uint64_t>()))
                                          : std::nullopt;
  if (v.is_number_integer()) return v.get<int64_t>();
  return std::nullopt;
}

std::optional<int64_t> whole(const nlohmann::json& r, const char* key) {
  auto it = r.find(key);
  return it == r.end() ? std::nullopt : wholeValue(*it);
}

std::string freshSecret() { return platform::secureRandomHex(16).value_or(""); }

// Ids are derived by arithmetic on ids a fixture may bring to the edge of the
// 64-bit range; every step is checked.
std::optional<int64_t> plus(int64_t a, int64_t b) {
  int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out)) return std::nullopt;
  return out;
}

// The player a user gets in a zone it has not played yet.
std::optional<int64_t> zonePlayerID(int64_t userID, int64_t zoneID) {
  int64_t scaled = 0;
  if (__builtin_mul_overflow(userID, int64_t{100}, &scaled)) return std::nullopt;
  return plus(scaled, zoneID);
}

// The next fresh user id; none once the range is spent.
std::optional<int64_t> takeUserID(int64_t& next) {
  if (next == INT64_MAX) return std::nullopt;
  return next++;
}

// The zone list's version fields: a record, and an ErrCode in it (which
// decides the reply's outcome) a whole number the client can read.
bool readVersions(const nlohmann::json& zones, nlohmann::json& versions, std::string& error) {
  auto v = zones.find("versions");
  if (v == zones.end()) return true;
  if (!v->is_object()) {
    error = "zones.json: versions is not a record";
    return false;
  }
  if (v->contains("ErrCode")) {
    auto code = whole(*v, "ErrCode");
    if (!code || *code < INT32_MIN || *code > INT32_MAX) {
      error = "zones.json: versions.ErrCode is not a whole number";
      return false;
    }
  }
  versions = *v;
  return true;
}

// Every zone's fresh player id of this account can be made.
bool userIDFits(const Account& a, const nlohmann::json& zones, std::string& error) {
  bool fits = a.UserID < INT64_MAX;
  for (const auto& z : zones) fits = fits && zonePlayerID(a.UserID, *whole(z, "ZoneID"));
  if (!fits)
    error = "accounts.json: account \"" + a.UserName + "\": UserID " + std::to_string(a.UserID) +
            " leaves no room for the player ids of its zones";
  return fits;
}

// An account as the state keeps it: no password in clear.
nlohmann::json accountRecord(const Account& a) {
  nlohmann::json ids = nlohmann::json::object();
  for (const auto& [zone, player] : a.PlayerIDs) ids[std::to_string(zone)] = player;
  return {{"UserID", a.UserID},         {"UserName", a.UserName}, {"Email", a.Email},
          {"PasswordHash", a.PasswordHash}, {"PlayerIDs", ids},   {"Players", a.Players},
          {"ChannelKey", a.ChannelKey}};
}

std::optional<Account> accountFromRecord(const nlohmann::json& r) {
  Account a;
  auto id = whole(r, "UserID");
  a.UserName = text(r, "UserName");
  if (!id || *id < 1 || a.UserName.empty()) return std::nullopt;
  a.UserID = *id;
  a.Email = text(r, "Email");
  a.PasswordHash = text(r, "PasswordHash");
  a.ChannelKey = text(r, "ChannelKey");
  if (auto p = r.find("Players"); p != r.end() && p->is_array()) a.Players = *p;
  if (auto m = r.find("PlayerIDs"); m != r.end() && m->is_object())
    for (auto& [zone, player] : m->items()) {
      char* end = nullptr;
      const long long z = std::strtoll(zone.c_str(), &end, 10);
      auto playerID = wholeValue(player);
      if (end != zone.c_str() && *end == '\0' && playerID) a.PlayerIDs[z] = *playerID;
    }
  return a;
}

}  // namespace

std::optional<Fixtures> loadFixtures(const std::string& dir, std::string& error, std::string_view language) {
  Fixtures f;
  auto zones = readJson(dir, "zones.json", language, error);
  auto accounts = zones ? readJson(dir, "accounts.json", language, error) : std::nullopt;
  // Without notices.json there is no notice.
  std::optional<nlohmann::json> notices;
  if (accounts)
    notices = fs::readFile(fs::joinPath(dir, "notices.json")) ? readJson(dir, "notices.json", language, error)
                                                              : nlohmann::json{{"NoticeType", 0}};
  if (!notices) return std::nullopt;
  if (!zones->contains("zones") || !(*zones)["zones"].is_array()) {
    error = "zones.json has no list \"zones\"";
    return std::nullopt;
  }
  f.zones = (*zones)["zones"];
  for (const auto& z : f.zones) {
    if (!z.is_object() || !whole(z, "ZoneID")) {
      error = "zones.json: every zone needs a whole ZoneID";
      return std::nullopt;
    }
    if (auto id = *whole(z, "ZoneID"); id < INT32_MIN || id > INT32_MAX) {
      error = "zones.json: ZoneID " + std::to_string(id) + " lies outside the 32-bit range";
      return std::nullopt;
    }
    if (auto p = whole(z, "Port"); z.contains("Port") && (!p || *p < 1 || *p > 65535)) {
      error = "zones.json: a Port is not a whole number in 1..65535";
      return std::nullopt;
    }
    if (z.contains("IP") && text(z, "IP") != "127.0.0.1") {
      error = "zones.json: a zone may only name the loopback address 127.0.0.1";
      return std::nullopt;
    }
  }
  if (!readVersions(*zones, f.versions, error)) return std::nullopt;
  f.notices = *notices;
  if (!accounts->contains("accounts") || !(*accounts)["accounts"].is_array()) {
    error = "accounts.json has no list \"accounts\"";
    return std::nullopt;
  }
  for (const auto& a : (*accounts)["accounts"]) {
    Account acc;
    acc.UserName = a.is_object() ? text(a, "UserName") : "";
    acc.Password = a.is_object() ? text(a, "Password") : "";
    auto id = a.is_object() ? whole(a, "UserID") : std::nullopt;
    if (acc.UserName.empty() || acc.Password.empty() || !id) {
      error = "accounts.json: every account needs UserName, Password and a whole UserID";
      return std::nullopt;
    }
    acc.UserID = *id;
    if (!userIDFits(acc, f.zones, error)) return std::nullopt;
    if (auto p = a.find("Players"); p != a.end()) {
      if (!p->is_array()) {
        error = "accounts.json: account \"" + acc.UserName + "\": Players is not a list";
        return std::nullopt;
      }
      acc.Players = *p;
    }
    if (auto m = a.find("PlayerIDs"); m != a.end()) {
      if (!m->is_object()) {
        error = "accounts.json: account \"" + acc.UserName + "\": PlayerIDs is not a record";
        return std::nullopt;
      }
      for (auto& [zone, player] : m->items()) {
        char* end = nullptr;
        errno = 0;
        long long z = std::strtoll(zone.c_str(), &end, 10);
        auto playerID = wholeValue(player);
        if (end == zone.c_str() || *end != '\0' || errno == ERANGE || !playerID) {
          error = "accounts.json: PlayerIDs maps zone ids to whole player ids";
          return std::nullopt;
        }
        acc.PlayerIDs[z] = *playerID;
      }
    }
    f.accounts.push_back(std::move(acc));
  }
  return f;
}

std::vector<std::pair<std::string, std::string>> updateRoutes(const std::string& dir) {
  namespace stdfs = std::filesystem;
  std::vector<std::pair<std::string, std::string>> out;
  const stdfs::path root = stdfs::path(dir) / "cliup";
  std::error_code ec;
  for (stdfs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    auto text = fs::readFile(it->path().string());
    if (!text) continue;
    out.emplace_back("/cliup/" + stdfs::relative(it->path(), root).generic_string(), std::move(*text));
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool announceUpdate(Fixtures& f, const std::string& dir, const std::string& version, std::string& error) {
  auto text = fs::readFile(dir + "/cliup/" + version + "/fileLst");
  if (!text) {
    error = "no cliup/" + version + "/fileLst";
    return false;
  }
  auto list = parseJsonText(*text, kMaxFixtureDepth).value.value_or(nullptr);
  if (!list.is_object() || !list.contains("totalSize") || !list["totalSize"].is_number_unsigned()) {
    error = "cliup/" + version + "/fileLst has no totalSize";
    return false;
  }
  f.versions["CliVersion"] = version;
  // The zone list's package size counts whole KiB; at least one.
  f.versions["UpdatePackSize"] = std::max<uint64_t>(list["totalSize"].get<uint64_t>(), 1024);
  return true;
}

std::vector<uint16_t> ownZonePorts(const Fixtures& f) {
  std::vector<uint16_t> out;
  for (const auto& z : f.zones)
    if (auto p = whole(z, "Port")) out.push_back(static_cast<uint16_t>(*p));
  return out;
}

UserCenter::UserCenter(Fixtures fixtures, uint16_t gamePort, AccountBook book)
    : f_(std::move(fixtures)), gamePort_(gamePort), book_(std::move(book)) {
  // What the state kept: accounts registered here, and fixture accounts
  // changed here (a new password, a bound address, a zone's player).
  for (const nlohmann::json& record : book_.stored) {
    auto a = accountFromRecord(record);
    if (!a) {
      std::fprintf(stderr, "devserver: an account in the state does not read; it is left out\n");
      continue;
    }
    if (Account* same = findById(a->UserID)) *same = std::move(*a);
    else f_.accounts.push_back(std::move(*a));
  }
  book_.stored.clear();
  for (const auto& a : f_.accounts) {
    nextUserID_ = std::max(nextUserID_, plus(a.UserID, 1).value_or(INT64_MAX));
    if (!a.ChannelKey.empty()) channelUsers_[a.ChannelKey] = a.UserID;
  }
}

bool UserCenter::keep(const Account& a) {
  if (!book_.save) return true;
  std::string error;
  if (book_.save(a.UserID, a.UserName, accountRecord(a), error)) return true;
  std::fprintf(stderr, "devserver: account %lld is not kept: %s\n", static_cast<long long>(a.UserID), error.c_str());
  return false;
}

bool UserCenter::passwordOk(const Account& a, const std::string& password) {
  if (!a.PasswordHash.empty()) return passwordMatches(a.PasswordHash, password);
  return !a.Password.empty() && a.Password == password;
}

bool UserCenter::setPassword(Account& a, const std::string& password) {
  if (!book_.save) {
    a.Password = password;
    return true;
  }
  auto digest = hashPassword(password);
  if (!digest) return false;
  a.PasswordHash = std::move(*digest);
  a.Password.clear();
  return true;
}

std::string UserCenter::nicknameOf(const std::string& userName, int64_t playerId) {
  std::lock_guard lock(mutex_);
  const Account* a = findByName(userName);
  if (!a) return "";
  for (const auto& [zone, id] : a->PlayerIDs) {
    if (id != playerId) continue;
    for (const auto& p : a->Players)
      if (p.is_object() && whole(p, "ZoneID") == zone) return text(p, "Nickname");
  }
  return "";
}

void UserCenter::played(const std::string& userName, int64_t playerId, const std::string& nickname, int64_t lvl,
                        std::optional<int64_t> when) {
  std::lock_guard lock(mutex_);
  Account* a = findByName(userName);
  if (!a) return;
  std::optional<int64_t> zone;
  for (const auto& [z, id] : a->PlayerIDs)
    if (id == playerId) zone = z;
  if (!zone) return;
  Account changed = *a;
  if (!changed.Players.is_array()) changed.Players = nlohmann::json::array();
  nlohmann::json* line = nullptr;
  for (auto& p : changed.Players)
    if (p.is_object() && whole(p, "ZoneID") == zone) line = &p;
  if (!line) {
    changed.Players.push_back({{"ZoneID", *zone}, {"Nickname", ""}, {"Lvl", 1}, {"MTime", 0}});
    line = &changed.Players.back();
  }
  (*line)["Nickname"] = nickname;
  (*line)["Lvl"] = lvl;
  if (when) {
    // The client names the zone of the latest line, and a later entry in the
    // same second must still read as the later: a line's time passes every
    // other line's of the account.
    int64_t latest = *when;
    for (const auto& p : changed.Players)
      if (&p != line && p.is_object() && whole(p, "MTime")) latest = std::max(latest, *whole(p, "MTime") + 1);
    (*line)["MTime"] = latest;
  }
  if (changed.Players == a->Players) return;
  // A fixture account's password is in clear until kept: the kept record
  // holds only its hash, which the next start checks.
  if (changed.PasswordHash.empty() && !changed.Password.empty() && !setPassword(changed, changed.Password)) return;
  if (keep(changed)) *a = std::move(changed);
}

Account* UserCenter::findByName(const std::string& name) {
  for (auto& a : f_.accounts)
    if (a.UserName == name || (!a.Email.empty() && a.Email == name)) return &a;
  return nullptr;
}

Account* UserCenter::findById(int64_t id) {
  for (auto& a : f_.accounts)
    if (a.UserID == id) return &a;
  return nullptr;
}

nlohmann::json UserCenter::answer(const std::string& path, const nlohmann::json& request) {
  if (!request.is_object()) return fail(kInvalidParam);
  std::lock_guard lock(mutex_);
  nlohmann::json out;
  if (path == "/getallzone") out = zoneList();
  else if (path == "/login") out = login(request);
  else if (path == "/getplayerlst") out = playerList(request);
  else if (path == "/selzone") out = selZone(request);
  else if (path == "/quickreg") out = quickReg(request);
  else if (path == "/reguser") out = regUser(request);
  else if (path == "/bindemail") out = bindEmail(request);
  else if (path == "/chgpw") out = chgPw(request);
  else if (path == "/findpw") out = findPw(request);
  else if (path == "/authSurno" || path == "/authDrevane" || path == "/QAuth" || path == "/authA" ||
           path == "/quissetAuth")
    out = channelAuth(path, request);
  else out = fail(kInvalidParam);
  std::printf("devserver: %s -> ErrCode %lld\n", path.c_str(),
              static_cast<long long>(whole(out, "ErrCode").value_or(-1)));
  std::fflush(stdout);
  return out;
}

nlohmann::json UserCenter::zoneList() {
  nlohmann::json out = f_.notices;
  out["ErrCode"] = 0;
  nlohmann::json all = nlohmann::json::array();
  for (auto z : f_.zones) {
    if (!z.contains("IP")) z["IP"] = "127.0.0.1";
    if (!z.contains("Domain")) z["Domain"] = "localhost";
    if (!z.contains("Port")) z["Port"] = gamePort_;
    all.push_back(std::move(z));
  }
  out["AllZone"] = std::move(all);
  for (auto& [k, v] : f_.versions.items()) out[k] = v;
  return out;
}

nlohmann::json UserCenter::login(const nlohmann::json& r) {
  Account* a = findByName(text(r, "UserName"));
  if (!a) return fail(kNoSuchUser);
  if (!passwordOk(*a, text(r, "Password"))) return fail(kInvalidUser);
  std::string sid = freshSecret();
  if (sid.empty()) return fail(kInvalidParam);
  std::string& current = sessionOf_[a->UserID];
  sessions_.erase(current);
  current = sid;
  sessions_[sid] = a->UserID;
  return {{"ErrCode", 0}, {"UserID", a->UserID}, {"SID", sid}};
}

nlohmann::json UserCenter::playerList(const nlohmann::json& r) {
  auto id = whole(r, "UserID");
  Account* a = id ? findById(*id) : nullptr;
  if (!a) return fail(kNoSuchUser);
  return {{"ErrCode", 0}, {"PlayerLst", a->Players}};
}

nlohmann::json UserCenter::selZone(const nlohmann::json& r) {
  auto id = whole(r, "UserID");
  auto zone = whole(r, "SelZoneID");
  Account* a = id ? findById(*id) : nullptr;
  if (!a) return fail(kNoSuchUser);
  if (!zone) return fail(kInvalidParam);
  const nlohmann::json* chosen = nullptr;
  for (const auto& z : f_.zones)
    if (whole(z, "ZoneID") == zone) chosen = &z;
  if (!chosen) return fail(kInvalidZone);
  // A zone under maintenance lets nobody in; the client shows the code's prompt.
  if (whole(*chosen, "ZoneState") == kZoneMaintenance) return fail(kSystemMaintain);
  auto it = a->PlayerIDs.find(*zone);
  // A zone the account has not played yet gets a player of its own.
  if (it == a->PlayerIDs.end()) {
    auto fresh = zonePlayerID(a->UserID, *zone);
    if (!fresh) return fail(kInvalidParam);
    // A player id belongs to one account only.
    for (const Account& other : f_.accounts)
      for (const auto& [z, id] : other.PlayerIDs)
        if (id == *fresh) return fail(kInvalidParam);
    it = a->PlayerIDs.emplace(*zone, *fresh).first;
    if (!keep(*a)) {
      a->PlayerIDs.erase(it);
      return fail(kInvalidParam);
    }
  }
  return {{"ErrCode", 0}, {"PlayerID", it->second}};
}

nlohmann::json UserCenter::quickReg(const nlohmann::json&) {
  // The next user id whose name no account holds; neither is ever handed
  // out again (the kept accounts hold the highest id at the next start).
  std::optional<int64_t> id, name;
  do {
    id = takeUserID(nextUserID_);
    name = id ? plus(100000, *id) : std::nullopt;
  } while (name && findByName(std::to_string(*name)));
  if (!name) return fail(kInvalidParam);
  Account a;
  a.UserID = *id;
  a.UserName = std::to_string(*name);
  const std::string password = freshSecret().substr(0, 8);
  if (password.empty() || !setPassword(a, password) || !keep(a)) return fail(kInvalidParam);
  nlohmann::json out = {{"ErrCode", 0}, {"UserName", a.UserName}, {"Password", password}};
  f_.accounts.push_back(std::move(a));
  return out;
}

nlohmann::json UserCenter::regUser(const nlohmann::json& r) {
  std::string name = text(r, "UserName"), pw = text(r, "Password");
  if (name.empty() || pw.empty()) return fail(kInvalidParam);
  if (findByName(name)) return fail(kTakenName);
  auto id = takeUserID(nextUserID_);
  if (!id) return fail(kInvalidParam);
  Account a;
  a.UserID = *id;
  a.UserName = name;
  if (!setPassword(a, pw) || !keep(a)) return fail(kInvalidParam);
  f_.accounts.push_back(std::move(a));
  return {{"ErrCode", 0}};
}

nlohmann::json UserCenter::bindEmail(const nlohmann::json& r) {
  Account* a = findByName(text(r, "UserID"));
  std::string email = text(r, "Email");
  if (!a) return fail(kNoSuchUser);
  if (email.empty() || findByName(email)) return fail(kTakenName);
  Account changed = *a;
  changed.Email = email;
  if (!keep(changed)) return fail(kInvalidParam);
  *a = std::move(changed);
  return {{"ErrCode", 0}};
}

nlohmann::json UserCenter::chgPw(const nlohmann::json& r) {
  Account* a = findByName(text(r, "UserName"));
  if (!a) return fail(kNoSuchUser);
  if (!passwordOk(*a, text(r, "OldPw"))) return fail(kInvalidUser);
  std::string pw = text(r, "NewPw");
  if (pw.empty()) return fail(kInvalidParam);
  Account changed = *a;
  if (!setPassword(changed, pw) || !keep(changed)) return fail(kInvalidParam);
  *a = std::move(changed);
  return {{"ErrCode", 0}};
}

nlohmann::json UserCenter::findPw(const nlohmann::json& r) {
  // A real centre mails a reset link; here the account only has to exist.
  return findByName(text(r, "UserName")) ? nlohmann::json{{"ErrCode", 0}} : fail(kNoSuchUser);
}

nlohmann::json UserCenter::channelAuth(const std::string& path, const nlohmann::json& r) {
  std::string channel, proof;
  if (path == "/authA") {
    auto common = r.find("common");
    if (common == r.end() || !common->is_object()) return fail(kInvalidParam);
    channel = text(*common, "channel");
    proof = text(r, "token");
  } else {
    channel = text(r, "ChannelID");
    proof = path == "/authSurno"                                  ? text(r, "Sid")
            : path == "/authDrevane" || path == "/quissetAuth" ? text(r, "OpenId")
                                                               : text(r, "UID");
    if (path == "/QAuth" && text(r, "Token").empty()) proof.clear();
  }
  if (channel.empty() || proof.empty()) return fail(kInvalidParam);
  const std::string key = fingerprint(path + "|" + channel + "|" + proof);
  if (key.empty()) return fail(kInvalidParam);
  auto it = channelUsers_.find(key);
  Account* a = it == channelUsers_.end() ? nullptr : findById(it->second);
  Account changed;
  if (a) {
    changed = *a;
  } else {
    std::optional<int64_t> id, name;
    do {
      id = takeUserID(nextUserID_);
      name = id ? plus(200000, *id) : std::nullopt;
    } while (name && findByName(std::to_string(*name)));
    if (!name) return fail(kInvalidParam);
    changed.UserID = *id;
    changed.UserName = std::to_string(*name);
    changed.ChannelKey = key;
  }
  // The channel's login gets a fresh ticket, which logs in as a password.
  const std::string ticket = freshSecret();
  if (ticket.empty() || !setPassword(changed, ticket) || !keep(changed)) return fail(kInvalidParam);
  if (a) {
    *a = std::move(changed);
  } else {
    channelUsers_[key] = changed.UserID;
    f_.accounts.push_back(std::move(changed));
    a = &f_.accounts.back();
  }
  nlohmann::json record = {{"ChannelID", channel}, {"UserName", a->UserName}, {"VerifySID", ticket}};
  if (path != "/authA") {
    record["ErrCode"] = 0;
    return record;
  }
  return {{"ErrCode", 0}, {"ext", record}, {"rftoken", freshSecret()}};
}

UserCenter::Entry UserCenter::admit(const nlohmann::json& request) {
  std::lock_guard lock(mutex_);
  auto user = whole(request, "UserID");
  auto player = whole(request, "PlayerID");
  auto it = sessions_.find(text(request, "SID"));
  auto channel = request.find("ChannelID");
  const bool channelIsText = channel != request.end() && channel->is_string();
  if (!user || !player || !channelIsText || it == sessions_.end() || it->second != *user) return {kUnmatched, {}, 0, 0};
  Account* a = findById(*user);
  if (a)
    for (auto& [zone, id] : a->PlayerIDs)
      if (id == *player) return {0, a->UserName, *player, zone};
  return {kUnmatched, {}, 0, 0};
}

}  // namespace orv::devserver
