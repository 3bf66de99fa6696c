#pragma once
// The confirmation of a grid unlock (type 1) or of a raise of the resonance
// star ceiling (type 2, naming the awakening rank the step opens). OK runs
// the confirm callback, which sends the request; cancel only closes.
#include <functional>
#include <memory>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class unlockResonateBox : public ConfirmDB {
 public:
  static constexpr int kGridUnlock = 1, kCeilingRaise = 2;
  static constexpr float kEnglishLen = 450;

  struct Options {
    int dialogType = kGridUnlock;
    int data = 0;  // the ceiling step (1 to 5) of a raise
  };

  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<unlockResonateBox> create(std::function<void()> onOpen, std::function<void()> onClose,
                                                   std::weak_ptr<UIControl> uiC, std::function<void()> onConfirm,
                                                   Options options);
  const char* typeName() const override { return "unlockResonateBox"; }
  int dialogType() const { return options_.dialogType; }

 private:
  Options options_;
};

}  // namespace orv::app
