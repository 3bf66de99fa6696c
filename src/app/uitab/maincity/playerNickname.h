#pragma once
// The first naming of a new player, over the whole city: a fully dark
// backdrop that swallows every touch, a plate with two lines of the story,
// the name field, the random button, the back button and the confirm
// button. It opens with a random name asked of the server and sends the
// name as the free first naming. An accepted name stores the diamonds, the
// name and the coins, closes the dialog at once and, for a brand-new team
// with tutorials on, starts the first tutorial battle; a refused one shows
// the error's text and stays open. The back button and the device's back
// key leave the game for the zone choice (the team stays unnamed there).
//
// The replies are registered with the city's screen as owner; a reply that
// comes after the dialog has gone finds nothing to change.
#include <memory>
#include <string>

#include "app/NetworkM.h"
#include "app/UIControl.h"
#include "app/uitab/headAttr/editBox/editBoxLayout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class playerNickname : public editBoxLayout {
 public:
  static constexpr float kPlateW = 340, kPlateH = 150;
  static constexpr int kCityZ = 10000, kToastZ = 10001;
  static constexpr std::size_t kMaxNameBytes = 64;
  static constexpr float kButtonW = 140, kButtonH = 50;
  static constexpr const char* kLine1 = "从半空中掉落下来，昏迷了一小会";
  static constexpr const char* kLine2 = "是否记得自己的名字";
  static constexpr const char* kEmpty = "你的名字不能为空";

  // `currentNickname` is not used; `city` owns the replies and shows the toast.
  playerNickname(const std::string& currentNickname, std::weak_ptr<UIControl> city);
  // Builds the dialog, posts its opening sound and asks for a random name;
  // the caller adds it to the city's layer (at kCityZ).
  static std::shared_ptr<playerNickname> create(const std::string& currentNickname, std::weak_ptr<UIControl> city);
  const char* typeName() const override { return "playerNickname"; }

  void requestRandomName();
  void confirm();
  // Back to the zone choice: the game is left as by a return to the login.
  void backToZones();
  bool done() const { return done_; }
  engine::ui::Text& line1() { return *line1_; }
  engine::ui::Text& line2() { return *line2_; }

  // The player the first tutorial battle is for: named, level 1, no experience.
  static bool wantsFirstBattle();

 private:
  void onRandomName(const MsgData& reply);
  void onNamed(const MsgData& reply, const std::string& sent);
  void layOut();
  std::weak_ptr<playerNickname> weakSelf();

  std::weak_ptr<UIControl> city_;
  std::shared_ptr<engine::ui::Text> line1_, line2_;
  bool done_ = false;
};

}  // namespace orv::app
