#pragma once
// The line-up grid: a 500 by 375 node that keeps one figure on each slot
// the open screen's line-up model holds, and behind them the looping form
// animation of the line-up's size class (or the full line-up's).
//
// Making it starts the first placement: the animation data of every hero
// of the line-up loads in the background while the screen's flight lock is
// held; once all have loaded (or failed) the figures appear one every
// 0.05 s in slot order, LINEUP_LOADCOMPLETEEVENT follows the last slot, and
// the lock is released when every first figure is built. An empty line-up
// loads nothing, takes no lock and posts nothing.
//
// After each change through the model the figures are re-laid: a figure
// whose hero the model moved slides to its new slot in 0.2 s, and a figure
// whose hero the model no longer holds there is taken off, so no slot the
// model holds empty keeps a figure.
#include <map>
#include <memory>
#include <vector>

#include "app/common/MyArm.h"
#include "app/models/FmtM.h"
#include "app/uitab/lineup/upHero/lineupBones.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class styleBox : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 500, kHeight = 375;
  static constexpr double kPlaceStep = 0.05;
  static constexpr double kSlide = 0.2;
  static constexpr const char* kFormDir = "res/common/animations/lineupFmtForm/";
  static constexpr const char* kFullForm = "buzhen_yellow";
  static constexpr float kFormX = 230, kFormDrop = 38, kClipDrop = 20;
  static constexpr int kFormLoops = 1000000;
  static constexpr const char* kPlaceTimer = "lineupPlaceStep";

  styleBox() = default;
  // Reads the open screen's model and starts the first placement.
  static std::shared_ptr<styleBox> create();
  const char* typeName() const override { return "styleBox"; }

  // The slot's figure with its arrival (light and voice).
  void addHero(int slot, const FmtSlot& value);
  // Takes the slot's figure off with the light.
  void rmvHero(int slot);
  // A dragged figure to another slot, swapping with the one standing there.
  void moveIconEndEvent(int from, int to);
  // 1, 2 or 3 pick the size class's animation; any other value adds none.
  void addFormArm(int warType);
  // True shows the size class's animation, false the full line-up's.
  void setFormArmVisible(bool flag);

  void onExit() override;

  lineupBones* figureAt(int slot) const;
  const std::map<int, std::shared_ptr<lineupBones>>& figures() const { return m_uiBonseMap; }
  const std::map<int, FmtSlot>& shownValues() const { return m_nIDMap; }
  int orignLinupNum() const { return orignLinupNum_; }
  int readyNum() const { return linupReadyNum_; }
  bool placing() const { return isScheduled(kPlaceTimer); }
  MyArm* formArm() const { return formArm_.get(); }
  MyArm* fullFormArm() const { return fullFormArm_.get(); }
  engine::ui::Layout* formClip() const { return formClip_.get(); }

 private:
  void startFirstPass();
  void onDataLoaded();
  void placeStep();
  void addHero_(int slot, const FmtSlot& value);
  void movAction_(const FmtSlot& changed);
  void onFigureBuilt(lineupBones& figure);
  void putAt(lineupBones& figure, int slot);
  engine::Vec2 placeOf(const lineupBones& figure, int slot) const;

  std::map<int, std::shared_ptr<lineupBones>> m_uiBonseMap;
  std::map<int, FmtSlot> m_nIDMap;
  bool m_isClimb = false;
  int mode_ = 0;
  int orignLinupNum_ = 0;
  int linupReadyNum_ = 0;
  int loadedNum_ = 0;
  int syncLoadIdx_ = 1;
  bool firstPassReady_ = false;
  bool isNodeExist_ = true;
  std::vector<engine::ArmatureLoadId> loads_;
  std::shared_ptr<engine::ui::Layout> formClip_;
  std::shared_ptr<MyArm> formArm_, fullFormArm_;
};

}  // namespace orv::app
