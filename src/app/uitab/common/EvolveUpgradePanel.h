#pragma once
// The result panel of a hero's quality (colour) upgrade: the old and new
// quality, the base attributes before and after, the hero's card, and the
// skill the new quality unlocks.
#include <memory>
#include <string>
#include <vector>

#include "app/uitab/common/UpgradePanel.h"

namespace orv::app {

// A colour code's text ("蓝色+2" for 32) and its tier's colour.
std::string qualityText(int colourCode);
engine::Color3B qualityColour(int colourCode);

class EvolveUpgradePanel : public UpgradePanel2 {
 public:
  // rows[0] is ignored (the hero is given); rows 1 .. are attribute rows and,
  // when its `skill` is set, the last row is the unlocked skill.
  EvolveUpgradePanel(const Hero& hero, std::vector<UpgradeRow> rows, float width);
  ~EvolveUpgradePanel() override;
  static std::shared_ptr<EvolveUpgradePanel> create(const Hero& hero, std::vector<UpgradeRow> rows,
                                                    float width = 420) {
    return engine::make<EvolveUpgradePanel>(hero, std::move(rows), width);
  }
  const char* typeName() const override { return "EvolveUpgradePanel"; }

  const Hero* before() const { return before_.get(); }
  engine::Node* block() const { return block_.get(); }
  engine::Node* card() const { return card_.get(); }
  engine::ui::Text* oldQuality() const { return oldText_.get(); }
  engine::ui::Text* newQuality() const { return newText_.get(); }
  engine::ui::Text* skillHeading() const { return heading_.get(); }

 private:
  void showData(const Hero& hero, const std::vector<UpgradeRow>& rows);

  std::unique_ptr<Hero> before_;
  engine::NodePtr block_, card_;
  std::shared_ptr<engine::ui::Text> oldText_, newText_, heading_;
};

}  // namespace orv::app
