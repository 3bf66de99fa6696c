#pragma once
// The last user-centre login request, kept in memory only so that a lost
// connection can log in again without asking the player. It holds the
// account's password (or the channel's session token): it is never written
// to a file or the log, and wipe() overwrites the password before the memory
// is let go.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace orv::app {

struct LoginRequest {
  std::string IP;
  std::string UserName;
  std::string Password;  // the account password, or the channel's VerifySID
  std::string DeviceID;
  std::string OSType;
  std::optional<int64_t> ZoneID;  // absent until a zone is picked
  // The channel's id text for channel logins; absent for own accounts, which
  // send the number 0.
  std::optional<std::string> ChannelID;

  // The request body as the user centre reads it.
  nlohmann::json toJson() const;
};

class LoginReqCache {
 public:
  LoginReqCache() = default;
  ~LoginReqCache() { wipe(); }
  LoginReqCache(const LoginReqCache&) = delete;
  LoginReqCache& operator=(const LoginReqCache&) = delete;

  // Replaces the cached request (the old password is overwritten first).
  void set(LoginRequest request);
  bool has() const { return request_.has_value(); }
  const std::optional<LoginRequest>& get() const { return request_; }
  // A channel re-login hands in a new session token.
  void setPassword(const std::string& password);
  // Overwrites the password, then forgets the request.
  void wipe();

 private:
  std::optional<LoginRequest> request_;
};

// The one cache of the process, filled by the login road.
LoginReqCache& g_loginReqCache();

// Overwrites every byte of a secret text, then empties it.
void wipeSecret(std::string& secret);

}  // namespace orv::app
