#pragma once
// The post-battle message board: the pop-up in which the attacker picks one
// of the ready-made notes (a winner's list or a loser's) or types one, and
// the sender of that note when the result screen is left. It hangs on a
// layer of its own on the running scene (or on the parent it was given), so
// it outlives the result screen, and it owns its answer's registration: the
// answer removes it.
//
// A typed note is foreign text: it is cut by limitStrLen as it is typed and
// again when it is sent, and only ever shown as plain text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MsgOwner.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"

namespace orv::app {

struct BattleMSGBoardOptions {
  int showType = 1;            // 1 after a win, 2 after a loss
  std::optional<int> PvpType;  // none: the note goes without a battle kind
  uint8_t bgAlpha = 150;
  engine::Color3B bgColor{0, 0, 0};
  std::weak_ptr<engine::Node> parUI;  // none: a layer of its own on the running scene
};

class BattleMSGBoard : public engine::ui::Layout, public MsgOwner {
 public:
  static constexpr int limitInputNum = 24;
  static constexpr int kLayerDepth = 99;
  static constexpr size_t kMaxTyped = 100;
  static constexpr double kCloseSeconds = 0.2;

  // Without options the board is an empty node that does nothing.
  static std::shared_ptr<BattleMSGBoard> create(std::optional<BattleMSGBoardOptions> options);
  const char* typeName() const override { return "BattleMSGBoard"; }

  void showPanel();
  // Sends the note; an empty one shows the toast and sends nothing.
  void doReqServer();
  void doClose();

  // The next preset of the list, after the last the first.
  void nextPreset();
  // The field's text as the player changed it: no longer a preset, cut.
  void onTextChanged(const std::string& text);
  // "确定": an empty field shows the toast, else the board hides.
  void confirm();

  const std::string& text() const { return text_; }
  bool isPreset() const { return isPreset_; }
  std::optional<int> presetId() const;
  size_t presetCount() const { return presets_.size(); }
  engine::ui::EditBox* field() const { return edit_.get(); }
  bool sent() const { return sent_; }
  // 1 for the winners' presets, 2 for the losers'.
  int showType() const { return showType_; }
  void registerMsg(int) override {}

 private:
  void build(const BattleMSGBoardOptions& o);
  void showPreset(size_t index, bool sound);
  void toast();
  void removeBoard();

  bool active_ = false;
  std::optional<int> pvpType_;
  std::vector<std::pair<int, std::string>> presets_;  // id, text in the build's language
  size_t index_ = 0;
  bool isPreset_ = true;
  bool sent_ = false;
  int showType_ = 1;
  std::string text_;
  std::shared_ptr<engine::ui::EditBox> edit_;
  std::shared_ptr<engine::Node> popup_;
  std::weak_ptr<engine::Node> ownLayer_;
  std::weak_ptr<engine::Node> parent_;
};

}  // namespace orv::app
