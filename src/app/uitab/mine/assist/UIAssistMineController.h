#pragma once
// The assist screen ("UiAssistMine", on the mine screen's layout): one
// invited mine on its assist page, where the join board of a free slot
// opens this screen's own offers panel. A change of the mine that fills it
// or takes the slot the player chose, and the end of the mine, open the
// matching notice, whose button closes every assist view; a join closes
// them too.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/core/Node.h"

namespace orv::app::mineUi {

class selectMineHero;
class minePage;

class UIAssistMineController : public UIController {
 public:
  static constexpr const char* kName = "UiAssistMine";
  static constexpr const char* kLayout = screen_layout::Mine;
  static constexpr int kFullDialog = 3, kTimeOverDialog = 4, kSlotTakenDialog = 5;
  static constexpr int kNoticeZ = 999;

  // What a change of the shown mine calls for: a notice of that kind with
  // those nicknames, or nothing (the page redraws).
  struct Notice {
    int kind = 0;
    std::vector<std::string> names;
    bool operator==(const Notice&) const = default;
  };
  // `mineInfo` the changed mine; `chosenPos` the slot the player chose;
  // `me` the player's id. Three taken slots: kind 3; the chosen slot held
  // by another player: kind 5; else none (also when the player holds it).
  static std::optional<Notice> noticeFor(const nlohmann::json& mineInfo, std::optional<int64_t> chosenPos, int64_t me);

  explicit UIAssistMineController(nlohmann::json invitation);
  ~UIAssistMineController() override;
  // Opens the screen for that invitation; none when its layout cannot load.
  static UIControlPtr open(const nlohmann::json& invitation);
  const char* className() const override { return "UIAssistMineController"; }

  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}
  void onResume() override;
  // The back button.
  void onBackClick();
  // The join board of a free slot: shows the slot's offer {mid, AddValue,
  // time} on this screen's offers panel. False when `screen` is no assist
  // screen.
  static bool offerSlot(const std::shared_ptr<UIControl>& screen, const nlohmann::json& offer);

  int64_t idx() const { return idx_; }
  const nlohmann::json& invitation() const { return invitation_; }
  selectMineHero* heroPanel() const { return heroPanel_.get(); }
  minePage* page() const { return page_.get(); }
  // The last notice opened (kind 0: none yet) and the box while it shows.
  const Notice& lastNotice() const { return lastNotice_; }
  std::shared_ptr<engine::Node> noticeBox() const { return notice_.lock(); }

 private:
  void onAssistNtf(const nlohmann::json* body);
  void onTimeOut();
  void openNotice(const Notice& n);
  void leave();
  std::weak_ptr<UIAssistMineController> weakSelf();

  nlohmann::json invitation_;
  int64_t idx_ = 0;
  std::shared_ptr<selectMineHero> heroPanel_;
  std::shared_ptr<minePage> page_;
  Notice lastNotice_;
  std::weak_ptr<engine::Node> notice_;
  bool leaving_ = false;
  LifeToken alive_;
};

}  // namespace orv::app::mineUi
