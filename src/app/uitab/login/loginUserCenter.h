#pragma once
// One user-centre request of the login road with everything around it: the
// busy spinner while it runs, the connection-failure notice with its retry
// when the exchange fails, the error prompt for a non-zero ErrCode (53 for a
// reply that cannot be read), then the caller's own step. Callbacks reach the
// caller only while its owner token lives; the spinner closes either way.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/HttpTypes.h"

namespace orv::app::login {

struct UserCenterCall {
  std::string path;
  nlohmann::json body;
  // Absent: the HTTP owner's user-centre time-out.
  std::optional<double> timeoutSeconds;
  // Every reply record, before its ErrCode is looked at; false ends the
  // request there (the zone list reads its notice first).
  std::function<bool(const nlohmann::json& reply)> onReply;
  // ErrCode 0.
  std::function<void(const nlohmann::json& reply)> onSuccess;
  // A non-zero ErrCode (53 for an unreadable reply), after its prompt.
  std::function<void(int64_t errCode)> onError;
  // What the connection notice's OK runs; absent: the same request again.
  std::function<void()> retry;
};

inline constexpr double kSpinnerSeconds = 9999;

// Sends the request; `owner` is the caller's token (LifeToken::watch()).
platform::HttpHandle callUserCenter(std::weak_ptr<void> owner, UserCenterCall call);

}  // namespace orv::app::login
