#pragma once
// What the activity manager asks of the screens, as the client answers it:
// a hero won in an activity opens the hero-obtained display over the
// activity screen while it is open, else over the main city.
#include "app/models/activity/ActivityViews.h"

namespace orv::app {

class ClientActivityViews : public ActivityViews {
 public:
  static constexpr int kDisplayZ = 1000;
  void showHeroSummon(int heroId, bool isChip, ActivityShowOver over) override;
};

}  // namespace orv::app
