#pragma once
// The rename box of the profile: the current nickname in the field, a random
// button asking the server for a name, the base's send (the price
// confirmation follows on the profile). It closes when the profile reports
// the rename accepted, and shows the random name the profile passes on. Its
// listeners end with the box: by its own close, or when it leaves the scene.
#include <memory>
#include <string>

#include "app/uitab/headAttr/editBox/editBoxLayout.h"

namespace orv::app {

class headAttrNameEditBox : public editBoxLayout {
 public:
  explicit headAttrNameEditBox(const std::string& currentNickname);
  static std::shared_ptr<headAttrNameEditBox> create(const std::string& currentNickname,
                                                     std::weak_ptr<UIControl> owner = {});
  const char* typeName() const override { return "headAttrNameEditBox"; }
 private:
  void initRandomBtn();
  void listen();
  void stopListening();
  bool listening_ = false;
};

}  // namespace orv::app
