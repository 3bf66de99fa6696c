#pragma once
// The list base of the leaderboards, itself the top-10 power board: asks
// the server for one ranking, finds the player's own row, writes his entry
// in RankM, tells the screen, and lists the rows in a 715 x 380 list view on
// the screen's content panel.
//
// Rows are built in steps as the player scrolls to the bottom: 4 at once,
// then 4 more, then 20 more, then the rest; from the third step on at most
// kRowsPerFrame rows are built a frame until the reply is built, so that a
// long ranking never freezes a frame. All rows sit in one list item whose
// height grows. The rank shown is the row's position in the reply.
//
// What a derived board replaces (each has the top-10 behaviour by default):
// - initClass: the row class (itemClass_);
// - requestId, requestBody: the request (1215 {Ext 0});
// - replyId, listField: the reply and its list (1216, "RankLst");
// - acceptReply: a board may ignore a reply of another kind;
// - keepRow: whether a list entry is shown (default: it carries a
//   PlayerIf object); entries not kept are skipped, logged;
// - sortRows: reorder the rows before the own row is looked for (none);
// - dataAnalysis: the own row and value (default: the first row whose
//   PlayerIf.PlayerID is the player's, its valueField());
// - valueField: the value's field in a row ("Power");
// - writeModel: the RankM setter (setHpTopInfo(rank, power)).
// A list over kMaxRows entries is refused whole: the board keeps its rows.
//
// The reply handler, the scroll listener and the frame step hold the board
// by an owner token; the registration ends with the screen's wrapper.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/uitab/common/EmptyListNote.h"
#include "app/uitab/common/ScrollPager.h"
#include "app/uitab/rankList/RankBoard.h"
#include "app/uitab/rankList/hpTop10/HpTopItem.h"
#include "base/LifeToken.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class ServerFieldReader;
class UIControl;

class HpTopList : public RankBoard {
 public:
  static constexpr float kListW = 715, kListH = 380;
  static constexpr size_t kFirstRows = 4;
  static constexpr size_t kSecondStep = 4, kThirdStep = 20;
  static constexpr size_t kRowsPerFrame = 40;
  static constexpr size_t kMaxRows = 10000;
  static constexpr const char* kFrameStepKey = "HpTopList.step";
  static constexpr const char* kCullKey = "HpTopList.cull";
  // What a board says when its reply ranked no one.
  static constexpr const char* kEmptyText = "还没有人上榜";
  // Rows this far outside the view stay drawn, so a fast drag shows no gap.
  static constexpr size_t kCullMargin = 2;
  using ItemClass = std::function<HpTopItemPtr(std::weak_ptr<UIControl> uiC)>;

  HpTopList();
  ~HpTopList() override;
  HpTopList(const HpTopList&) = delete;
  HpTopList& operator=(const HpTopList&) = delete;

  // ---- the board contract ----
  void init(UIRankListController& controller, Callback callback) override;
  void sendMsg(std::optional<int64_t> chapterID) override;
  void setPanelData() override;
  void setVisible(bool flag) override;
  void onExit() override;
  void removeAllItems() override;

  // The reply (what the registered handler runs): checked, then kept,
  // analysed, written to RankM, told to the screen and built.
  void onReply(nlohmann::json reply);
  // One loading step (what a scroll to the bottom runs); true once every
  // row of the reply is built.
  bool nextPage();
  // Orders row records by Power, highest first, in place.
  static void sort(std::vector<nlohmann::json>& rows);

  // ---- state ----
  size_t pageNum() const { return pageNum_; }
  // The rows of the last good reply, in the order shown; none before one.
  const std::optional<std::vector<nlohmann::json>>& ranklst() const { return ranklst_; }
  const std::optional<int64_t>& rank() const { return rank_; }
  const std::optional<int64_t>& power() const { return power_; }
  size_t idx() const { return idx_; }
  float layoutH() const { return layoutH_; }
  bool finishLoad() const { return finishLoad_; }
  // A scroll listener that steps is installed.
  bool isPaging() const { return pager_.isPaging(); }
  // Rows are still being built frame by frame.
  bool isFrameLoading() const { return frameTarget_ > idx_; }
  engine::ui::ListView* lst() const { return lst_.get(); }
  engine::ui::Layout* lvLayout() const { return lvLayout_.get(); }
  engine::ui::Layout* listLayout() const { return listLayout_.get(); }
  const std::vector<HpTopItemPtr>& rankPanel() const { return rankPanel_; }
  UIRankListController* controller() const { return super_; }
  const EmptyListNote& emptyNote() const { return empty_; }

 protected:
  virtual void initClass();
  virtual int requestId() const;
  virtual nlohmann::json requestBody(std::optional<int64_t> chapterID) const;
  virtual int replyId() const;
  virtual const char* listField() const { return "RankLst"; }
  virtual bool acceptReply(const nlohmann::json& reply) const;
  virtual bool keepRow(const nlohmann::json& row) const;
  virtual void sortRows(std::vector<nlohmann::json>& rows) const;
  virtual void dataAnalysis();
  virtual const char* valueField() const { return "Power"; }
  virtual void writeModel();
  // The text-table key of why the board shows no row, or none while it has
  // rows or is still asking: by default, a reply that ranked no one.
  virtual std::optional<const char*> noRowsText() const;
  // Shows or hides the line saying why the board is empty, as noRowsText says.
  void refreshEmptyNote();

  // Registers replyId under the screen's wrapper (resMsg).
  void resMsg();
  void _initCtrls();
  void startAsyncImg(size_t i);
  void asynLoad();
  void stopPaging();
  void stopFrameLoading();
  void buildUpTo(size_t last);
  void onFrameStep();
  // Only the rows in (or near) the view are visible: a long list then costs
  // a frame what its view shows, not what it holds.
  void cullRows();
  // The player's id; none before the player's record is known.
  static std::optional<int64_t> ownId();
  // The position (from 1) of the first row whose PlayerIf.PlayerID is `id`.
  std::optional<size_t> findPlayerRow(int64_t id) const;
  // A whole value of a row (a fractional number counts its whole part); none when unreadable.
  static std::optional<int64_t> rowValue(const nlohmann::json& row, const char* field, ServerFieldReader& r);

  ItemClass itemClass_;
  EmptyListNote empty_;
  UIRankListController* super_ = nullptr;
  std::weak_ptr<UIControl> uiC_;
  std::weak_ptr<engine::ui::Widget> panel_;
  Callback callback_;
  std::optional<std::vector<nlohmann::json>> ranklst_;
  std::optional<int64_t> rank_, power_;
  size_t pageNum_ = 0;
  size_t idx_ = 0;
  size_t frameTarget_ = 0;
  size_t shownFrom_ = 0, shownTo_ = 0;  // visible rows [from, to), 0-based
  float layoutH_ = 0;
  bool finishLoad_ = false;
  bool registered_ = false;
  int replyIdAtInit_ = 0;
  std::shared_ptr<engine::ui::ListView> lst_;
  std::shared_ptr<engine::ui::Layout> lvLayout_, listLayout_;
  std::vector<HpTopItemPtr> rankPanel_;
  ScrollPager pager_;
  LifeToken alive_;
};

}  // namespace orv::app
