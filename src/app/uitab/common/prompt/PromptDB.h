#pragma once
// The one-button prompt: a dialog of the base with its text in the text area
// and the OK button alone, centred at the bottom. A text that fits one line
// of the body's width is one centred label; a longer one wraps in the body.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/uiBaseSuper/baseDB.h"

namespace orv::app {

class PromptDB : public baseDB {
 public:
  static constexpr float kTextWidth = 380;
  static constexpr engine::Color3B kTextColor{175, 175, 206};

  // `openFn` runs at once when given; `closeFn` when the prompt closes.
  PromptDB(std::function<void()> openFn, std::function<void()> closeFn, std::optional<ScreenRef> ownerScreen);
  static std::shared_ptr<PromptDB> create(std::function<void()> openFn, std::function<void()> closeFn,
                                          std::optional<ScreenRef> ownerScreen, const std::string& text);
  const char* typeName() const override { return "PromptDB"; }

  // `fn` runs when the OK button is released; then the dialog plays its
  // close sound, runs the close function and closes with its shrinking
  // animation (when it is still on the screen).
  void setEvent(std::function<void()> fn);
  // The prompt's text as one label (the body itself when it fits a line).
  engine::ui::Text& text() { return *label_; }
  // The wrapping body (empty while the text fits one line).
  CustomListLabel& body() { return baseDB::text(); }
  // Whether the text is wrapped in the rich-text body.
  bool wrapped() const { return wrapped_; }

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  void build(const std::string& text);
  std::function<void()> event_;
  std::shared_ptr<engine::ui::Text> label_;
  bool wrapped_ = false;
};

using PromptDBPtr = std::shared_ptr<PromptDB>;

}  // namespace orv::app
