#pragma once
// The star-up confirmation of the hero detail screen: the coins the hero's
// next star costs. OK takes the price again and, when the player has the
// coins, runs the event the header set (its star-up request); otherwise it
// opens the coins not-enough dialog on the opening screen's layer. The
// shards are not tested here: the server decides.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class Hero;

class starUpDB : public ConfirmDB {
 public:
  starUpDB(std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC, int heroId);
  // The dialog for the hero's next star; `price` is the coins shown.
  static std::shared_ptr<starUpDB> create(std::function<void()> openFn, std::function<void()> closeFn,
                                          std::weak_ptr<UIControl> uiC, const Hero& hero);
  const char* typeName() const override { return "starUpDB"; }
  int heroId() const { return heroId_; }
  int64_t price() const { return price_; }
  // The next star's coins for an own hero by id; nothing when it has none.
  static std::optional<int64_t> priceOf(int heroId);

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  int heroId_;
  int64_t price_ = 0;
};

}  // namespace orv::app
