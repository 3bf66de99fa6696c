#pragma once
// A free-slot offer in another player's mine: "协助开采", the slot's
// recommended hero and bonus, and the time left until the mine ends,
// counting down each second and stopping at 0. It goes on
// MINE_ASSIST_CLOSE with the other assist views.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/uitab/mine/selectHeroPanel/mineOfferItem.h"

namespace orv::app::mineUi {

class mineHelpHeroItem : public mineOfferItem {
 public:
  // data {mid, AddValue, time}: `time` is the mine's end in server seconds
  // as the server sends them (the item shifts it to the local clock).
  static std::shared_ptr<mineHelpHeroItem> create(const nlohmann::json& data);
  const char* typeName() const override { return "mineHelpHeroItem"; }
  void btnClickOn() override;
  void onExit() override;
  // Seconds left now (0 at or past the end).
  int64_t secondsLeft() const;
  bool counting() const { return counting_; }

 private:
  void init(const nlohmann::json& data);
  void tick();

  std::optional<int64_t> end_;
  bool counting_ = false;
};

}  // namespace orv::app::mineUi
