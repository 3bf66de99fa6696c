#pragma once
// Returning to the login screen, or quitting the game, from the player
// profile's system panel.
#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class HeadAttrReturn : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<HeadAttrReturn> create(bool toLogin, std::function<void()> openFn,
                                                std::function<void()> closeFn, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "HeadAttrReturn"; }
};

}  // namespace orv::app
