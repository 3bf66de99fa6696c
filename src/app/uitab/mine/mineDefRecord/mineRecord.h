#pragma once
// One row of the mine defence records: the player (left) against the robber
// who tried his mine (right), the outcome, the robber's message, the age,
// replay and share while the replay is kept, and for a defence that held
// and is not claimed yet a button that claims its rob energy.
//
// A record whose robber (ChlgPIf, a JSON text) does not read gives an empty
// row of no height that stays hidden, so a list of rows keeps one row per
// record whatever the server sent.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/uitab/common/recordPanel/recordBase.h"
#include "base/LifeToken.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::mineUi {

class mineRecord : public record {
 public:
  static constexpr const char* kEnergyPlate = "res/common/texture/background/bg_12.png";
  static constexpr const char* kEnergyIcon = "res/uitab/uiMine/textures/energy.png";
  // Low and flat enough that the replay and share buttons above it stand
  // clear of it: a press on the two standing on each other could be for
  // either.
  static constexpr float kEnergyW = 110, kEnergyH = 32, kEnergyY = 16;
  static constexpr engine::Color3B kYellow{255, 255, 0};

  mineRecord();
  static std::shared_ptr<mineRecord> create() { return engine::make<mineRecord>(); }
  const char* typeName() const override { return "mineRecord"; }

  // `rec` is a checked defence record (MineRecords' reader). False when the
  // robber does not read or the record names no robbing player: the row is
  // then empty and hidden.
  bool setData(const nlohmann::json& rec);
  // From the player's side: true when the defence held.
  void winOrLose(bool held) override;
  // The record's energy was claimed: its button goes for good.
  void hideEnergyButton();

  // ---- read by the list and by tests ----
  std::optional<int64_t> idx() const { return idx_; }
  bool empty() const { return empty_; }
  bool energyButtonShown() const;
  engine::ui::Layout& energyButton() { return *energyBtn_; }
  engine::ui::Text& energyText() { return *energyNum_; }

 private:
  void buildEnergyButton();
  void clearRow();

  std::optional<int64_t> idx_;
  bool empty_ = false;
  bool claimed_ = false;
  std::shared_ptr<engine::ui::Layout> energyBtn_;
  std::shared_ptr<engine::ui::Text> energyNum_;
  LifeToken alive_;
};

}  // namespace orv::app::mineUi
