#pragma once
// One opponent card of the arena screen: a copy of the screen's card
// template with the opponent's figure, rank, power, level and name, a
// challenge button and a touch area that opens the opponent's player card.
// Until a record is shown the card is the bare template and its button and
// touch area do nothing.
//
// The three glow effects are made with the card and load their animation a
// frame later, so building the cards never waits for the effect files.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/models/arena/challenger.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {
class MyArm;
class heroArm;
}  // namespace orv::app

namespace orv::app::myArena {

class challengeEnemyInfo;

class challengeEnemyItem : public engine::ui::Layout {
 public:
  static constexpr const char* kEffect = "tab_46";
  static constexpr const char* kEffectDir = "res/common/animations/effect/arena/";
  static constexpr const char* kBottomGlow = "tab_46_2";
  static constexpr const char* kTopGlow = "tab_46_1";
  static constexpr const char* kFlash = "tab_46_3";
  static constexpr const char* kRankFont = "res/common/fonts/rank_number.fnt";
  static constexpr const char* kTutorialNode = "area_player_item_click";
  static constexpr const char* kStand = "stand";
  static constexpr int kInfoAlpha = 180;

  // `card` is a fresh copy of the template; it becomes this card's child.
  static std::shared_ptr<challengeEnemyItem> create(std::weak_ptr<challengeEnemyInfo> list,
                                                    const engine::ui::WidgetPtr& card, bool isTutorialCard);
  challengeEnemyItem(std::weak_ptr<challengeEnemyInfo> list, engine::ui::WidgetPtr card, bool isTutorialCard);
  const char* typeName() const override { return "challengeEnemyItem"; }

  // Shows one opponent. A built-in opponent's power is scaled by its rank's
  // factor the first time its record is shown (the record in `c` is
  // changed, so the model keeps the scaled value); later showings keep it.
  void setData(challenger& c);
  // The button, name, power, rank, both top glows, the figure and the touch
  // area together; the bottom glow is the list's to set.
  void setIsActive(bool on);
  void setBottomGlowVisible(bool on);

  // What the card does on its two touches (also what the tutorial calls).
  void onFight();
  bool onTouchPlayer();

  // What the card shows, for the list and tests.
  const std::optional<challenger>& shown() const { return shown_; }
  bool isActive() const { return active_; }
  bool isTutorialCard() const { return tutorial_; }
  engine::ui::Widget& card() const { return *card_; }
  engine::ui::Widget* fightButton() const { return fight_; }
  engine::ui::Widget* touchArea() const { return touch_; }
  MyArm* bottomGlow() const { return bottom_.get(); }
  MyArm* topGlow() const { return top_.get(); }
  MyArm* flash() const { return flash_.get(); }
  heroArm* figure() const { return figure_.get(); }
  std::string rankText() const;
  std::string powerText() const;
  std::string levelText() const;
  std::string nameText() const;

 private:
  void build();
  void loadEffects();
  engine::ui::Widget* part(const char* name) const;

  std::weak_ptr<challengeEnemyInfo> list_;
  engine::ui::WidgetPtr card_;
  bool tutorial_ = false;
  bool active_ = true;
  std::optional<challenger> shown_;
  engine::ui::Widget* fight_ = nullptr;
  engine::ui::Widget* touch_ = nullptr;
  engine::ui::Widget* armHolder_ = nullptr;
  std::shared_ptr<MyArm> bottom_, top_, flash_;
  std::shared_ptr<heroArm> figure_;
  std::shared_ptr<engine::ui::Text> rankTitle_, power_, level_, name_;
  std::shared_ptr<engine::ui::TextBMFont> rank_;
};

using challengeEnemyItemPtr = std::shared_ptr<challengeEnemyItem>;

// floor(power x factor) of a built-in opponent, exact for the table's
// factors (thousandths) and held within the integer range.
int64_t scaledNpcPower(int64_t power, double factor);

}  // namespace orv::app::myArena
