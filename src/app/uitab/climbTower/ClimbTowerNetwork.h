#pragma once
// The tower screen's wrapper around its four request and reply pairs (the
// offer, the choice, the box, the reset). A caller gives an id, a body and a
// callback; the wrapper keeps one callback per request id (a later request
// of that id replaces it), registers the replies under the screen so they
// end with it, and applies what a reply means for other models before or
// after the callback: the dwarf party's stamina and the camp's healing
// before, the sweep's new diamonds after.
//
// A reply with a non-zero ErrCode is stopped by the session's error prompt.
// A request sent with `callBackOnError` gets its callback once more after
// that prompt closes, with an empty record (no ErrCode 0: a failure), so
// the caller's failure branch runs instead of leaving it waiting.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "base/LifeToken.h"

namespace orv::app {

class UIControl;

struct TowerRequest {
  int id = 0;
  nlohmann::json args = nlohmann::json::object();
  std::function<void(const nlohmann::json& reply)> callBack;
  bool callBackOnError = false;
};

class ClimbTowerNetwork {
 public:
  // Registers the four reply handlers under `uiC`.
  explicit ClimbTowerNetwork(std::weak_ptr<UIControl> uiC);
  ~ClimbTowerNetwork();
  ClimbTowerNetwork(const ClimbTowerNetwork&) = delete;
  ClimbTowerNetwork& operator=(const ClimbTowerNetwork&) = delete;

  // Sends `args` as JSON with the session's busy spinner. An id that is
  // none of the four pairs' requests is refused with a log line.
  void sendMsg(TowerRequest request);
  // The screen exits: the replies stop reaching callbacks.
  void onExit();

  // The request id of a reply id of the four pairs (0 for any other id).
  static int requestOf(int replyId);
  bool hasCallBack(int requestId) const { return callBackArr_.count(requestId) != 0; }

 private:
  struct Stored {
    std::function<void(const nlohmann::json&)> fn;
    bool onError = false;
  };
  void registerReplies();
  void onReply(int replyId, const nlohmann::json& reply);
  void onErrorPrompt(int replyId);
  void callBack(int requestId, const nlohmann::json& reply);

  std::weak_ptr<UIControl> uiC_;
  std::map<int, Stored> callBackArr_;
  bool exited_ = false;
  LifeToken alive_;
};

}  // namespace orv::app
