#pragma once
// The stand-alone equipment screen ("uiHeroEquip"): one slot of one hero,
// opened by the router with {HeroID, Pos}. The screen controller builds the
// slot record and, for a slot rated 1 to 7, the controller that runs the
// screen; any other rating closes the screen with one log line.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/uitab/heroEquip/EquipScreenRecord.h"

namespace orv::app {

class EquipDressController;

class UIHeroEquipController : public UIController {
 public:
  static constexpr const char* kName = "uiHeroEquip";
  static constexpr const char* kLayout = screen_layout::HeroEquip;

  explicit UIHeroEquipController(EquipScreenRecord data) : data_(std::move(data)) {}
  // The router's argument [{HeroID, Pos}]: a screen, or null (logged) for a
  // hero not owned or a slot outside 1 to 6.
  static std::shared_ptr<UIHeroEquipController> fromRouterArgs(const nlohmann::json& args);
  // The slot record of an owned hero's slot 1 to 6; the strip button is the
  // open hero screen's when it shows that hero. None (logged) otherwise.
  static std::optional<EquipScreenRecord> recordFor(int64_t heroId, int64_t slot);

  const char* className() const override { return "UIHeroEquipController"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}
  void showBasePanel() {}

  const EquipScreenRecord& data() const { return data_; }
  EquipDressController* controller() const { return controller_.get(); }

 private:
  EquipScreenRecord data_;
  std::shared_ptr<EquipDressController> controller_;
  bool entered_ = false;
};

}  // namespace orv::app
