#pragma once
// The experience-book dialog: every owned hero as a board; a tap on a board
// feeds one book of the chosen kind to that hero, a press feeds books again
// and again. The client shows the new level and experience at once and
// reports the books used in one msgid_P_USEEXP_REQ per tap or press; the
// reply sets the true level, experience and book count. From level 10 on a
// hero cannot pass the player's level.
//
// Uses not yet reported are reported when the dialog closes, by its button
// or with the bag. Each report keeps what the hero and the bag were before
// its first use, so that an error reply puts them back. The reports belong
// to a ledger shared with the reply handler, so a reply after the dialog
// went still writes the models and touches no widget. Press timers run on
// the board's own scheduler.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "app/tools/ListViewDoAsyn.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"
#include "app/uitab/common/goodsIcon/baseTowLvlUI.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {

class Goods;
class Hero;
class MyArm;

// What one report changed on the client, to put back on an error.
struct ExpReport {
  int heroId = 0;
  int64_t bookId = 0;
  int64_t books = 0;
  int lvl = 0;
  int64_t exp = 0;
};
using ExpLedger = std::deque<ExpReport>;

// The experience bar: a fill whose horizontal scale shows the fraction.
class expLoadingBar : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 185, kHeight = 27;
  static constexpr double kTime = 0.3;
  expLoadingBar();
  static std::shared_ptr<expLoadingBar> create() { return engine::make<expLoadingBar>(); }
  void setExp(int64_t now, int64_t full);
  void addExpAction(int64_t now, int64_t full, int levels);
  void setLvlExpFull();
  float fraction() const;
  bool isFull() const { return isFull_; }

 private:
  std::shared_ptr<engine::ui::ImageView> load_;
  bool isFull_ = false;
  int64_t nowExp_ = -1, fullExp_ = -1;
};

// The board's portrait: the hero's icon with an eat effect over it and a
// level-up effect in front of and behind it.
class heroIcon : public myActorIcon {
 public:
  static constexpr const char* kEatDir = "res/common/animations/effect/hero_eatExp/";
  static constexpr const char* kUpDir = "res/common/animations/effect/hero_upgrade/";
  static constexpr float kBackScale = 1.1f;
  explicit heroIcon(const HeroIconParams& params) : myActorIcon(params) {}
  static std::shared_ptr<heroIcon> create(const HeroIconParams& params);
  const char* typeName() const override { return "heroIcon"; }
  void eatAction();
  void upLvlAction();
  MyArm* eatEff() const { return eat_.get(); }
  MyArm* upFront() const { return upFront_.get(); }
  MyArm* upBack() const { return upBack_.get(); }

 private:
  void initEffects();
  std::shared_ptr<MyArm> eat_, upFront_, upBack_;
};

// The floating count of books used on a board: "x" and the count in the
// bitmap number font, held 3 s and faded in 0.5 s; a new count restarts it.
class expCountLab : public engine::ui::Layout {
 public:
  static constexpr const char* kFont = "res/common/fonts/expAddNumber.fnt";
  static constexpr double kHold = 3.0, kFade = 0.5;
  expCountLab();
  static std::shared_ptr<expCountLab> create() { return engine::make<expCountLab>(); }
  const char* typeName() const override { return "expCountLab"; }
  void addExpCount();
  int64_t useCount() const { return useCount_; }
  engine::ui::TextBMFont* lab() const { return lab_.get(); }

 private:
  int64_t useCount_ = 0;
  std::shared_ptr<engine::ui::TextBMFont> lab_;
};

class heroBoard : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 345, kHeight = 140;
  static constexpr double kPressDelay = 0.2, kTick = 0.1;
  static constexpr const char* kPressKey = "heroBoard_press";
  static constexpr const char* kRepeatKey = "heroBoard_repeat";

  heroBoard(int heroId, std::shared_ptr<Goods> book, std::weak_ptr<UIControl> uiC, std::shared_ptr<ExpLedger> ledger);
  static std::shared_ptr<heroBoard> create(int heroId, std::shared_ptr<Goods> book, std::weak_ptr<UIControl> uiC,
                                           std::shared_ptr<ExpLedger> ledger);
  const char* typeName() const override { return "heroBoard"; }

  // ---- touches ----
  void touchEventBegan();
  void touchEventMoved();
  void touchEventCancelled();
  void touchEventEnd();

  // Uses n books; false when refused.
  bool _addExpHandle(int64_t n, bool reportNow);
  // Reports the pending uses.
  void _sendMes();
  void _removeScheduler();
  // Writes the reply's level and experience to the hero and redraws.
  void setHeroDataByNetWork(int lvl, int64_t exp);
  void setLvlExpFull();
  // Runs the fullness test with nothing added.
  void checkFull();

  int heroId() const { return heroId_; }
  int64_t useCount() const { return useCount_; }
  bool isExpFull() const { return isExpFull_; }
  bool repeating() const { return repeating_; }
  engine::ui::Text* lvlLabel() const { return lvl_.get(); }
  expLoadingBar* bar() const { return load_.get(); }
  heroIcon* head() const { return head_.get(); }
  expCountLab* countLab() const { return countLab_.get(); }
  // The repeat's books per tick for a count of pending uses.
  static int64_t stepFor(int64_t pending);

 private:
  void build();
  void _longTouchEvent();
  void toast(const char* text);
  void redraw();
  Hero* hero() const;

  int heroId_;
  std::shared_ptr<Goods> book_;
  std::weak_ptr<UIControl> uiC_;
  std::shared_ptr<ExpLedger> ledger_;
  int64_t useCount_ = 0;
  std::optional<ExpReport> before_;  // the hero and bag before the first pending use
  bool isExpFull_ = false, repeating_ = false;
  int64_t step_ = 1;
  std::shared_ptr<engine::ui::ImageView> bg_;
  std::shared_ptr<engine::ui::Text> lvl_, fullLab_;
  std::shared_ptr<expLoadingBar> load_;
  std::shared_ptr<heroIcon> head_;
  std::shared_ptr<expCountLab> countLab_;
};

class useGoods : public baseTowLvlUI {
 public:
  static constexpr float kWidth = 740, kHeight = 475;
  useGoods(std::shared_ptr<Goods> book, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<useGoods> create(std::shared_ptr<Goods> book, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "useGoods"; }
  void onExit() override;

  heroBoard* board(int heroId) const;
  const std::shared_ptr<ExpLedger>& ledger() const { return ledger_; }
  std::vector<int> heroIds() const;
  // Reports every board's pending uses.
  void reportAll();

  // The reply's work (public for the handler and the tests).
  static void applyReply(const nlohmann::json& reply, ExpLedger& ledger, const std::weak_ptr<useGoods>& dialog,
                         const MsgOwner* owner = nullptr);

 private:
  void build();
  static void setHeroData(int heroId, int lvl, int64_t exp, useGoods* dialog);
  std::shared_ptr<Goods> book_;
  std::weak_ptr<UIControl> uiC_;
  std::shared_ptr<ExpLedger> ledger_;
  std::map<int, std::weak_ptr<heroBoard>> boards_;
  std::unique_ptr<ListViewDoAsyn<int>> asyn_;
};

}  // namespace orv::app
