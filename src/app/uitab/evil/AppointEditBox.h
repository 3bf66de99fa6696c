#pragma once
// The name box of the invasion's stage panel: the discoverer types the
// nickname of the player he calls in. The panel sets the confirm button's
// work and closes the box once the server accepted the name; cancel closes
// it at once.
#include <memory>
#include <string>

#include "app/uitab/headAttr/editBox/editBoxLayout.h"

namespace orv::app::evilUi {

class AppointEditBox : public editBoxLayout {
 public:
  static constexpr float kEditW = 300, kEditH = 40;
  static constexpr float kBoxW = 400, kBoxH = 200;
  // The reply code shown for every code the table does not know.
  static constexpr int kOtherError = 37;

  AppointEditBox();
  static std::shared_ptr<AppointEditBox> create();
  const char* typeName() const override { return "AppointEditBox"; }

  // The toast of an appoint reply: code 0 names `name`, 25 the invasion's
  // open level; an unknown code reads as code 37.
  static std::string replyText(int errCode, const std::string& name);
  // The typed name.
  std::string name();
};

}  // namespace orv::app::evilUi
