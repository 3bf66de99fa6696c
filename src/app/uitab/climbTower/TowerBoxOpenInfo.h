#pragma once
// The reward popup "获得统计": the common box-reward dialog with the list of
// what was gained and a confirm button, on a 450 by 350 plate. On confirm it
// zooms out, hands its resource records to the callback and removes itself.
//
// The records are handed over exactly once however the popup goes: on
// confirm, or when it leaves the scene with its layer (a screen closed
// under it), so what the server granted is never lost.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/uitab/common/LiveBoxOpenDialog.h"

namespace orv::app {

class TowerBoxOpenInfo : public LiveBoxOpenDialog {
 public:
  using Done = std::function<void(const nlohmann::json& records)>;
  static constexpr float kPanelW = 450, kPanelH = 350;
  static constexpr float kTitleSize = 26;

  // `data`: the reward block {EncInfo: [records]}; `uiC` the screen whose
  // sounds these are.
  TowerBoxOpenInfo(nlohmann::json data, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<TowerBoxOpenInfo> create(nlohmann::json data, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "TowerBoxOpenInfo"; }

  using LiveBoxOpenDialog::doInit;
  // Builds the popup, fills the list and zooms in; `callback` gets the
  // records when the popup goes.
  void doInit(Done callback);

  engine::Node* panel() const { return mainPanel(); }
  bool finished() const { return closed(); }

 protected:
  void createTitle() override;
  void onClosed() override;

 private:
  Done callback_;
};

}  // namespace orv::app
