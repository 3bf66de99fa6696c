#pragma once
// The grade preview card of the grade choice: the grade's team name, the
// escort time in whole minutes, its magic-stone reward (doubled while the
// double-reward activity runs) and its aura. Anchored at its bottom centre.
#include <memory>
#include <string>

#include "engine/ui/Layout.h"

namespace orv::app::escortUi {

class EscortKindInfo : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 230;
  static constexpr float kHeight = 190;

  static std::shared_ptr<EscortKindInfo> create();
  const char* typeName() const override { return "EscortKindInfo"; }

  // Fills the card for a grade; the card shows no coin figure.
  void setTxtNum(int64_t coins, int64_t magicStones, int grade);

  std::string titleText() const;
  std::string timeText() const;
  std::string awardText() const;
  std::string auraText() const;
};

}  // namespace orv::app::escortUi
