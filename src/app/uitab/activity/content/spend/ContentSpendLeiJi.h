#pragma once
// The counting kinds of the spending panel: stamina purchases, gold
// exchanges and epic summons, each row titled "count/need 次", with a button
// at the right of the bottom bar to the feature counted. What the player
// does there reaches the rows only through the server's progress and the
// red-dot update after it.
#include <string>
#include <vector>

#include "app/uitab/activity/content/spend/ContentSpend.h"

namespace orv::app::activityUi {

class ContentSpendLeiJi : public ContentSpend {
 public:
  using ContentSpend::ContentSpend;
  const char* typeName() const override { return "ContentSpendLeiJi"; }

  engine::ui::Button* jumpBtn() const { return jumpBtn_.get(); }
  // What the button does; the panel may be gone when it returns.
  virtual void jump() = 0;

 protected:
  void doInit() override;
  engine::ui::ButtonPtr createJumpBtn();
  std::vector<TitleSegment> rowSegments(double total, double need, bool met) const override;
  // The row caption (looked up) and the button's title (looked up).
  virtual std::string countCaption() const = 0;
  virtual std::string jumpTitle() const = 0;

 private:
  engine::ui::ButtonPtr jumpBtn_;
};

// Stamina purchases: the button opens the purchase dialog, or the used-up
// notice once today's purchases reached the VIP allowance.
class ContentSpendLeiJiBuyVitNum : public ContentSpendLeiJi {
 public:
  using ContentSpendLeiJi::ContentSpendLeiJi;
  const char* typeName() const override { return "ContentSpendLeiJiBuyVitNum"; }
  void jump() override;

 protected:
  std::string countCaption() const override;
  std::string jumpTitle() const override;
};

// Gold exchanges: the button opens the exchange (or its unlock toast).
class ContentSpendLeiJiBuyCoinNum : public ContentSpendLeiJi {
 public:
  using ContentSpendLeiJi::ContentSpendLeiJi;
  const char* typeName() const override { return "ContentSpendLeiJiBuyCoinNum"; }
  void jump() override;

 protected:
  std::string countCaption() const override;
  std::string jumpTitle() const override;
};

// Epic summons: the button opens the summoning altar over the screen.
class ContentSpendLeiJiGoldCallNum : public ContentSpendLeiJi {
 public:
  using ContentSpendLeiJi::ContentSpendLeiJi;
  const char* typeName() const override { return "ContentSpendLeiJiGoldCallNum"; }
  void jump() override;

 protected:
  std::string countCaption() const override;
  std::string jumpTitle() const override;
};

}  // namespace orv::app::activityUi
