#pragma once
// The reward popup "获得统计": a dark backdrop, a 450 by 350 panel with the
// list of what was gained and a confirm button. It zooms in when started
// (doInit) and, on confirm, zooms out and fades, hands its resource records
// to the callback and removes itself.
//
// The records are handed over exactly once however the popup goes: on
// confirm, or when it leaves the scene with its layer (a screen closed
// under it), so what the server granted is never lost.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/UIControl.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class TowerBoxOpenInfo : public engine::ui::Layout {
 public:
  using Done = std::function<void(const nlohmann::json& records)>;
  static constexpr float kPanelW = 450, kPanelH = 350;
  static constexpr uint8_t kBackdropOpacity = 180;
  static constexpr double kZoomIn = 0.2, kZoomSettle = 0.1, kZoomOut = 0.2;

  // `data`: the reward block {EncInfo: [records]}; `uiC` the screen whose
  // sounds these are.
  TowerBoxOpenInfo(nlohmann::json data, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<TowerBoxOpenInfo> create(nlohmann::json data, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "TowerBoxOpenInfo"; }

  // Builds the backdrop and the panel, fills the list and zooms in.
  void doInit(Done callback);
  // The confirm button's action.
  void confirm();
  void onExit() override;

  // One list entry: a goods icon with the item's name and "X" count for
  // ERK_Item, else the resource kind's icon with "X" count.
  engine::ui::WidgetPtr createContentItemByID(int64_t id, int kind, int64_t count);

  engine::ui::ListView* lvContent() const { return lvContent_.get(); }
  engine::Node* panel() const { return panel_.get(); }
  const nlohmann::json& upataResData() const { return upataResData_; }
  bool finished() const { return finished_; }

 protected:
  void playEff(const char* key);
  // Fills lvContent and upataResData: one entry per record, counted by Param1.
  virtual void showContent();
  const nlohmann::json& data() const { return data_; }
  nlohmann::json upataResData_ = nlohmann::json::array();
  std::weak_ptr<UIControl> uiC_;

 private:
  void finish();
  nlohmann::json data_;
  Done callback_;
  bool finished_ = false, confirming_ = false;
  std::shared_ptr<engine::ui::ListView> lvContent_;
  engine::NodePtr panel_;
};

}  // namespace orv::app
