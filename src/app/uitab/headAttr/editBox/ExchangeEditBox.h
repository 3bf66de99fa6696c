#pragma once
// The gift-code box: an empty field with its hint, no random button, at most
// 15 characters. The owner puts its own send in place and removes the box
// when a code was accepted.
#include <memory>
#include <string>

#include "app/uitab/headAttr/editBox/editBoxLayout.h"

namespace orv::app {

class ExchangeEditBox : public editBoxLayout {
 public:
  static constexpr int kMaxCode = 15;
  ExchangeEditBox();
  static std::shared_ptr<ExchangeEditBox> create(std::weak_ptr<UIControl> owner = {});
  const char* typeName() const override { return "ExchangeEditBox"; }
  void limitImputLen(const std::string& eventName) override;
  // The typed code without surrounding blanks.
  std::string code();
};

}  // namespace orv::app
