#pragma once
// The confirm dialogs: a plate in the middle of a darkened screen with the
// caller's content, a cancel and a confirm button. The caller adds the dialog
// to a screen or the running scene itself; it enters in front of what is
// there (a CenterLayout), whatever depth it was given. Each
// handler runs first; then the dialog closes itself (unless the handler
// already took it off the screen). While it closes no further tap reaches it,
// so each handler runs at most once.
#include <functional>
#include <memory>
#include <optional>

#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"

namespace orv::app {

struct DialogParams {
  // Content that draws downward from its origin (a rich-text line), `w` wide.
  engine::NodePtr ui;
  float w = 0;
  // Confirm released: (sender, phase); the phase is always a release.
  NineEnabledButton::PhaseHandler sEvent;
  // Cancel or close released.
  std::function<void()> cEvent;
};

// The height of a dialog's content: its own answer when it draws downward,
// else its content size.
float dialogContentHeight(const engine::Node& content);

// The 470 x 260 dialog with a framed text area, a divider, cancel on the
// left, confirm on the right and a close button in the corner.
class dialogBoxNew : public CenterLayout {
 public:
  static constexpr float kPlateWidth = 470, kPlateHeight = 260;
  static constexpr float kAreaWidth = 400, kAreaHeight = 140;

  dialogBoxNew();
  static std::shared_ptr<dialogBoxNew> create();
  const char* typeName() const override { return "dialogBoxNew"; }

  // Builds and shows the dialog; called once, after the content is filled.
  void init(DialogParams params);
  // Makes the text area and the plate `dy` taller after init: the area's
  // top and the close button rise, the buttons stay at the plate's foot and
  // the area's children keep their places from its bottom.
  void growArea(float dy);

  NineEnabledImageView* bg() const { return bg_.get(); }
  NineEnabledImageView* txtBg() const { return txtBg_.get(); }
  NineEnabledButton* sBtn() const { return sBtn_.get(); }
  NineEnabledButton* cBtn() const { return cBtn_.get(); }
  engine::ui::Button* closeBtn() const { return closeBtn_.get(); }

 protected:
  // Runs `handler`, then closes, unless the dialog left the screen meanwhile.
  void thenClose(const std::function<void()>& handler);

 private:
  std::shared_ptr<NineEnabledImageView> bg_, txtBg_;
  std::shared_ptr<NineEnabledButton> sBtn_, cBtn_;
  std::shared_ptr<engine::ui::Button> closeBtn_;
};

// dialogBoxNew with the opening screen attached.
class uiCDialogBox : public dialogBoxNew {
 public:
  explicit uiCDialogBox(std::optional<ScreenRef> uiC);
  static std::shared_ptr<uiCDialogBox> create(std::optional<ScreenRef> uiC);
  const char* typeName() const override { return "uiCDialogBox"; }
  const std::optional<ScreenRef>& uiC() const { return uiC_; }

 private:
  std::optional<ScreenRef> uiC_;
};

// The older dialog whose plate is sized to its content, without text area,
// divider or close button; its confirm handler takes no arguments.
class dialogBox : public CenterLayout {
 public:
  dialogBox();
  static std::shared_ptr<dialogBox> create();
  const char* typeName() const override { return "dialogBox"; }

  void init(engine::NodePtr ui, float w, std::function<void()> sEvent, std::function<void()> cEvent);

  NineEnabledImageView* bg() const { return bg_.get(); }
  NineEnabledButton* sBtn() const { return sBtn_.get(); }
  NineEnabledButton* cBtn() const { return cBtn_.get(); }

 private:
  std::shared_ptr<NineEnabledImageView> bg_;
  std::shared_ptr<NineEnabledButton> sBtn_, cBtn_;
};

// A dialog button (kit::kDialogButton) of that size.
std::shared_ptr<NineEnabledButton> makeDialogButton(float width, float height, const std::string& title);

}  // namespace orv::app
