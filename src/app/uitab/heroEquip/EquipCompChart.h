#pragma once
// How one item is made, drawn small: the target's icon and, joined to it,
// one icon per material with the count held against the count needed (the
// held part red when short). The vertical layout puts the target above its
// materials, the horizontal one the materials left of the target with its
// name. The compose look (type 1) serves the compose tree and the gem
// panels, the strengthening look (type 2) the stones of one strengthening
// level. playEffect plays the small effect on every material and then the
// big one on the target; its end runs the success callback and then the
// completion callback, once per play.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/uitab/common/equip/EquipUI.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

// One material of a chart, in display order.
struct CompMaterial {
  int64_t ID = 0;
  int64_t Num = 0;       // needed
  int64_t TotalNum = 0;  // held (the compose tree adds the worn item that stands in)
  std::function<void(const EquipUIEvent&)> callBack;
};

class EquipCompChart : public engine::ui::Layout {
 public:
  static constexpr float kNodeGap = 90, kNodeScale = 0.6f, kRowGap = 25, kSideGap = 40;
  static constexpr float kCountSize = 18;  // the kit's first font size
  static constexpr engine::Color3B kShort{255, 0, 0}, kComposeText{46, 57, 87}, kStrenText{117, 98, 68},
      kRefreshed{27, 30, 45};
  static constexpr const char* kArrow = "res/common/texture/up_yellow.png";

  struct Node {
    int64_t ID = 0, Num = 0, TotalNum = 0;
    std::shared_ptr<EquipUI> ui;
    std::shared_ptr<engine::ui::Text> held, need;
  };

  EquipCompChart(int64_t destID, std::vector<CompMaterial> materials, int type,
                 std::function<void(int64_t)> completeCallBack, bool horizontal);
  static std::shared_ptr<EquipCompChart> create(int64_t destID, std::vector<CompMaterial> materials, int type,
                                                std::function<void(int64_t)> completeCallBack = {},
                                                bool horizontal = false);
  const char* typeName() const override { return "EquipCompChart"; }

  // A transparent area over the target's icon reporting press, release and
  // cancel (never a move) with the target's id.
  void createCompareLayout(std::function<void(engine::ui::TouchEventType, int64_t)> cb);
  void setSuccessCallback(std::function<void()> fn) { successCallBack_ = std::move(fn); }
  void playEffect();
  // Re-reads each material's held count from the bag alone and recolours it.
  void refreshData();

  const std::vector<Node>& childs() const { return childs_; }
  int64_t destID() const { return destID_; }
  EquipUI* destUI() const { return destUI_.get(); }
  int type() const { return type_; }
  bool isPlaying() const { return isPlaying_; }
  engine::ui::Widget* compareLayout() const { return compare_.get(); }
  engine::Node* connector() const { return connector_.get(); }
  // The world position of a material icon's top centre (bubbles sit on it).
  engine::Vec2 topOf(size_t index) const;

 private:
  void build();
  void startSuccessEffect();
  void finish();
  // Plays every movement of a file set once at `at` in `host`; `done` runs
  // at the first copy's end (next frame when the set has no data).
  void playSet(engine::Node& host, engine::Vec2 at, const char* set, const char* dir,
               const std::vector<const char*>& movements, void (EquipCompChart::*done)());

  int64_t destID_;
  std::vector<CompMaterial> materials_;
  int type_;
  std::function<void(int64_t)> completeCallBack_;
  std::function<void()> successCallBack_;
  bool horizontal_;
  bool isPlaying_ = false, hasSuccessEffect_ = false;
  std::vector<Node> childs_;
  std::shared_ptr<EquipUI> destUI_;
  std::shared_ptr<engine::ui::Layout> compare_;
  std::shared_ptr<engine::Node> connector_;
};

}  // namespace orv::app
