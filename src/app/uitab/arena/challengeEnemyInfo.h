#pragma once
// One offered opponent on the hall's arena panel: the head, the name, power
// and rank, and a challenge button that posts ARENA_CHALLENGER. Holding the
// card shows the opponent's detail card (the arena form) on the hall's
// layer; letting go hides it. Not the arena screen's opponent list of the
// same name (myArena).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/models/arena/challenger.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

namespace arenaIcon {
class playerTouchIcon;
}
namespace ladderCard {
class playerDetail;
}

class challengeEnemyInfo : public engine::ui::ImageView {
 public:
  static constexpr const char* kBg = "res/uitab/arena/challengeEnemy.png";
  static constexpr const char* kBtn = "res/common/texture/button/btn_4.png";
  static constexpr const char* kBtnPressed = "res/common/texture/button/btn_5.png";
  static constexpr float kHeadLen = 100;
  // Where the detail card shows, from the card's position on screen.
  static constexpr float kIntroDx = 80, kIntroDy = 235;
  static constexpr int kIntroZ = 100;

  challengeEnemyInfo();
  ~challengeEnemyInfo() override;
  static std::shared_ptr<challengeEnemyInfo> create();
  const char* typeName() const override { return "arenaChallengeEnemyInfo"; }

  // Keeps the owner's wrapper and layer; before the first init.
  void setUic(PvpPanelOwner& owner);
  // The first call builds the parts (only x.data.mid is read, the
  // placeholder head); every later call fills the card from x, unless it
  // names the opponent already shown.
  void init(const challenger& x);
  // setEnabled (the widget's): a disabled card takes no touches, its button
  // included.

  // The button's action: ARENA_CHALLENGER with the opponent (nothing without one).
  void challenge();
  void showIntro();
  void hideIntro();

  int64_t id() const { return id_; }
  int64_t rank() const { return rank_; }
  const std::optional<challenger>& data() const { return data_; }
  bool isInit() const { return isInit_; }
  std::string nameText() const;
  std::string powerText() const;
  std::string rankText() const;
  engine::ui::Button* btn() const { return btn_.get(); }
  arenaIcon::playerTouchIcon* head() const { return head_.get(); }
  ladderCard::playerDetail* intro() const { return intro_.get(); }

 private:
  void build(const challenger& x);
  void fill(const challenger& c);
  void onEnabledChanged() override;
  std::weak_ptr<challengeEnemyInfo> weakSelf();

  int64_t id_ = -1;
  int64_t rank_ = 0;
  std::optional<challenger> data_;
  bool isInit_ = false;
  std::weak_ptr<UIControl> uiC_;
  std::weak_ptr<engine::Node> layer_;
  std::shared_ptr<arenaIcon::playerTouchIcon> head_;
  std::shared_ptr<engine::ui::Text> name_, power_, rankLab_, powerCap_, rankCap_;
  std::shared_ptr<engine::ui::Button> btn_;
  std::shared_ptr<ladderCard::playerDetail> intro_;
};

}  // namespace orv::app
