/*
 * Carries user-centre requests over HTTP and turns what comes back into a value the caller can act
 * on. Both senders share one post step that encodes the request, and differ in the reader their
 * callback runs: one yields the reply or nothing, the other also tells a failed transfer from an
 * unreadable body. The second reader builds on the first, so the transfer checks and their log
 * lines stay in one place.
 */
#include "app/network/UserCenter.h"

#include "app/common/UserCenterScramble.h"
#include "app/config/BuildConfig.h"
#include "app/common/HttpM.h"
#include "app/network/LoginReqCache.h"
#include "base/Log.h"
#include "platform/CJson.h"
#include "platform/JsonFields.h"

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
  // Tested before decoding, so an oversized body is neither unscrambled nor parsed.
  if (result.body.size() > kMaxUserCenterReplyBytes) {
    logError("user centre %s: a reply of %zu bytes is refused", path.c_str(), result.body.size());
    return std::nullopt;
  }
  std::string text = mydecode(result.body);
  auto reply = CJson::decode(text);
  // Wiped before the test below, so the plain text goes on the failure path as well.
  wipeSecret(text);
  if (!reply) {
    logError("user centre %s: the reply does not decode", path.c_str());
    return std::nullopt;
  }
  return reply;
}

UserCenterResult readUserCenterResult(const std::string& path, const platform::HttpResult& result) {
  UserCenterResult out;
  if (!result.completed() || result.status != 200) {
    readUserCenterReply(path, result);  // logs which of the two
    return out;
  }
  auto reply = readUserCenterReply(path, result);
  // Set ahead of the tests that follow, so each early return below already reports Unreadable with
  // its code.
  out.outcome = UserCenterOutcome::Unreadable;
  out.errCode = kUnreadableReplyCode;
  if (!reply) return out;
  if (!reply->is_object()) {
    logError("user centre %s: the reply is not a record", path.c_str());
    return out;
  }
  auto code = platform::readInt(*reply, "ErrCode", INT32_MIN, INT32_MAX, "user centre " + path);
  if (!code.present()) {
    if (code.absent()) logError("user centre %s: the reply carries no ErrCode", path.c_str());
    return out;
  }
  out.outcome = UserCenterOutcome::Reply;
  out.errCode = *code.value;
  out.reply = std::move(*reply);
  return out;
}

namespace {

// A return of kNoHttpRequest ahead of postForm drops `done` uncalled, so the handle is the
// caller's only sign that nothing was sent.
platform::HttpHandle post(const std::string& path, const nlohmann::json& request,
                          std::function<void(const platform::HttpResult&)> done, double timeoutSeconds) {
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
  // The form holds only the encoded copy, so the JSON text can go before the transfer starts.
  wipeSecret(*body);
  platform::HttpHandle h =
      HttpM->client().postForm(config().USER_CENTER_DOMAIN + path, std::move(form), std::move(done), timeoutSeconds);
  if (h == platform::kNoHttpRequest) logError("user centre %s: the request could not be started", path.c_str());
  return h;
}

}  // namespace

platform::HttpHandle postUserCenter(const std::string& path, const nlohmann::json& request, UserCenterReply done) {
  return post(
      path, request,
      [path, done = std::move(done)](const platform::HttpResult& result) {
        auto reply = readUserCenterReply(path, result);
        if (done) done(reply);
      },
      HttpM ? HttpM->userCenterTimeout() : Http::kUserCenterTimeoutSeconds);
}

// value_or evaluates its argument even when a time-out is given, hence the HttpM test there;
// without a client the constant only fills the argument, and post then refuses.
platform::HttpHandle sendUserCenter(const std::string& path, const nlohmann::json& request, UserCenterDone done,
                                    std::optional<double> timeoutSeconds) {
  return post(
      path, request,
      [path, done = std::move(done)](const platform::HttpResult& result) {
        auto outcome = readUserCenterResult(path, result);
        if (done) done(outcome);
      },
      timeoutSeconds.value_or(HttpM ? HttpM->userCenterTimeout() : Http::kUserCenterTimeoutSeconds));
}

}  // namespace orv::app
