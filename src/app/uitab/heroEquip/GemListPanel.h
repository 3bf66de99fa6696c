#pragma once
// The gem list a host opens once a hole is picked: three pages of gem icons
// ("全部", "可镶嵌", "宝石合成"), four to a line, each built once from the
// list the host gives and kept until `redraw`. Only a page's first row is
// made when it is built; the others are made one every kRowStep by a loader
// that serves the page shown last, as actions of this panel (they stop with
// it). Picking a row highlights it and hands its record to the host; rows of
// gems the worn item cannot take carry a red mark on pages 1 and 2. The tabs,
// lists, highlight, empty-page picture and compose entrance are the base's;
// the entrance shortens page 3 as well.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/models/GemSelectorVO.h"
#include "app/uitab/heroEquip/BaseListPanel.h"
#include "engine/ui/Layout.h"

namespace orv::app {

// What a gem row carries and what the host receives on a pick.
struct GemRowRecord {
  std::shared_ptr<const Gemstone> gemObj;
  int64_t ID = 0;
  int64_t Num = 0;  // held in the bag; fitted gems do not count
  int Kind = 0;     // the equipment sub-kind the gem goes into
  int EpCareerID = 0;
  int AddAttrID = 0;
  double AddAttrVal = 0;
  bool isMarker = false;  // the gem list marks no gem
};

class GemListPanel : public BaseListPanel {
 public:
  static constexpr int kMenuType = 1;  // any type gives the base's gem menu
  static constexpr float kListH = 410, kShortListH = 274, kListY = 20;
  static constexpr float kRowSide = 80, kColumnStep = 95, kLineStep = 90, kLeft = 15, kHolderPad = 15;
  static constexpr int kPerLine = 4;
  static constexpr double kRowStep = 0.01;
  static constexpr int kAll = 1, kCanUse = 2, kComp = 3;
  static constexpr const char* kRedMarker = "res/common/texture/red_alpha_marker.png";

  using PickCallback = std::function<void(const GemRowRecord&)>;

  GemListPanel() : BaseListPanel(kMenuType) {}
  static std::shared_ptr<GemListPanel> create(std::shared_ptr<GemSelectorVO> vo);
  const char* typeName() const override { return "GemListPanel"; }
  std::string remindText(int page) const override;

  // With a list: build that page once (a built page ignores it). Without:
  // show it, re-picking the last picked gem and loading its pending rows.
  void showAll(const GemSelectorVO::EntryList& list);
  void showCanUse(const GemSelectorVO::EntryList& list);
  void showCanComp(const GemSelectorVO::EntryList& list);
  void showAll() { showPage(kAll); }
  void showCanUse() { showPage(kCanUse); }
  void showCanComp() { showPage(kComp); }
  void setState(int page) override;
  // Every page unbuilt, the loader stopped; the picked gem id stays.
  void redraw();
  // After a change of the bag or the holes: every page unbuilt, then pages 1
  // and 2 built again from the view-model's lists (page 3 is the host's).
  void rebuildFromData();

  void setCallBack(PickCallback cb) { callBack_ = std::move(cb); }
  // A host clears it to have page 3 built from a new list.
  void clearCompInit() { pages_[kComp - 1].built = false; }

  // ---- state ----
  // The rows made so far of a page, in list order.
  const std::vector<std::shared_ptr<EquipUI>>& rows(int page) const;
  const std::vector<std::shared_ptr<EquipUI>>& allLst() const { return rows(kAll); }
  const std::vector<std::shared_ptr<EquipUI>>& canUseLst() const { return rows(kCanUse); }
  const std::vector<std::shared_ptr<EquipUI>>& canCompLst() const { return rows(kComp); }
  size_t pendingCount(int page) const;
  bool built(int page) const;
  bool finished(int page) const;
  bool loading() const { return loading_; }
  std::optional<int> loadType() const { return loadType_; }
  std::optional<int64_t> selectID() const { return selectID_; }
  // Whether the row shows the red mark.
  static bool redMarked(const EquipUI& row);
  // Whether an item of `subKind` and `career` (0: any) cannot take the gem.
  static bool cannotTake(const GemRowRecord& gem, int subKind, int career);
  // One loader step at once, without its delay (benchmarks).
  void loadNextRowNow();

 private:
  struct Pending {
    GemRowRecord record;
    int page = 0;
    std::weak_ptr<engine::ui::Layout> par;
    engine::Vec2 at;
  };
  struct Page {
    std::vector<std::shared_ptr<EquipUI>> rows;
    std::vector<GemRowRecord> records;
    std::deque<Pending> pending;
    bool built = false;
    bool finished = false;
  };

  void init();
  Page& page(int p) { return pages_[static_cast<size_t>(p - 1)]; }
  const Page& page(int p) const { return pages_[static_cast<size_t>(p - 1)]; }
  void buildPage(int p, const GemSelectorVO::EntryList& list);
  void showPage(int p);
  void makeRow(const Pending& entry);
  void pick(int p, size_t index, bool tapped);
  void rePick(int p);
  void syncLoad(int p);
  void loadStep();

  std::shared_ptr<GemSelectorVO> data_;
  PickCallback callBack_;
  std::array<Page, 3> pages_;
  bool loading_ = false;
  std::optional<int> loadType_;
  std::optional<int64_t> selectID_;
};

}  // namespace orv::app
