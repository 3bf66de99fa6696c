#pragma once
// The escort screen's exchange with the game server: six requests, each
// keeping one pending callback under its request id (a later request of the
// same kind replaces it), and their replies, registered under the screen's
// wrapper so that they end with the screen. A reply with an error code gets
// the session's error prompt and reaches neither the model nor a callback;
// the refresh, legendary call and escort start write the model before their
// callback runs; a reply whose slot is empty (its panel closed) is dropped.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/MsgOwner.h"
#include "base/LifeToken.h"

namespace orv::app {

class EscortNetWork {
 public:
  using Callback = std::function<void(const nlohmann::json& reply)>;
  struct Params {
    nlohmann::json args = nlohmann::json::object();  // the request body
    Callback callBack;
  };

  // Registers the six replies under `owner` (the escort screen's wrapper).
  explicit EscortNetWork(MsgOwner& owner);
  ~EscortNetWork();
  EscortNetWork(const EscortNetWork&) = delete;
  EscortNetWork& operator=(const EscortNetWork&) = delete;

  // {Type, LegendNum}: Type 0 a new list (with the spinner), a positive Type
  // that many caravans to top the roads up (LegendNum of them legendary,
  // sent only then). First is the model's flag, which the first list sets.
  void sendReqGetPlayerList(Params p);
  // {PlayerID}.
  void sendReqGetPlayerInfo(Params p);
  void sendReqRefreshKind(Params p);
  void sendReqCallLegendKind(Params p);
  void sendReqEscort(Params p);
  void sendReqGetEscortLog(Params p);

  // Empties a request's slot (a panel that closes before its reply).
  void clearCallBack(int requestId) { callbacks_.erase(requestId); }
  bool hasCallBack(int requestId) const { return callbacks_.count(requestId) != 0; }

  // The request id a reply id answers; nothing for another id.
  static std::optional<int> requestOf(int replyId);

 private:
  void send(int requestId, nlohmann::json body, Params& p, bool spinner);
  void onReply(int replyId, const nlohmann::json& body);

  MsgOwner& owner_;
  std::map<int, Callback> callbacks_;
  LifeToken alive_;
};

}  // namespace orv::app
