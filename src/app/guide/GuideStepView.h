#pragma once
// The layers that show one step of a guide, as the engine drives them.
#include "app/props/core/GuideStepRecord.h"

namespace orv::app {

class GuideStepView {
 public:
  virtual ~GuideStepView() = default;
  // Shows the step; false when it could not be shown.
  virtual bool createGuide(const props::GuideStep& step) = 0;
  // The step is left: its layers fade out (a battle resumes first).
  virtual void removeCurGuideLayer() = 0;
  // The guide ends: the target is forgotten, the blocker and mask go.
  virtual void closeGuideLayers() = 0;
  // Everything goes at once (the way back to the login screen).
  virtual void removeAllNow() = 0;
  // A step's mask is up.
  virtual bool showing() const = 0;
  // Fills the speakers' titles; the main city's scroll table.
  virtual void initNpcTitle() {}
  virtual void initMainCityCrossScreenName() {}
};

}  // namespace orv::app
