#include "app/guide/GuideM.h"

#include "app/common/GlobalDefine.h"

namespace orv::app {

void Guide::init() { speakerTitles_.clear(); }

void Guide::ckGuide(const void*) { ++checks_; }

void Guide::initGuideID(const std::vector<int>& completed) {
  completed_ = std::set<int>(completed.begin(), completed.end());
  skipped_ = completed_.count(SipAllGuideID) > 0;
}

void Guide::guideCloseAll() {}

}  // namespace orv::app
