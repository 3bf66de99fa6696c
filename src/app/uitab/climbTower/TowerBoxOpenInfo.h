#pragma once
// The reward popup "获得统计": the common box-reward dialog with one row per
// reward and a confirm button, on a 450 by 350 plate. On confirm it zooms
// out, hands its resource records to the callback and removes itself.
//
// Its own list reads a reward block {EncIf: {EncNum, EncInfo: [entries]}}:
// heroes (new ones join the roster at once, owned ones arrive as soul stones
// whose bag count is set at once) and reward records. Only entries 1 to
// EncNum count. The block may also come alone ({EncNum, EncInfo}). Without
// EncNum, a flat {EncInfo: [records]} (openers that read the block
// themselves) lists those records. The bag's box dialog
// replaces the list and keeps the rest.
//
// The records are handed over exactly once however the popup goes: on
// confirm, or when it leaves the scene with its layer (a screen closed
// under it), so what the server granted is never lost.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "app/uitab/common/LiveBoxOpenDialog.h"

namespace orv::app {

class itemInfo;

class TowerBoxOpenInfo : public LiveBoxOpenDialog {
 public:
  using Done = std::function<void(const nlohmann::json& records)>;
  // A row's count, or a text shown as it is.
  using RowCount = std::variant<int64_t, std::string>;
  static constexpr float kPanelW = 450, kPanelH = 350;
  static constexpr float kTitleSize = 22;
  static constexpr float kRowW = 65, kRowH = 85, kHeroRowW = 60, kHeroRowH = 80;
  static constexpr float kGoodsSide = 70, kHeroIconH = 60, kResIconH = 65;
  static constexpr float kRowLabelSize = 20;
  static constexpr int kSummonZ = 1000;
  static constexpr const char* kSummonSound = "res/common/sounds/effect/button/hero_summon.mp3";
  // Reward blocks longer than this are cut (logged).
  static constexpr int kMaxEntries = 100;

  // `data`: the reply holding the reward block; `uiC` the screen a hero's
  // summon figure stands on and whose sounds these are.
  TowerBoxOpenInfo(nlohmann::json data, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<TowerBoxOpenInfo> create(nlohmann::json data, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "TowerBoxOpenInfo"; }

  using LiveBoxOpenDialog::doInit;
  // Builds the popup, fills the list and zooms in; `callback` gets the
  // records when the popup goes.
  void doInit(Done callback);

  // The goods name from the bag's object of that id, else a new object's;
  // nothing when no object results.
  static std::optional<std::string> getERKItemName(int64_t goodsId);
  // One row: a hero icon (hero set), a goods icon (ERK_Item) or a resource
  // kind's picture, with "name X n", "X n" or the text.
  engine::ui::WidgetPtr createContentItemByID(int64_t id, int kind, const RowCount& count, bool hero = false);
  // The item bubble of a held goods icon.
  void showItemInfo(engine::Node* icon, int64_t goodsId);
  void clearItemInfo();
  // Fades every node below `obj` in or out over `delay` seconds.
  static void doObjFadeInOut(engine::Node* obj, double delay, bool fadeIn);

  engine::Node* panel() const { return mainPanel(); }
  bool finished() const { return closed(); }
  itemInfo* itemBubble() const { return itemInfo_.get(); }
  // The row texts, in order.
  std::vector<std::string> rowTexts() const;

 protected:
  void createTitle() override;
  void onClosed() override;
  void showContent() override;

 private:
  void addHeroRow(const nlohmann::json& heroIf);
  void addRecordRow(const nlohmann::json& rec);

  Done callback_;
  std::shared_ptr<itemInfo> itemInfo_;
};

}  // namespace orv::app
