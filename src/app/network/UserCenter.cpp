#include "app/network/UserCenter.h"

#include "app/common/UserCenterScramble.h"
#include "app/config/BuildConfig.h"
#include "app/network/HttpM.h"
#include "app/network/LoginReqCache.h"
#include "base/Log.h"
#include "platform/CJson.h"

namespace orv::app {

std::optional<nlohmann::json> readUserCenterReply(const std::string& path, const platform::HttpResult& result) {
  if (!result.completed()) {
    logError("user centre %s: the request did not complete", path.c_str());
    return std::nullopt;
  }
  if (result.status != 200) {
    logError("user centre %s: status %ld", path.c_str(), result.status);
    return std::nullopt;
  }
  if (result.body.size() > kMaxUserCenterReplyBytes) {
    logError("user centre %s: a reply of %zu bytes is refused", path.c_str(), result.body.size());
    return std::nullopt;
  }
  std::string text = mydecode(result.body);
  auto reply = CJson::decode(text);
  wipeSecret(text);
  if (!reply) {
    logError("user centre %s: the reply does not decode", path.c_str());
    return std::nullopt;
  }
  return reply;
}

platform::HttpHandle postUserCenter(const std::string& path, const nlohmann::json& request, UserCenterReply done) {
  if (!HttpM) {
    logError("user centre %s: no HTTP client", path.c_str());
    return platform::kNoHttpRequest;
  }
  auto body = CJson::encode(request);
  if (!body) {
    logError("user centre %s: the request cannot be written", path.c_str());
    return platform::kNoHttpRequest;
  }
  platform::FormFields form = {{"req", myencode(*body)}};
  wipeSecret(*body);
  platform::HttpHandle h = HttpM->client().postForm(
      config().USER_CENTER_DOMAIN + path, std::move(form),
      [path, done = std::move(done)](const platform::HttpResult& result) {
        auto reply = readUserCenterReply(path, result);
        if (done) done(reply);
      },
      HttpM->userCenterTimeout());
  if (h == platform::kNoHttpRequest) logError("user centre %s: the request could not be started", path.c_str());
  return h;
}

}  // namespace orv::app
