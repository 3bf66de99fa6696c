#pragma once
// The world boss's damage ranking ("uiWorldBossRank"), opened from the
// world-boss screen: it asks the server for the ranking of the boss's
// window (msgid_P_GET_WB_RANK_REQ) and shows the player's own place and
// accumulated damage with what that place is paid, then the players by
// their damage, each with the reward of its place's band (the damage-rank
// reward table at the boss's level). A reply is read as hostile input:
// rows that do not read are left out and logged, and at most kMaxRows are
// shown. The kit's back arrow closes the screen alone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class PanelBackButton;
class worldBossHurtRankItem;

class worldBossRankController : public UIController {
 public:
  static constexpr const char* kName = "uiWorldBossRank";
  static constexpr const char* kLayout = screen_layout::WorldBossRank;
  static constexpr size_t kMaxRows = 100;
  // Node names of the layout.
  static constexpr const char* kTitle = "Text_title";
  static constexpr const char* kSelfRank = "Text_self_rank";
  static constexpr const char* kSelfDamage = "Text_self_dmg";
  static constexpr const char* kSelfAward = "Text_self_award";
  static constexpr const char* kList = "ListView_rank";
  static constexpr const char* kEmpty = "Text_empty";

  worldBossRankController();
  ~worldBossRankController() override;
  const char* className() const override { return kName; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  // Asks for the ranking again.
  void ask();
  // Shows a reply's ranking.
  void take(const nlohmann::json& reply);
  void close();

  // ---- read by tests ----
  std::optional<int64_t> selfRank() const { return selfRank_; }
  std::optional<int64_t> selfDamage() const { return selfDamage_; }
  std::string selfRankText() const;
  std::string selfDamageText() const;
  // The own reward line; none while the player holds no paid place.
  engine::ui::Layout* selfAward() const { return selfAward_.get(); }
  const std::vector<std::shared_ptr<worldBossHurtRankItem>>& rows() const { return rows_; }
  bool emptyShown() const;

 private:
  void showSelf();

  bool entered_ = false;
  bool closing_ = false;
  std::shared_ptr<PanelBackButton> back_;
  engine::ui::Text* selfRankLab_ = nullptr;
  engine::ui::Text* selfDamageLab_ = nullptr;
  engine::ui::Text* selfAwardLab_ = nullptr;
  engine::ui::ListView* list_ = nullptr;
  engine::ui::Text* empty_ = nullptr;
  std::shared_ptr<engine::ui::Layout> selfAward_;
  std::optional<int64_t> selfRank_, selfDamage_;
  std::vector<std::shared_ptr<worldBossHurtRankItem>> rows_;
};

}  // namespace orv::app
