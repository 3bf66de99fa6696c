#pragma once
// The reward pop-up: a modal window over a black backdrop with a title, an
// OK button, a close button, and optionally a scrolling text list and a
// scrolling attachment list. Variants choose which lists they show. The
// pop-up sends nothing itself: the caller's three actions hear the player.
//
// OK runs: OK action, sound, close, exit action. The close button runs:
// close, exit action, close-button action. One tap of OK runs its action once.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/mail/MailM.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/encourage/part/EncParts.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class encBase : public CenterLayout {
 public:
  static constexpr const char* BG_KEY = "bg";
  static constexpr float kStrLstMaxHeight = 215;
  static constexpr float kStrOnlyExtra = 170;
  static constexpr const char* kOkSound = "res/common/sounds/effect/button/bd_box_close.mp3";
  enum BtnType { kClaim = 1, kBack = 2, kGoTo = 3 };
  struct Sizes {
    float outerW = 350, outerH = 537, innerW = 320, innerH = 510;
  };

  encBase();
  encBase(Sizes sizes, float infoLstMinHeight);
  const char* typeName() const override { return "encBase"; }

  void setTitle(const std::string& text);
  void setBtnType(int type);
  void setIsStrOnly();
  void showBtnEff();
  void setBtnEvent(std::function<void()> fn) { if (fn) btnEvent_ = std::move(fn); }
  void setExitEvent(std::function<void()> fn) { if (fn) exitEvent_ = std::move(fn); }
  void setXbtnEvent(std::function<void()> fn) { if (fn) exitXEvent_ = std::move(fn); }
  // Closes the pop-up (it removes itself once shrunk) and runs the exit action.
  void onExitPopup();

  void initFirstListView();
  void initInfoBg();
  void initSecondListView();
  virtual void setStr(const std::string& text);
  void setSender(const std::string& name, bool mailSender);
  // Shows the list in place of the one shown.
  void setEncourage(const std::vector<Mailbox::RewardEntry>& list);

  // The OK and close buttons' taps.
  void tapOk();
  void tapClose();

  float width() const { return width_; }
  float height() const { return height_; }
  engine::ui::Text* title() const { return title_.get(); }
  okBtn* btn() const { return btn_.get(); }
  engine::ui::Button* closeBtn() const { return close_.get(); }
  strListView* Lst_1() const { return lst1_.get(); }
  infoListView* Lst_2() const { return lst2_.get(); }
  engine::ui::ImageView* info_bg() const { return infoBg_.get(); }
  // The attachment rows' name and count texts, top to bottom.
  std::vector<std::pair<std::string, std::string>> encourageRows() const;
  // Title scale for a text of that many UTF-8 bytes.
  static float titleScale(size_t bytes);
  // A mail's text with every "{n}" as a line break.
  static std::string lineBreaks(std::string text);

 protected:
  void onEnter() override;

  std::shared_ptr<engine::ui::ImageView> outer_, inner_, titleBar_, infoBg_;
  std::shared_ptr<engine::ui::Text> title_, infoTitle_;
  std::shared_ptr<okBtn> btn_;
  std::shared_ptr<engine::ui::Button> close_;
  std::shared_ptr<strListView> lst1_;
  std::shared_ptr<infoListView> lst2_;
  float width_, height_;
  float strLstHeight_ = kStrLstMaxHeight;
  float infoLstMinHeight_;

 private:
  std::function<void()> btnEvent_, exitEvent_, exitXEvent_;
  bool shown_ = false;
  bool running_ = false;
};

// One mail: its text, sender and date, and with attachments their list and
// the claim button ("领 取"), else the back button ("返 回") and a taller text.
class encEmail : public encBase {
 public:
  explicit encEmail(bool withoutAttachments = false);
  static std::shared_ptr<encEmail> create(bool withoutAttachments = false);
  const char* typeName() const override { return "encEmail"; }
  void setStr(const std::string& text) override;
  void setTime(int year, int month, int day);
};

// The collect-all summary: the merged attachments and "一键领取".
class encAll : public encBase {
 public:
  encAll();
  static std::shared_ptr<encAll> create();
  const char* typeName() const override { return "encAll"; }
};

}  // namespace orv::app
