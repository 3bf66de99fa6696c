#pragma once
// One request at a time for a control that must not send twice, with a wait
// for its reply. While a request is out the control ignores presses; its
// reply settles the request. A reply that does not come within kSeconds (a
// lost connection, a reply the server never sent) counts as lost: the
// request is settled all the same and the control takes presses again.
// Should the reply come after all, its handler still applies it.
//
// The wait is an action on a node of the screen, so it ends with the screen;
// its step holds the wait's LifeToken and does nothing once the wait is gone.
#include <memory>
#include <optional>
#include <string>

#include "base/LifeToken.h"
#include "engine/actions/Action.h"

namespace orv::engine {
class Node;
}

namespace orv::app {

class RequestWait {
 public:
  // As long as the session waits for any answer before it calls a request lost.
  static constexpr double kSeconds = 10;

  // `what` names the request in the log, followed by its subject's id
  // ("UIAwakenController: the awakening of hero").
  explicit RequestWait(std::string what);
  ~RequestWait();
  RequestWait(const RequestWait&) = delete;
  RequestWait& operator=(const RequestWait&) = delete;

  bool out() const { return subject_.has_value(); }
  // The id the request out was sent for (a hero), while it is out.
  const std::optional<int>& subject() const { return subject_; }
  // A request for `subject` went out; its wait runs on `host` (with no host
  // the request stays out until its reply).
  void start(engine::Node* host, int subject);
  // The reply came, or the screen closes: the request is no longer out.
  void settle();

 private:
  void stopWait();

  std::string what_;
  std::optional<int> subject_;
  std::weak_ptr<engine::Node> host_;
  engine::ActionHandle wait_{};
  LifeToken life_;
};

}  // namespace orv::app
