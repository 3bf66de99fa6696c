#pragma once
// The list inside the mine screen's defence-record panel: one row per
// record, newest on top, at most 30. The first answer fills it; a later
// answer with more records puts the new ones on top; once 30 are shown an
// answer of 30 or more refreshes the rows in place. Claimed records (one or
// all) lose their energy buttons.
//
// Made once per mine screen at the first opening of the panel, bound to the
// screen's record area, and kept; `fetch()` asks for the records again each
// time the panel opens. Its bus listeners are tied to its own node and hold
// it by an owner token, so a reply after the screen left changes nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/UIControl.h"
#include "app/uitab/mine/mineDefRecord/mineRecord.h"
#include "base/LifeToken.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app::mineUi {

class mineRecordScreen : public engine::ui::Layout {
 public:
  static constexpr std::size_t kMaxRows = 30;
  static constexpr float kAreaW = 750, kAreaH = 480;
  static constexpr float kListW = 715, kListH = 365;
  // Shown over the list while an answer came and no record has a row.
  static constexpr const char* kEmptyHint = "还没有人来抢过你的矿";

  explicit mineRecordScreen(std::weak_ptr<UIControl> uiC);
  // The list, built and placed in the screen's record area when the screen
  // behind `uiC` has one (else the caller places it).
  static std::shared_ptr<mineRecordScreen> create(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "mineRecordScreen"; }

  // Asks for the defence records (with the spinner).
  void fetch();

  // The bus events (what the listeners run).
  // MINE_DEF_RECORD: the defence-log answer {Num, LogLst}, as the server sent it.
  void onRecords(const nlohmann::json& answer);
  // MINE_GET_ENERGY: {Num, LogLst = the claimed records}.
  void onClaimed(const nlohmann::json& payload);

  void onEnter() override;
  void onExit() override;

  // ---- read by tests ----
  engine::ui::ListView* list() const { return list_.get(); }
  // Top first.
  const std::vector<std::shared_ptr<mineRecord>>& rows() const { return rows_; }
  std::size_t shownCount() const { return shown_; }
  bool filledOnce() const { return filled_; }
  bool emptyHintShown() const;

 private:
  void build();
  void listen();
  std::shared_ptr<mineRecord> makeRow(const nlohmann::json& rec);
  void showEmptyHint();

  std::weak_ptr<UIControl> uiC_;
  std::shared_ptr<engine::ui::ListView> list_;
  std::shared_ptr<engine::ui::Text> emptyHint_;
  std::vector<std::shared_ptr<mineRecord>> rows_;
  std::size_t shown_ = 0;
  bool filled_ = false;
  bool listening_ = false;
  LifeToken alive_;
};

}  // namespace orv::app::mineUi
