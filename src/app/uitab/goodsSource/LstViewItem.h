#pragma once
// The rows of the ways-to-obtain popup. A source row (LstViewItem) is a
// 440 by 105 plate of one of three kinds:
// - an instance that drops the item: its picture and name, then by its
//   state a go button (fewer than three stars), two sweep buttons (three
//   stars) or the not-open labels; it follows INSTANCE_UPDATA and never goes
//   back a state;
// - another source kind: its icon and sentence, a go button when open or its
//   closed text;
// - a hero using the same item: the hero's icon and up to two item cells
//   (not tappable).
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "app/models/RelaM.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "app/uitab/goodsInformation/insView.h"
#include "app/uitab/goodsSource/ProvenanceActions.h"
#include "app/uitab/sweep/SweepHandle.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::goodsSource {

inline constexpr float kRowWidth = 440, kRowHeight = 105;

// The row button: 117 by 44 with an outlined title of size 20, in place 1
// (the row's right end) or place 2 (left of place 1).
class ItemButton : public NineEnabledButton {
 public:
  static constexpr float kWidth = 117, kHeight = 44;
  ItemButton();
  static std::shared_ptr<ItemButton> create(const std::string& title);
  const char* typeName() const override { return "goodsSource::ItemButton"; }
  void setPosType(int place);
  int place() const { return place_; }

 private:
  int place_ = 1;
};

// One item cell of a hero row: the item's icon at 0.7 and its name; for a
// gem, the worn piece that holds it with the piece's gem holes.
class ItemIcon : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 175, kHeight = 90;
  ItemIcon(int64_t propId, bool isGem, std::optional<RelaGemPos> entry);
  static std::shared_ptr<ItemIcon> create(int64_t propId, bool isGem, std::optional<RelaGemPos> entry = std::nullopt);
  const char* typeName() const override { return "goodsSource::ItemIcon"; }
  int64_t shownId() const { return shownId_; }

 private:
  void build(int64_t propId, bool isGem, const std::optional<RelaGemPos>& entry);
  int64_t shownId_ = 0;
};

class LstViewItem : public TouchActionImageView {
 public:
  enum class Kind { None, Instance, Other, Hero };
  enum class InsState { NotOpen, Go, Sweep };

  LstViewItem(int64_t propId, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<LstViewItem> create(int64_t propId, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "goodsSource::LstViewItem"; }

  void setBackgroundByInsId(int insId);
  void setBackgroundOtherProvenance(int kind);
  // Hero rows: the hero, the pieces it wears (at most two shown), and for a
  // gem the entries of the first and second piece.
  void setBackgroundByHeroId(int heroId, int count, bool isGem, std::optional<RelaGemPos> first = std::nullopt,
                             std::optional<RelaGemPos> second = std::nullopt);
  // Mode 1: the instance opened (with its score); mode 2: it reached three stars.
  void setOpenView(int mode, int score);
  // Stops listening (the popup closes).
  void stopListening();

  Kind kind() const { return kind_; }
  int insId = 0;
  bool isOpen = false;
  std::string insName;
  int provenanceType = 0;
  std::optional<ProvenanceKind> provenance;
  InsState insState() const { return state_; }
  engine::ui::Text* titleLab() const { return title_.get(); }
  engine::ui::Text* countLab() const { return count_.get(); }
  engine::ui::Text* notOpenName() const { return notOpenName_.get(); }
  engine::ui::Text* notOpenLab() const { return notOpenLab_.get(); }
  ItemButton* goBtn() const { return goBtn_.get(); }
  ItemButton* sweepBtn(int place) const { return place == 1 ? sweep1_.get() : sweep2_.get(); }
  SweepHandle* sweepHandle() const { return sweep_.get(); }
  insView* view() const { return view_.get(); }
  // The row's tap (an instance row goes there, another source goes or toasts).
  void onTap();
  void goToInstance();

 private:
  void onInstanceUpdate(const nlohmann::json& p);
  void refreshCount();
  void addTitle();
  void addGoState();
  void addSweepState();
  void addNotOpen();
  void clearNotOpen();

  int64_t propId_;
  std::weak_ptr<UIControl> uiC_;
  Kind kind_ = Kind::None;
  // The two halves of insName, apart for the English title that sets them on two lines.
  std::string chapterName_, stageName_;
  InsState state_ = InsState::NotOpen;
  std::shared_ptr<insView> view_;
  std::shared_ptr<engine::ui::Text> title_, count_, notOpenName_, notOpenLab_;
  std::shared_ptr<ItemButton> goBtn_, sweep1_, sweep2_;
  std::unique_ptr<SweepHandle> sweep_;
  bool listening_ = false;
};

}  // namespace orv::app::goodsSource
