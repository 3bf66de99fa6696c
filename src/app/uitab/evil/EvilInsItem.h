#pragma once
// One stage of an invasion on the stage panel, on a copy of the panel's
// stage template: its seal by state, its scene, the stage's title, its
// taker (head, nickname, kills or "being sealed", the discoverer's ribbon)
// or, on a free stage, the enter button (the player holds no stage of the
// invasion yet) or the wait line (he does), and the stars won.
#include <cstdint>
#include <memory>
#include <string>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/models/evil/EvilM.h"
#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::evilUi {

class EvilInsItem : public engine::ui::Layout {
 public:
  enum class Status { Sealed = 1, Sealing = 2, Free = 3 };
  static constexpr const char* kSealPics[] = {"res/uitab/uiEvil/textures/seal0.png",
                                              "res/uitab/uiEvil/textures/seal1.png",
                                              "res/uitab/uiEvil/textures/seal2.png"};
  static constexpr const char* kDiscRibbon = "res/uitab/uiShop/texture/disc.png";
  // The finder's word on his head.
  static constexpr const char* kDiscWordName = "Text_disc";
  static constexpr const char* kReadyLayout = screen_layout::BattleReady;

  static std::shared_ptr<EvilInsItem> create();
  const char* typeName() const override { return "EvilInsItem"; }

  // `tmpl` is the panel's stage template (copied); `background` the stage's
  // scene; `invasion` the record the stage belongs to.
  void init(const engine::ui::Widget& tmpl, const EvilStage& stage, bool hasWar, const std::string& background,
            const EvilInIf& invasion, std::weak_ptr<UIControl> uiC);

  static Status statusOf(const EvilStage& stage);
  // A stage whose instance the server did not name cannot be entered.
  static bool hasInstance(const EvilStage& stage) { return stage.InsID > 0; }
  static const char* sealPicOf(Status status);

  Status status() const { return status_; }
  int InsID() const { return stage_.InsID; }
  int InsSID() const { return stage_.InsSID; }
  const std::string& sealPic() const { return sealPic_; }
  // Empty when the instance table has no row for the stage.
  const std::string& titleText() const { return title_; }
  bool enterShown() const;
  bool waitShown() const;
  bool takerShown() const;
  bool ribbonShown() const;
  // The kills line after its label: the kill count or "being sealed".
  std::string killText() const;
  // Which of the three stars show (none when the panel is hidden).
  bool starShown(int i) const;
  // The enter button's action: the stage's pre-battle screen.
  void pressEnter();
  // The taker's head: his player card.
  void pressTaker();

 private:
  EvilStage stage_;
  int64_t triPID_ = 0;
  bool hasWar_ = false;
  Status status_ = Status::Free;
  std::string sealPic_, title_;
  std::weak_ptr<UIControl> uiC_;
  engine::ui::Widget* root_ = nullptr;
  engine::ui::Button* enter_ = nullptr;
  std::shared_ptr<engine::ui::Text> wait_, kills_;
  engine::NodePtr taker_, ribbon_;
  LifeToken alive_;
};

}  // namespace orv::app::evilUi
