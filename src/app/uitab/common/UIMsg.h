#pragma once
// The modal message box: a dimmed full-screen mask that swallows every touch,
// with a centred plate showing a text of one or more lines and a row of
// buttons spread evenly under it. The caller adds the box; it enters in
// front of everything its parent holds (below the floating notices). A button click (on the release) runs its callback and removes the
// box, unless the box is kept open or the callback already took it away.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/ListLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

struct MsgButton {
  std::string label;
  std::function<void()> callBack;
  std::weak_ptr<engine::ui::Button> target;  // filled in by the box
};

class UIMsg : public engine::ui::Layout {
 public:
  static constexpr float kMinHeight = 100, kStartWidth = 400, kSideMargin = 40, kTextMargin = 30;
  static constexpr float kButtonBand = 80, kButtonCentreY = 52;
  static constexpr uint8_t kMaskOpacity = 125;
  static constexpr engine::Color3B kTextColor{172, 176, 206};

  // Use create(): the buttons are made once the box is shared.
  UIMsg(std::optional<std::vector<MsgButton>> buttons, bool keepOpen);
  // `buttons` absent: "确  定" and "取  消", both only closing the box. An
  // empty list gives a box without buttons, which its owner removes.
  // `owner` is accepted and not read (callers pass their screen).
  static std::shared_ptr<UIMsg> create(const void* owner = nullptr,
                                       std::optional<std::vector<MsgButton>> buttons = std::nullopt,
                                       bool keepOpen = false);
  const char* typeName() const override { return "UIMsg"; }
  // Enters in front of its siblings, whatever depth the caller gave.
  void onEnter() override;

  void setString(const std::string& text, std::optional<float> fontSize = std::nullopt,
                 std::optional<float> width = std::nullopt);
  void setString(const std::vector<std::string>& lines, std::optional<float> fontSize = std::nullopt,
                 std::optional<float> width = std::nullopt);
  // Widens the text area (never narrows it) and lays the buttons out again.
  void setTextWith(float width);
  float getWidth() const { return w_; }
  float getHeight() const { return h_; }
  // Items of a multi-line list that the box keeps but does not show.
  void append(const RunAttr& attributes, std::optional<float> space, const std::string& text);

  const std::vector<MsgButton>& buttons() const { return buttons_; }
  engine::ui::Layout& mask() { return *mask_; }
  engine::ui::Layout& content() { return *content_; }
  engine::ui::ImageView& plate() { return *bg_; }
  CustomLabel& label() { return *label_; }
  float textWidth() const { return textWidth_; }

 private:
  void buildButtons();
  void layoutWidth();
  void recentre();
  void showText(const std::string& text, const std::string& longestLine, std::optional<float> fontSize,
                std::optional<float> width);
  void clicked(size_t index);

  std::vector<MsgButton> buttons_;
  bool m_bIsNotRmvSelf;
  std::map<size_t, bool> buttonHaveRemoveIdx_;
  std::shared_ptr<engine::ui::Layout> mask_, content_;
  std::shared_ptr<engine::ui::ImageView> bg_;
  std::shared_ptr<CustomLabel> label_;
  std::vector<std::shared_ptr<engine::ui::Button>> widgets_;
  float textWidth_ = kStartWidth;
  float buttonsWidth_ = 0;
  float w_ = kStartWidth, h_ = kMinHeight;
  std::shared_ptr<ListLabel> list_;
};

using UIMsgPtr = std::shared_ptr<UIMsg>;

}  // namespace orv::app
