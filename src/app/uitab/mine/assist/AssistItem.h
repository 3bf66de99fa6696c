#pragma once
// One invitation of the assistance list (705 x 125, on a copy of the list
// layout's item template): the mine's type and background, the three
// members (the discoverer marked), the button "协助" and the time left. Once
// the time left falls below 0 the countdown stops and the item posts
// "del_assisItem" naming its invitation by the discoverer's PlayerID, the
// mine's Idx and StartMineT, so that only this invitation leaves the list.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::mineUi {

class AssistItem : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 705, kHeight = 125;
  using AssistFn = std::function<void(const nlohmann::json& invitation)>;

  static std::shared_ptr<AssistItem> create();
  const char* typeName() const override { return "AssistItem"; }
  // `tmpl` is the list layout's item template (copied); `owner` the screen
  // whose wrapper the item sounds on.
  void init(const engine::ui::Widget& tmpl, const nlohmann::json& invitation, std::weak_ptr<UIControl> owner,
            AssistFn assistCallback);

  // The end of an invitation in server seconds as the server sends them:
  // the first entry's StartMineT + NeedMineT of its TimeType; none when
  // either is missing.
  static std::optional<int64_t> endOf(const nlohmann::json& mineInfo);
  // What names an invitation: {PlayerID, Idx, StartMineT} of its first entry.
  static nlohmann::json keyOf(const nlohmann::json& mineInfo);

  const nlohmann::json& invitation() const { return invitation_; }
  std::string timeText() const;
  bool counting() const { return counting_; }
  // The nicknames shown, in entry order.
  const std::vector<std::string>& names() const { return names_; }
  // The "协助" button's action.
  void pressAssist();

 private:
  void tick(bool mayLeave);

  nlohmann::json invitation_;
  std::weak_ptr<UIControl> owner_;
  AssistFn assist_;
  std::optional<int64_t> end_;
  std::shared_ptr<engine::ui::Text> time_;
  std::vector<std::string> names_;
  bool counting_ = false;
  bool expired_ = false;
  LifeToken alive_;
};

}  // namespace orv::app::mineUi
