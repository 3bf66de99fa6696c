#pragma once
// A tester's look at the sign-in view (a tester's client, ORVANE_DEV_TOOLS): the
// view on a plain screen over a sample month (four days signed, the last
// yesterday, the server opened forty days ago, VIP 2), without a server.
#include <memory>
#include <string>

#include "app/UIControl.h"

namespace orv::app {

class uiSignInController;

inline constexpr double kDevSignInDelay = 0.5;
inline constexpr const char* kDevSignInLayout = "res/uitab/uiSignIn/uiDevSignIn.json";

// The plain screen hosting the view in its body group and bottom bar.
class DevSignInScreen : public UIController {
 public:
  const char* className() const override { return "DevSignInScreen"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}
  uiSignInController* view() const { return view_.get(); }

 private:
  std::shared_ptr<uiSignInController> view_;
};

// Fills the player and the sign-in record with the sample and opens the
// screen; false (with the fault) when the models or the screen stack are missing.
bool startDevSignIn(std::string& fault);

}  // namespace orv::app
