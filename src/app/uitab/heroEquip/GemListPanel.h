#pragma once
// The gem list a host opens once a hole is picked: three pages of gem icons
// ("全部", "可镶嵌", "宝石合成"), four to a line, each built once from the
// list the host gives and kept until `redraw`. Only a page's first row is
// made when it is built; the others are made one every kRowStep by a loader
// that serves the page shown last, as actions of this panel (they stop with
// it). Picking a row highlights it and hands its record to the host; rows of
// gems the worn item cannot take carry a red mark on pages 1 and 2.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/GemSelectorVO.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class CompEnterPanel;
class CustomButton;
class EquipUI;
struct EquipUIEvent;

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

class GemListPanel : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 438, kHeight = 530;
  static constexpr float kTabW = 120, kTabH = 51;
  static constexpr float kListH = 410, kShortListH = 274, kListY = 20;
  static constexpr float kRowSide = 80, kColumnStep = 95, kLineStep = 90, kLeft = 15, kHolderPad = 15;
  static constexpr int kPerLine = 4;
  static constexpr double kRowStep = 0.01;
  static constexpr int kAll = 1, kCanUse = 2, kComp = 3;
  static constexpr const char* kBackground = "res/common/texture/background/bg_2.png";
  static constexpr const char* kDivision = "res/common/texture/division_gray.png";
  static constexpr const char* kTabNormal = "res/common/texture/button/btn_1.png";
  static constexpr const char* kTabPressed = "res/common/texture/button/btn_chex.png";
  static constexpr const char* kRemind = "res/common/texture/decorate/remind_1.png";
  static constexpr const char* kRedMarker = "res/common/texture/red_alpha_marker.png";

  using PickCallback = std::function<void(const GemRowRecord&)>;
  using MenuCallback = std::function<void(int page)>;

  GemListPanel() = default;
  static std::shared_ptr<GemListPanel> create(std::shared_ptr<GemSelectorVO> vo);
  const char* typeName() const override { return "GemListPanel"; }

  // With a list: build that page once (a built page ignores it). Without:
  // show it, re-picking the last picked gem and loading its pending rows.
  void showAll(const GemSelectorVO::EntryList& list);
  void showCanUse(const GemSelectorVO::EntryList& list);
  void showCanComp(const GemSelectorVO::EntryList& list);
  void showAll() { showPage(kAll); }
  void showCanUse() { showPage(kCanUse); }
  void showCanComp() { showPage(kComp); }
  void setState(int page);
  // Every page unbuilt, the loader stopped; the picked gem id stays.
  void redraw();
  void addCompEnter(int64_t destId, const std::string& text, std::function<void(const EquipUIEvent&)> onTap);
  void removeCompEnter();

  void setCallBack(PickCallback cb) { callBack_ = std::move(cb); }
  void setChangeMenuCallBack(MenuCallback cb) { changeMenuCallBack_ = std::move(cb); }
  // Presses tab `page`; false when it was pressed already.
  bool setSelectedPageID(int page);
  std::optional<int> getSelectedPageID() const { return selectedPageID_; }
  // Highlights `row` (the previous one loses it); nullptr clears it.
  void select(EquipUI* row);
  void setRemindVisible(bool visible);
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
  EquipUI* selectTarget() const { return selectTarget_.lock().get(); }
  engine::ui::ListView* listView(int page) const;
  CustomButton* tab(int page) const;
  engine::ui::ImageView* line2() const { return line2_.get(); }
  engine::ui::ImageView* remind() const { return remind_.get(); }
  CompEnterPanel* compEnter() const { return compEnter_.get(); }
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

  void build();
  Page& page(int p) { return pages_[static_cast<size_t>(p - 1)]; }
  const Page& page(int p) const { return pages_[static_cast<size_t>(p - 1)]; }
  void buildPage(int p, const GemSelectorVO::EntryList& list);
  void showPage(int p);
  void makeRow(const Pending& entry);
  void pick(int p, size_t index, bool tapped);
  void rePick(int p);
  void syncLoad(int p);
  void loadStep();
  void setListHeights(float lists12, float list3);

  std::shared_ptr<GemSelectorVO> data_;
  std::array<std::shared_ptr<engine::ui::ListView>, 3> lv_;
  std::array<std::shared_ptr<CustomButton>, 3> btnGroup_;
  std::shared_ptr<engine::ui::ImageView> line1_, line2_, remind_;
  std::shared_ptr<CompEnterPanel> compEnter_;
  std::optional<int> selectedPageID_;
  std::weak_ptr<EquipUI> selectTarget_;
  PickCallback callBack_;
  MenuCallback changeMenuCallBack_;
  std::array<Page, 3> pages_;
  bool loading_ = false;
  std::optional<int> loadType_;
  std::optional<int64_t> selectID_;
};

}  // namespace orv::app
