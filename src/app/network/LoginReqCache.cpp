/*
 * Holds the last login request and overwrites its password before replacing or dropping it.
 */
#include "app/network/LoginReqCache.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace orv::app {

void wipeSecret(std::string& secret) {
  // Through a volatile pointer, so the stores are not dropped as dead.
  volatile char* p = secret.data();
  // Must run before clear(), which sets the size to 0 and would leave the loop nothing to
  // overwrite.
  for (size_t i = 0; i < secret.size(); ++i) p[i] = '\0';
  secret.clear();
  secret.shrink_to_fit();
}

nlohmann::json LoginRequest::toJson() const {
  nlohmann::json j = {{"IP", IP},
                      {"UserName", UserName},
                      {"Password", Password},
                      {"DeviceID", DeviceID},
                      {"OSType", OSType}};
  // An unset zone leaves the key out altogether, whereas an unset channel is still sent, as the
  // number 0.
  if (ZoneID) j["ZoneID"] = *ZoneID;
  if (ChannelID) j["ChannelID"] = *ChannelID;
  else j["ChannelID"] = 0;
  return j;
}

void LoginReqCache::set(LoginRequest request) {
  wipe();
  request_ = std::move(request);
}

void LoginReqCache::setPassword(const std::string& password) {
  // Without a cached request the new password is dropped; no partial request is made.
  if (!request_) return;
  wipeSecret(request_->Password);
  request_->Password = password;
}

void LoginReqCache::wipe() {
  if (!request_) return;
  wipeSecret(request_->Password);
  request_.reset();
}

LoginReqCache& g_loginReqCache() {
  static LoginReqCache cache;
  return cache;
}

}  // namespace orv::app
