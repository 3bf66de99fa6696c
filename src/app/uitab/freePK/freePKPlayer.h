#pragma once
// One of the free-duel screen's six opponent cards: the player's block
// (avatar, level, name, power, tier), the availability look and the invite
// button. A card shows nobody until its first setState; a card without a
// record ignores taps. The invite button runs the free-duel line-up check
// and, when it lets the player go on, posts INVITE_ENEMY_FIGHT {tag} and
// sends the invitation; a tap on the background posts PLAYER_PK_DETAIL
// with the shown duel record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class ladderPlayer;
namespace freePK {
class playerDetail;
}

// The flat view of a card's record that its block draws.
struct FreePkCardView {
  struct Hero {
    int64_t id = 0, lvl = 0, star = 0, color = 0;
  };
  int tag = 0;
  int state = 0;
  int64_t id = 0;
  int64_t mid = 0;
  std::string name;
  int64_t lvl = 0;
  int64_t power = 0;
  int64_t rank = 0;
  // Absent when the server sent none: no tier is shown then.
  std::optional<int64_t> score;
  std::vector<Hero> fmt;
  int64_t fmtNum = 0;
};

class freePKPlayer : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 345, kHeight = 95, kBgHeight = 105;
  static constexpr const char* kBtn = "res/common/texture/button/btn_1.png";
  static constexpr const char* kBtnPressed = "res/common/texture/button/btn_2.png";
  static constexpr const char* kBgFree = "res/common/texture/background/bg_40.png";
  static constexpr const char* kBgBusy = "res/common/texture/background/bg_48.png";
  static constexpr const char* kBgTruce = "res/common/texture/background/bg_41.png";
  static constexpr const char* kFightingLab = "res/uitab/uiLadder/textures/fighting_lab.png";
  static constexpr const char* kReadyLab = "res/uitab/uiLadder/textures/ready_lab.png";
  static constexpr const char* kTruceLab = "res/uitab/uiLadder/textures/unfight_lab.png";

  static std::shared_ptr<freePKPlayer> create(int tag, std::weak_ptr<UIControl> uiC);
  freePKPlayer(int tag, std::weak_ptr<UIControl> uiC);
  ~freePKPlayer() override;
  const char* typeName() const override { return "freePKPlayer"; }

  // Shows that record (shared with the model's list) and its look.
  void setState(std::shared_ptr<ladderPlayer> record);
  // The availability look; a state outside 0 to 3 keeps the look.
  void setIng(int state);
  // The invite button's release: the line-up check, then sendInvMsg.
  void clickInvite();
  void sendInvMsg();
  // The background's tap.
  void clickBg();

  int tag() const { return tag_; }
  const std::shared_ptr<ladderPlayer>& enemyObj() const { return enemyObj_; }
  const std::optional<FreePkCardView>& enemyIfLst() const { return enemyIfLst_; }
  // The look last drawn (none before the first).
  std::optional<int> look() const { return look_; }
  engine::ui::Button* btn() const { return btn_.get(); }
  engine::ui::ImageView* ingImg() const { return ingImg_.get(); }
  engine::ui::ImageView* bg() const { return bg_.get(); }
  freePK::playerDetail* icon() const { return icon_.get(); }

 private:
  void build();
  void fitLines();

  int tag_ = 0;
  std::weak_ptr<UIControl> uiC_;
  std::shared_ptr<engine::ui::ImageView> bg_;
  std::shared_ptr<freePK::playerDetail> icon_;
  std::shared_ptr<engine::ui::Button> btn_;
  std::shared_ptr<engine::ui::ImageView> ingImg_;
  std::shared_ptr<ladderPlayer> enemyObj_;
  std::optional<FreePkCardView> enemyIfLst_;
  std::optional<int> look_;
};

}  // namespace orv::app
