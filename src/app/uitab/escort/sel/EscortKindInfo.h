#pragma once
// The grade preview card of the grade choice: the grade's team name, the
// escort time in whole minutes (as it was when the card was made), the
// grade's magic-stone reward (doubled while the double-reward activity
// runs) and its aura. Anchored at its bottom centre.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Layout.h"

namespace orv::app {
class CustomListLabel;
}

namespace orv::app::escortUi {

class EscortKindInfo : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 230;
  static constexpr float kHeight = 190;

  static std::shared_ptr<EscortKindInfo> create();
  const char* typeName() const override { return "EscortKindInfo"; }

  // Fills the card for a grade; the card shows no coin figure.
  void setTxtNum(int64_t coins, int64_t magicStones, int grade);
  int grade() const { return grade_; }

  std::string titleText() const;
  std::string timeText() const;
  std::string awardText() const;
  std::string auraText() const;

 private:
  void build();

  int grade_ = 0;
  int64_t minutes_ = 0;
  std::shared_ptr<CustomListLabel> title_, time_, award_, aura_;
};

}  // namespace orv::app::escortUi
