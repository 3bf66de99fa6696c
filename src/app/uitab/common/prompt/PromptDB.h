#pragma once
// The one-button prompt dialog over the confirm dialog: a text in the text
// area and the confirm button alone, centred at the bottom. It plays the
// dialog's open sound when made and its close sound when confirmed.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"

namespace orv::app {

class PromptDB : public dialogBoxNew {
 public:
  static constexpr float kTextWidth = 380;
  static constexpr engine::Color3B kTextColor{175, 175, 206};

  // `openFn` runs at once when given; `closeFn` after a confirmed prompt.
  PromptDB(std::function<void()> openFn, std::function<void()> closeFn, std::optional<ScreenRef> ownerScreen);
  static std::shared_ptr<PromptDB> create(std::function<void()> openFn, std::function<void()> closeFn,
                                          std::optional<ScreenRef> ownerScreen, const std::string& text);
  const char* typeName() const override { return "PromptDB"; }

  // `fn` runs when the confirm button is released; then the dialog plays its
  // close sound, runs the close function and closes with its shrinking
  // animation (when it is still on the screen).
  void setEvent(std::function<void()> fn);
  engine::ui::Text& text() { return *text_; }

 private:
  void build(const std::string& text);
  std::function<void()> closeFn_;
  std::function<void()> event_;
  std::optional<ScreenRef> owner_;
  std::shared_ptr<engine::ui::Text> text_;
};

using PromptDBPtr = std::shared_ptr<PromptDB>;

}  // namespace orv::app
