#pragma once
// The mines' message box, in five kinds: buy energy (1), give up the rob
// being fought and search again (2), and the assistance notices: the mine
// filled up (3), its time ran out (4), the chosen slot was taken (5). OK
// does the kind's action once; kinds 3 to 5 show that button alone.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class mineDialogBox : public ConfirmDB {
 public:
  static constexpr int kBuyEnergy = 1;
  static constexpr int kGiveUpRob = 2;
  static constexpr int kMineFull = 3;
  static constexpr int kMineTimeOut = 4;
  static constexpr int kSlotTaken = 5;

  using ConfirmDB::ConfirmDB;
  // `uiC` is the opening screen (kind 2: the mine screen); `data` holds the
  // nicknames of kinds 3 to 5 (3: the three in slot order, 4: the owner's,
  // 5: the taker's). Nothing (logged) for an unknown kind.
  static std::shared_ptr<mineDialogBox> create(std::function<void()> onOpen, std::function<void()> onClose,
                                               std::weak_ptr<UIControl> uiC, int kind, nlohmann::json data = nullptr);
  const char* typeName() const override { return "mineDialogBox"; }
  int kind() const { return kind_; }
  // What the body says, its runs joined.
  std::string shownText() const;
  // Diamonds of the next energy purchase after `bought` today.
  static int64_t energyPrice(int64_t bought);

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  void fill(const nlohmann::json& data);
  void act();

  int kind_ = 0;
  bool acted_ = false;
};

}  // namespace orv::app
