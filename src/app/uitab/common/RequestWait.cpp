/*
 * Runs the reply wait as a delayed action on a weakly held host: starting, settling and
 * destruction stop it through one helper, while expiry clears the handle and the subject itself.
 */
#include "app/uitab/common/RequestWait.h"

#include <utility>

#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/core/Node.h"

namespace orv::app {

RequestWait::RequestWait(std::string what) : what_(std::move(what)) {}

RequestWait::~RequestWait() { stopWait(); }

void RequestWait::start(engine::Node* host, int subject) {
  stopWait();
  subject_ = subject;
  if (!host) return;
  host_ = host->shared_from_this();
  wait_ = host->runAction(engine::Sequence::create(
      engine::DelayTime::create(kSeconds), engine::CallFunc::create(guarded(life_, [this] {
        // The action is ending by itself, so its handle is dropped first and a later stopWait()
        // has nothing to stop.
        wait_ = {};
        if (!subject_) return;
        logError("%s %d got no reply within %g s; its button takes presses again", what_.c_str(), *subject_,
                 kSeconds);
        subject_.reset();
      }))));
}

void RequestWait::settle() {
  stopWait();
  subject_.reset();
}

void RequestWait::stopWait() {
  if (auto host = host_.lock(); host && wait_) host->stopAction(wait_);
  wait_ = {};
  host_.reset();
}

}  // namespace orv::app
