#pragma once
// The card grid of the card-flip game, laid over the card area: nine cards,
// the start button and the dimmer that covers the area while a deal plays.
// It starts a game (0.5 s after the tap), deals the start reply's heroes and
// plays the 7.9 s deal on a timeline of its own, sends a turn for a tapped
// face-down card and applies the turn reply, and resumes a running game on
// entry. Replies are checked first: a deal without nine heroes and their
// shuffled permutation, or a turn without distinct slots and a position in
// them, shows nothing of it and logs. Its listeners go when it leaves.
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/uitab/altar/heroCard/HeroCardDeal.h"
#include "app/uitab/altar/heroCard/cardItem.h"
#include "base/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace orv::app {
class ActivityObjHeroCard;
}

namespace orv::app::altar {

class UIHeroCardController;

class cardInfo : public engine::ui::Layout {
 public:
  static constexpr const char* kListenerKey = "cardInfo";
  static constexpr const char* kStartNormal = "res/common/texture/button/btn_4.png";
  static constexpr const char* kStartPressed = "res/common/texture/button/btn_0.png";
  static constexpr float kStartX = 778, kStartY = 285;
  static constexpr int kStartZ = 999, kDimmerZ = 2, kCardZ = 10;
  static constexpr double kStartDelay = 0.5;
  // The deal's steps, in seconds from the start reply.
  static constexpr double kTurnDownAt = 2.0, kGatherAt = 2.7, kStretchAt = 3.4, kRuffleAt = 4.7, kSpreadAt = 7.4,
                          kDealtAt = 7.9;
  static constexpr double kGatherStep = 0.05, kGatherSecs = 0.1, kStretchStep = 0.1;
  static constexpr double kHopStep = 0.4, kHopSecs = 0.45, kGatherEndAfter = 2.1, kGatherEndSecs = 0.45;
  static constexpr double kSpreadSecs = 0.02, kSettleAfter = 0.05, kSettleSecs = 0.2;
  static constexpr float kSpreadScale = 1.2f;

  explicit cardInfo(std::weak_ptr<UIHeroCardController> fromClass);
  static std::shared_ptr<cardInfo> create(std::weak_ptr<UIHeroCardController> fromClass);
  const char* typeName() const override { return "cardInfo"; }
  void onExit() override;

  // The random sequence of the hops and the ruffle (the runtime's unless set).
  void setRandom(Random* random) { random_ = random; }

  void setCardTouchEnabled(bool enabled);
  void resetCard();
  void showCost(const std::vector<int>& openedSlots);
  // Resumes the object's running game, if any.
  void setData();
  void setCardHero(const HeroCardDeal& deal);
  void setCardEndPos(const HeroCardDeal& deal);
  void getRandomPos();
  void openCard();
  void setLayoutVisible(bool visible);
  // Applies the first `EncNum` records of a turn reply's reward list.
  void updateResBag(const nlohmann::json& encLst);

  // The start button released, a card released.
  void onStart();
  void onCardTap(cardItem& card);
  // The start and turn replies (the bus's HERO_CARD_OPEN and EXTRACT_HEROCARD).
  void onDeal(const nlohmann::json& actInfo);
  void onTurn(const nlohmann::json& reply);

  // What the grid holds (for the result panel and the tests).
  cardItem& card(int k) const { return *cards_.at(static_cast<size_t>(k - 1)); }
  engine::ui::Button* startBtn() const { return startBtn_.get(); }
  engine::ui::Layout* layout() const { return dimmer_.get(); }
  const ShuffleHops& hops() const { return hops_; }
  const std::optional<HeroCardDeal>& deal() const { return deal_; }
  // Where card k ends, gathered and spread (its slot's positions).
  engine::Vec2 endPos(int k) const { return playGridPos(endSlotOf(k)); }
  bool dealing() const;
  int deals() const { return deals_; }

 private:
  void initUI();
  void initCardPos();
  void listen();
  int endSlotOf(int k) const;
  ActivityObjHeroCard* actObj() const;
  // The checked deal of an ActInfo-like record {ActCond {IniHCLst, EndHCLst}}.
  std::optional<HeroCardDeal> readDeal(const nlohmann::json& info, const char* what) const;
  void startBack();
  void turnCard();
  void turnAllBack();
  void moveCard();
  void stretchCard();
  void ruffleCard();
  void moveToEndPos();
  void dealt();
  Random& random() const;

  std::weak_ptr<UIHeroCardController> fromClass_;
  std::array<std::shared_ptr<cardItem>, kHeroCards> cards_;
  std::shared_ptr<engine::ui::Button> startBtn_;
  std::shared_ptr<engine::ui::Layout> dimmer_;
  ShuffleHops hops_{};
  std::optional<HeroCardDeal> deal_;
  Random* random_ = nullptr;
  int deals_ = 0;
  bool listening_ = false;
};

}  // namespace orv::app::altar
