#pragma once
// The user-centre envelope: a POST to USER_CENTER_DOMAIN + path with one form
// field "req" holding the request as JSON text passed through myencode; the
// reply body is passed through mydecode and read as JSON. A failed transfer,
// a status other than 200, an oversized body or a reply that does not decode
// gives nothing, with one log line that names the path and the fault, never
// the address or any body (both sides carry passwords and session tickets).
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/HttpTypes.h"

namespace orv::app {

// No user-centre reply comes near this; a larger one is refused unread.
inline constexpr size_t kMaxUserCenterReplyBytes = 1u << 20;

// The code a reply that cannot be read stands for ("invalid_param").
inline constexpr int64_t kUnreadableReplyCode = 53;

// What one exchange came to, as the login road tells them apart.
enum class UserCenterOutcome {
  // A reply record with a whole ErrCode (0 or not).
  Reply,
  // No response, or a status other than 200: worth a retry.
  Failed,
  // A 200 whose body is no reply: not JSON, too large, not a record, or a
  // record without a whole ErrCode. It counts as ErrCode 53.
  Unreadable,
};

struct UserCenterResult {
  UserCenterOutcome outcome = UserCenterOutcome::Failed;
  // The reply record (Reply only; an empty object otherwise).
  nlohmann::json reply = nlohmann::json::object();
  // Reply: its ErrCode; Unreadable: 53; Failed: absent.
  std::optional<int64_t> errCode;
};

using UserCenterDone = std::function<void(const UserCenterResult& result)>;

// Reads one transfer: a failure, an unreadable reply or a reply with its
// code, with one log line for the first two (the path and the fault only).
UserCenterResult readUserCenterResult(const std::string& path, const platform::HttpResult& result);

// Sends a request; the callback runs from a later poll with the outcome.
// `timeoutSeconds` absent: the HTTP owner's user-centre time-out.
// kNoHttpRequest (and no callback) when the request could not be made.
platform::HttpHandle sendUserCenter(const std::string& path, const nlohmann::json& request, UserCenterDone done,
                                    std::optional<double> timeoutSeconds = std::nullopt);

using UserCenterReply = std::function<void(const std::optional<nlohmann::json>& reply)>;

// Sends through HttpM; the callback runs from a later poll. The caller guards
// it with its own owner token. kNoHttpRequest (and no callback) when the
// request could not be made.
platform::HttpHandle postUserCenter(const std::string& path, const nlohmann::json& request, UserCenterReply done);

// The reply of one transfer as the envelope reads it (for the poster above
// and for tests): nothing, with a log line, for anything but a decodable 200.
std::optional<nlohmann::json> readUserCenterReply(const std::string& path, const platform::HttpResult& result);

}  // namespace orv::app
