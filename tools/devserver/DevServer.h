#pragma once
// The development server's user centre: accounts, zones, notices and the
// enter-game record read from a fixture folder, and the answers to every
// user-centre path of the login road. The HTTP workers call answer() from
// their own threads, so the state is kept under one mutex. Nothing secret
// (passwords, session ids) is ever printed.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::devserver {

struct Account {
  std::string UserName;
  std::string Password;  // a fixture's, in clear; empty for an account kept in the state
  std::string PasswordHash;  // the salted digest of an account kept in the state
  int64_t UserID = 0;
  std::string Email;
  nlohmann::json Players = nlohmann::json::array();
  std::map<int64_t, int64_t> PlayerIDs;  // zone id -> player id
  std::string ChannelKey;  // a channel account's channel and proof
};

// Where the accounts the centre makes or changes are kept (the state
// store, with the players), and those it kept before. Without `save` they
// live in memory for the run.
struct AccountBook {
  // Writes the account's record, committed before it returns; false with
  // the reason.
  std::function<bool(int64_t userId, const std::string& userName, const nlohmann::json& account, std::string& error)>
      save;
  std::vector<nlohmann::json> stored;
};

struct Fixtures {
  nlohmann::json zones = nlohmann::json::array();  // as AllZone lists them, without addresses
  nlohmann::json versions = nlohmann::json::object();
  nlohmann::json notices = nlohmann::json::object();
  std::vector<Account> accounts;
};

// Reads the folder's zones.json, accounts.json and notices.json (may be
// absent): what the user centre answers from. The game world reads the
// enter-game records through the fixture check. Nothing (with the reason in
// `error`) when a file is missing or malformed. Texts written in both
// languages come out in `language`, the world's.
std::optional<Fixtures> loadFixtures(const std::string& dir, std::string& error, std::string_view language = "cn");

// The update paths of the fixture folder: every file under "<dir>/cliup"
// ("cliup/1.230/fileLst", "cliup/1.230/res/props/x.json") as its path
// ("/cliup/1.230/fileLst") and content. None when the folder has no updates.
std::vector<std::pair<std::string, std::string>> updateRoutes(const std::string& dir);

// Makes the zone list announce `version` (three decimals, "1.230") with the
// size its fixture file list gives; false (with the reason in `error`) when
// the folder holds no such update.
bool announceUpdate(Fixtures& f, const std::string& dir, const std::string& version, std::string& error);

// The loopback game ports the fixture zones name for themselves.
std::vector<uint16_t> ownZonePorts(const Fixtures& f);

class UserCenter {
 public:
  UserCenter(Fixtures fixtures, uint16_t gamePort, AccountBook book = {});
  // The shared game port, once it listens.
  void setGamePort(uint16_t port) {
    std::lock_guard lock(mutex_);
    gamePort_ = port;
  }

  // The reply record for a decoded request on `path`; an unknown path or a
  // request that is no record gives ErrCode 53.
  nlohmann::json answer(const std::string& path, const nlohmann::json& request);

  // Who an enter-game request (1003) lets in: the account, its player and
  // the zone the player plays in, when the session id is the one last
  // handed out to that user and the player is one of its own; else the
  // error code of the refusal.
  struct Entry {
    int errCode = 0;
    std::string account;
    int64_t playerId = 0;
    int64_t zoneId = 0;
  };
  Entry admit(const nlohmann::json& request);

  // The nickname the account's list names for that player (its zone's
  // line), or "" when it names none.
  std::string nicknameOf(const std::string& userName, int64_t playerId);

  // What the world tells of a player of the account as he plays: his zone's
  // line of the player list takes his nickname and level, and with `when`
  // (the moment he entered) its MTime, so that the next login's zone choice
  // names the zone last played. A zone line the account had not is made; a
  // player the account does not hold is ignored. Kept when it changed.
  void played(const std::string& userName, int64_t playerId, const std::string& nickname, int64_t lvl,
              std::optional<int64_t> when);

 private:
  Account* findByName(const std::string& name);
  Account* findById(int64_t id);
  nlohmann::json zoneList();
  nlohmann::json login(const nlohmann::json& r);
  nlohmann::json playerList(const nlohmann::json& r);
  nlohmann::json selZone(const nlohmann::json& r);
  nlohmann::json quickReg(const nlohmann::json& r);
  nlohmann::json regUser(const nlohmann::json& r);
  nlohmann::json bindEmail(const nlohmann::json& r);
  nlohmann::json chgPw(const nlohmann::json& r);
  nlohmann::json findPw(const nlohmann::json& r);
  // The channel paths: the channel's proof (any non-empty one here) names a
  // channel account, made on first use, whose password is a fresh ticket.
  nlohmann::json channelAuth(const std::string& path, const nlohmann::json& r);
  // Keeps the account as it now is; false (with a log line) when the store
  // refused it, and the caller puts it back.
  bool keep(const Account& a);
  static bool passwordOk(const Account& a, const std::string& password);
  // Sets the password: a digest for an account the state keeps.
  bool setPassword(Account& a, const std::string& password);

  std::mutex mutex_;
  Fixtures f_;
  uint16_t gamePort_;
  std::map<std::string, int64_t> sessions_;  // session id -> user id
  // A user's one valid session id: a newer login ends the older one, so a
  // device another login has replaced cannot enter again on it.
  std::map<int64_t, std::string> sessionOf_;  // user id -> session id
  std::map<std::string, int64_t> channelUsers_;  // channel and account -> user id
  int64_t nextUserID_ = 1;
  AccountBook book_;
};

}  // namespace orv::devserver
