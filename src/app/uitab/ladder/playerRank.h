#pragma once
// One row of a ranking list, 700 x 110, in one of two modes chosen by the
// first build call:
// - ladder (init): place, head, nickname, tier name in the tier's colour,
//   the tier animation and the score; a tap pops the owner's detail card up;
// - arena (initRank): rank, head with level, VIP badge, nickname, power, the
//   rank's daily reward and a line about the current win streak; a tap opens
//   the player-info popup.
// Derived rows (the arena win pop-up, the guard week ranking) replace some
// steps, so the steps are virtual and the parts protected.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/arena/challenger.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {

class MyArm;
namespace arenaIcon {
class playerIcon;
}
namespace ladderCard {
class playerDetail;
}

// The list screen that holds ladder rows, as a row's tap needs it: the list
// stops taking touches and the touch catcher starts while the card is up.
struct RankRowOwner {
  std::weak_ptr<engine::ui::Widget> rankLv;
  std::weak_ptr<engine::ui::Widget> rankLayer;
};

// The win-streak line's three fixed parts for streaks 1 to 10.
struct RankStreakPhrase {
  std::string opening, separator, phrase, closing;
};

class playerRank : public engine::ui::Layout {
 public:
  enum class Mode { None, Ladder, Arena };
  static constexpr float kWidth = 700, kHeight = 110;
  static constexpr int kMaxStreakPhrase = 10;
  static constexpr const char* kRankFont = "res/common/fonts/rank_number.fnt";
  static constexpr const char* kNoPlayer = "res/uitab/uiLadder/textures/no_player.png";
  static constexpr const char* kVipBg = "res/common/texture/background/bg_name_4_1.png";
  static constexpr const char* kVip = "res/common/texture/VIP.png";
  static constexpr const char* kMoneyBg = "res/common/texture/background/bg_number_1.png";
  static constexpr const char* kGradeDir = "res/common/animations/grade/";

  playerRank();
  static std::shared_ptr<playerRank> create();
  const char* typeName() const override { return "playerRank"; }

  // Ladder mode.
  void init();
  // Arena mode.
  void initRank();

  // Fills a ladder row from a free-duel player entry; without a place the
  // player's ladder rank is shown. An entry that does not read is logged and
  // changes nothing.
  void setData(const nlohmann::json& entry, std::optional<int64_t> place = std::nullopt);
  // The empty-list notice; a later setData brings the row back.
  void setNoPlayer();
  // Fills an arena row from an arena ranking entry.
  virtual void setRankData(const nlohmann::json& entry);
  // The detail card, the owner's panel and the owner; a row without a card
  // ignores taps.
  void setIntro(std::shared_ptr<ladderCard::playerDetail> card, std::weak_ptr<engine::Node> panel, RankRowOwner owner);

  // The background texture of a place.
  static const char* bgOfPlace(int64_t place);
  // The phrase of a streak, capped at 10; none for 0 or less.
  static std::optional<RankStreakPhrase> streakPhrase(int64_t streak);

  Mode mode() const { return mode_; }
  bool isNoPlayer() const { return noPlayer_; }
  engine::ui::ImageView& bg() { return *bg_; }
  engine::ui::TextBMFont& rankLab() { return *rankLab_; }
  arenaIcon::playerIcon& icon() { return *icon_; }
  engine::ui::ImageView& vipBg() { return *vipBg_; }
  engine::ui::Text& vipLab() { return *vipLab_; }
  // Ladder labels 1 to 4 (index 0 to 3).
  engine::ui::Text& label(int index) { return *label_.at(static_cast<size_t>(index)); }
  MyArm& gradeImg() { return *gradeImg_; }
  // The tier animation now loaded; none when the score has no tier.
  const std::optional<std::string>& gradeName() const { return gradeName_; }
  engine::ui::Text& name() { return *name_; }
  engine::ui::Text& power() { return *power_; }
  // Coins, diamonds, medals (index 0 to 2).
  engine::ui::Text& money(int index) { return *money_.at(static_cast<size_t>(index)); }
  engine::ui::ImageView& moneyIcon(int index) { return *moneyIcon_.at(static_cast<size_t>(index)); }
  // The streak parts one to five (index 0 to 4).
  engine::ui::Text& streakPart(int index) { return *streak_.at(static_cast<size_t>(index)); }
  const nlohmann::json& data() const { return data_; }
  const std::optional<challenger>& chlgObj() const { return chlgObj_; }

 protected:
  virtual void addLadderEvent();
  virtual void addArenaEvent();
  virtual void setBg();
  virtual void _initIcon();
  virtual void _initLab();
  virtual void _initGrade();
  virtual void _initRankLab();
  void rankDesc();
  void showPlace(int64_t place, std::optional<engine::Size> plate);
  void layStreakLine();
  void openCard();

  Mode mode_ = Mode::None;
  bool noPlayer_ = false;
  std::shared_ptr<engine::ui::ImageView> bg_, vipBg_, vipImg_, moneyBg_;
  std::shared_ptr<engine::ui::TextBMFont> rankLab_;
  std::shared_ptr<arenaIcon::playerIcon> icon_;
  std::shared_ptr<engine::ui::Text> vipLab_;
  std::array<std::shared_ptr<engine::ui::Text>, 4> label_{};
  std::shared_ptr<MyArm> gradeImg_;
  std::optional<std::string> gradeName_;
  std::shared_ptr<engine::ui::Text> name_;
  std::shared_ptr<engine::ui::Text> powerCap_, power_, moneyCap_;
  std::array<std::shared_ptr<engine::ui::Text>, 3> money_{};
  std::array<std::shared_ptr<engine::ui::ImageView>, 3> moneyIcon_{};
  std::array<std::shared_ptr<engine::ui::Text>, 5> streak_{};
  std::array<RankStreakPhrase, kMaxStreakPhrase> desc_{};
  nlohmann::json data_;
  std::optional<challenger> chlgObj_;
  std::weak_ptr<ladderCard::playerDetail> intro_;
  std::weak_ptr<engine::Node> panel_;
  RankRowOwner owner_;
};

using playerRankPtr = std::shared_ptr<playerRank>;

}  // namespace orv::app
