#pragma once
// The settings buttons of the profile: music on/off, the blacklist, sound
// effects on/off, each stored at once in the player's settings file, and
// the heading of the reminder switches.
#include <functional>
#include <memory>
#include <string>

#include "app/UIControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class BtnCtrl : public std::enable_shared_from_this<BtnCtrl> {
 public:
  static constexpr int kMusic = 1, kBlackLst = 2, kEff = 3;
  struct Record {
    engine::ui::Button* btn = nullptr;
    engine::ui::Widget* black = nullptr;
    int type = 0;
  };
  // Binds the button; its release handler holds the control weakly.
  static std::shared_ptr<BtnCtrl> create(Record record, std::weak_ptr<UIControl> wrapper);
  BtnCtrl(Record record, std::weak_ptr<UIControl> wrapper);
  // Title for the type and state.
  void setBtnText();
  void showMsgInfoPanel(const std::string& text);
  // The music and effects buttons' release.
  void toggle();
  bool isOpen() const { return isOpen_; }
  std::string title() const { return title_ ? title_->getString() : std::string(); }
  bool overlayShown() const { return rec_.black && rec_.black->isVisible(); }
  engine::ui::Button* button() const { return rec_.btn; }

 private:
  Record rec_;
  std::weak_ptr<UIControl> wrapper_;
  std::shared_ptr<engine::ui::Text> title_;
  bool isOpen_ = false;
};

class PlayerSystemCtrl {
 public:
  // `openBlackLst` runs on the blacklist button's release.
  PlayerSystemCtrl(engine::ui::Widget& scrollView, std::weak_ptr<UIControl> wrapper,
                   std::function<void()> openBlackLst);
  BtnCtrl* button(int type) const;

 private:
  std::shared_ptr<BtnCtrl> music_, blackLst_, eff_;
};

}  // namespace orv::app
