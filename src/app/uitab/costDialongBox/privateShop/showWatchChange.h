#pragma once
// The mystery-shop guard notices. When the guard changes or the merchant
// leaves while the player is involved, the notice says what happened and,
// on OK, ends what has become pointless:
//   1 the shop this player guarded was taken (OK only closes);
//   2 another player took the shop during this player's challenge (OK
//     reports the battle lost by escape and closes the battle screen);
//   3 the shop's owner changed before the challenge (OK closes the owner);
//   4 the merchant left this player's city (OK closes the owner);
//   5 the merchant left the other player's city (OK closes the battle screen).
// Cancel and the close button only close the notice. A notice without an
// owning screen belongs to the main city, which OK never closes.
#include <functional>
#include <memory>
#include <string>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class showWatchChange : public ConfirmDB {
 public:
  static constexpr engine::Color3B kGreen{0, 255, 42};
  static constexpr float kFontSize = 22, kSpacerSize = 16;

  showWatchChange(std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC,
                  int type);
  static std::shared_ptr<showWatchChange> create(std::function<void()> openFn, std::function<void()> closeFn,
                                                 std::weak_ptr<UIControl> uiC, int type,
                                                 const std::string& nickname);
  const char* typeName() const override { return "showWatchChange"; }
  int type() const { return type_; }
  // The screen OK closes for types 3 and 4 (the main city when none was given).
  const std::weak_ptr<UIControl>& uiC() const { return owner(); }

  // The bodies of types 1 to 5; each ends by building the plate.
  void setSelfWord(const std::string& nickname);
  void setOthersWord(const std::string& nickname);
  void setWathcChangeWord();
  void setMyShopNoExist();
  void setOthersShopNoExist();

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  void addSpacer();
  int type_;
};

}  // namespace orv::app
