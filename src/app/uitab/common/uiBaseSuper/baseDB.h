#pragma once
// The base of the game's confirmation, price and notice dialogs: the opening
// screen's plate with a rich-text body `text` of width `len` (380 unless a
// subclass sets another), an OK button, a cancel and a close button.
//
// A subclass is made by its own `create`: the base constructor runs `openFn`
// at once, keeps `closeFn` behind the close hook, makes the body and plays
// "bd_box_open"; the subclass fills the body and calls virtualInit(), which
// builds the plate. OK runs virtualSureEvent() and then the close step;
// cancel and close run the close step alone. The close step plays
// "bd_box_close" and runs the close hook, once; then the plate shrinks and
// the dialog removes itself.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"

namespace orv::app {

struct textureEntry;

class baseDB : public uiCDialogBox {
 public:
  static constexpr float kLen = 380;

  baseDB(std::function<void()> openFn, std::function<void()> closeFn, std::optional<ScreenRef> uiC,
         std::optional<float> len = std::nullopt);
  const char* typeName() const override { return "baseDB"; }

  // Builds the plate with `text` as the body; called once, after the body
  // is filled. A subclass changes the buttons after this.
  void virtualInit();

  CustomListLabel& text() { return *text_; }
  const CustomListLabel& text() const { return *text_; }
  float len() const { return len_; }
  // Drops the close callback (a confirmation that must not run it).
  void clearCloseEvent() { closeEvent_ = nullptr; }
  bool hasCloseEvent() const { return static_cast<bool>(closeEvent_); }

  // Body runs, as the dialogs write them: a run after the last one, a run
  // on a new line `spacing` below (directly below when absent), and a
  // currency's icon followed by its amount in the currency's colour.
  void addRun(const std::string& s, engine::Color3B color, bool outline = false,
              std::optional<float> fontSize = std::nullopt);
  void addLine(const std::string& s, engine::Color3B color, std::optional<float> spacing = std::nullopt,
               bool outline = false, std::optional<float> fontSize = std::nullopt);
  void addPrice(const textureEntry& currency, const std::string& amount, bool outline = false,
                std::optional<float> scale = std::nullopt, std::optional<float> fontSize = std::nullopt);

  // Plays a dialog sound under the opening screen.
  void playSound(const char* key) const;

 protected:
  // virtualInit() with another node standing in the body's place.
  void initWithBody(engine::NodePtr body);
  // What OK does before the dialog closes; nothing in the base.
  virtual void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType);
  // The sound and the close hook; runs once whichever button ends the dialog.
  void closeStep();

 private:
  float len_;
  std::function<void()> closeEvent_;
  std::shared_ptr<CustomListLabel> text_;
  bool closed_ = false;
};

}  // namespace orv::app
