#pragma once
// The text-entry dialog on a dark centred layer: a plate with a one-line
// input, a random button, and cancel and send buttons. The base's send asks
// for a new nickname at the rename price and stays open for the answer;
// subclasses and owners put their own send in place. The input is cut while
// typing and at the end (shorter for texts with CJK characters).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"

namespace orv::app {

struct EditBoxEdit {
  float width = 300, height = 40;
  std::string text;
};
struct EditBoxPlate {
  float width = 420, height = 220;
};
struct EditBoxTitles {
  std::string cancle = "取 消", sure = "确 定";
};

class editBoxLayout : public CenterLayout {
 public:
  using Edit = EditBoxEdit;
  using Plate = EditBoxPlate;
  using Titles = EditBoxTitles;
  // The rename price outside the free case.
  static constexpr int64_t kRenamePrice = 100;

  editBoxLayout(Edit edit, Plate plate, Titles titles);
  static std::shared_ptr<editBoxLayout> create(Edit edit = {}, Plate plate = {}, Titles titles = {});
  const char* typeName() const override { return "editBoxLayout"; }

  // The base's cut: 15 or 24 characters while typing ("changed"), 7 or 12 at
  // the end ("ended"), the smaller numbers when the text holds a byte above 127.
  virtual void limitImputLen(const std::string& eventName);
  static bool checkHasChinese(const std::string& text);
  void setEditBoxPosition(float x, float y);
  // 1 the cancel button, 2 the send button, 3 the random button.
  void setBtnPosition(float x, float y, int which);
  // 1 the cancel button, 2 the send button.
  void setBtnSize(float width, float height, int which);
  // The random button: shrinks while pressed, runs `fn` on release.
  void setRamdomEvent(std::function<void()> fn);
  // The send button's work; the base's asks for the rename.
  void setSureEvent(std::function<void()> fn) { sure_ = std::move(fn); }
  // The screen whose layer shows the dialog's prompts (none: the scene).
  void setOwner(std::weak_ptr<UIControl> owner) { owner_ = std::move(owner); }
  // Run whenever the dialog closes through its own buttons.
  std::function<void()> onExit;

  engine::ui::EditBox& editBox() { return *edit_; }
  NineEnabledButton& returnBtn() { return *returnBtn_; }
  NineEnabledButton& sureBtn() { return *sureBtn_; }
  engine::ui::Button& randomBtn() { return *randomBtn_; }
  const std::string& initName() const { return initName_; }
  int64_t cost() const { return cost_; }
  // Closes as by cancel, with or without the closing sound.
  void close(bool withSound);

 protected:
  void defaultSure();
  void toast(const std::string& text);

 private:
  void init(const Edit& edit, const Plate& plate, const Titles& titles);

  std::shared_ptr<engine::ui::EditBox> edit_;
  std::shared_ptr<NineEnabledButton> returnBtn_, sureBtn_;
  std::shared_ptr<engine::ui::Button> randomBtn_;
  engine::NodePtr plate_;
  std::function<void()> sure_;
  std::weak_ptr<UIControl> owner_;
  std::string initName_;
  int64_t cost_ = 0;
  bool closed_ = false;
};

}  // namespace orv::app
