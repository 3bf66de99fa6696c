#pragma once
// A hero of the line-up screen's list: the portrait of an own hero (tabs 1
// to 4) or of a union hired hero (tab 5, with its hire price under it). A
// tap places the hero (the screen flies it onto the grid) or takes it off
// again; the icon refuses a second hired hero, a hero already on the grid,
// a dead hero and a full line-up, each with its message to the screen.
// After an accepted tap the icon ignores taps for kTapPause seconds.
//
// In the climb tower and the mine robbery the portrait carries the run's HP
// and energy bars and shows a hero at 0 HP dead. In the mine defence an
// icon keeps the first mark it is given: recommended (1), busy in another
// mine (2) or stationed in the union barracks (3); a busy hero cannot be
// placed.
//
// It lives in the list's own namespace: the bag's hero chooser has a
// portrait class of the same name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/models/FmtM.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"
#include "app/uitab/lineup/selectHero/sortHeroLst.h"

namespace orv::app {

class Hero;

namespace selectHero {

class heroIcon : public myActorIconPlus {
 public:
  static constexpr double kTapPause = 0.25;
  static constexpr const char* kGuidePrefix = "lineupSelHeroPos_";
  static constexpr float kPriceGap = 38, kPriceSize = 22;
  // The mine defence's marks.
  static constexpr int kMarkRecommended = 1, kMarkMine = 2, kMarkBarracks = 3;
  // The refusals' kinds in LINEUP_SHOW_MES {type}.
  static constexpr int kShowFull = 1, kShowNextStep = 2, kShowDead = 3;

  struct SelectParams {
    bool isSelect = false;
    bool isTouch = false;        // a player's tap: post and refuse
    std::optional<int> mineType;  // a mark; leaves the selection alone
  };

  heroIcon(const HeroIconParams& params, SlotRecord fmtValue, int tab);
  // An own hero of tabs 1 to 4 / a hired hero of tab 5.
  static std::shared_ptr<heroIcon> create(const Hero& hero, int tab);
  static std::shared_ptr<heroIcon> create(const HiredHero& hero, int tab);
  const char* typeName() const override { return "heroIcon"; }

  // Wires the release of a tap.
  void initTouchEvnet();
  // The tap handler (also the tutorial's): true when the tap was accepted.
  bool onTap();
  // Applies a tap, a mark or a refresh; true when the selection changed.
  bool selectState(const SelectParams& params);
  const SlotRecord& getFmtValue() const { return fmtValue_; }
  int heroID() const { return fmtValue_.HeroID; }
  bool isHired() const { return tab_ == sortHeroLst::kTabHired; }
  // Dead, or the line-up counts as full.
  bool isErr() const;
  std::optional<int> mineType() const { return mineType_; }
  bool paused() const { return paused_; }
  const std::optional<std::string>& guideNodeName() const { return guideNodeName_; }
  void setGuideNodeName(std::string name) { guideNodeName_ = std::move(name); }
  engine::ui::Text* priceLabel() const { return price_.get(); }

  // The icon map's key: owner id, "_", hero id.
  static std::string keyOf(int64_t owner, int heroId);
  std::string key() const { return keyOf(fmtValue_.PlayerID, fmtValue_.HeroID); }
  // The portrait record of a hero of the open line-up's mode: its bars and
  // death in the climb tower and the mine robbery.
  static HeroIconParams portraitOf(int64_t owner, int heroId, std::optional<int> color, std::optional<int> star,
                                   std::optional<int> lvl);

 private:
  void addPrice();
  void startPause();
  // Why placing this hero is refused (a LINEUP_SHOW_MES type), if it is.
  std::optional<int> refusalOf() const;
  static void showMes(const nlohmann::json& payload);

  SlotRecord fmtValue_;
  int tab_;
  std::optional<int> mineType_;
  std::optional<std::string> guideNodeName_;
  bool paused_ = false;
  std::shared_ptr<engine::ui::ImageView> coin_;
  std::shared_ptr<engine::ui::Text> price_;
};

using heroIconPtr = std::shared_ptr<heroIcon>;

}  // namespace selectHero
}  // namespace orv::app
