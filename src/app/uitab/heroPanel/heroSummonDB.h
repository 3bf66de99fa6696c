#pragma once
// Recruiting a hero from its shards: the price dialog and what the server's
// answer writes.
//
// The dialog reads "召唤该英雄需要花费:" and the coin price of the hero's
// table star (SummonNeedCoin of the settings row; a hero without a row costs
// 0). OK sends msgid_P_HERO_CLIP_RECUIT_REQ {ID} when the coins reach the
// price, else opens the not-enough-coins dialog; either way the dialog
// closes, so one dialog sends at most one request. Shards are the server's
// to judge: the roster only offers heroes whose shards suffice. OK is the
// tutorial's "heroSummonDB_Confirm_Call", whose answer is true only when the
// request went.
//
// The answer is taken under the screen the dialog opened over, so it lands
// after the dialog has gone. In this order it: tells the listener the hero
// just recruited; adds the hero to the roster (HeroIf.Star, else the table
// star); sets the hero's shards to ClipNum (0 removes them); sets the coins
// to CurCoin; shows the hero-obtained display on that screen with its sound;
// posts CHIP_TO_SUMMON_HERO {heroID}. An answer that names a hero without a table row
// or one the player owns already, or that carries a field of the wrong type
// or range, changes nothing and logs one line. Error answers never reach it.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class heroSummonDB : public ConfirmDB {
 public:
  static constexpr const char* kGuideName = "heroSummonDB_Confirm_Call";
  static constexpr const char* kSummonSound = "res/common/sounds/effect/button/hero_summon.mp3";
  // The roster, over which the dialog opens when no screen is named.
  static constexpr const char* kRosterScreen = "uiHeroPanel";
  static constexpr int kZ = 10000;         // the dialog on its screen's layer
  static constexpr int kDisplayZ = 1000;   // the hero-obtained display
  // The highest star an answer may name.
  static constexpr int64_t kMaxStar = 10;

  // Runs when an answer is about to be applied, with the recruited hero.
  using RecruitListener = std::function<void(int heroId)>;

  heroSummonDB(int heroId, std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC);
  // The dialog over the roster (the newest screen when the roster is not
  // open); the caller adds it to that screen's layer.
  static std::shared_ptr<heroSummonDB> create(int heroId);
  // The dialog over `uiC`. Without an answer handler registered yet, it
  // registers one under `uiC`.
  static std::shared_ptr<heroSummonDB> create(int heroId, std::weak_ptr<UIControl> uiC,
                                              std::function<void()> openFn = nullptr,
                                              std::function<void()> closeFn = nullptr);
  // Shows the dialog on the layer of the roster (or of the newest screen);
  // false when no screen is open.
  static bool open(int heroId);
  const char* typeName() const override { return "heroSummonDB"; }

  // The coin price of a hero of table star `star`; nothing when the
  // settings give no number.
  static std::optional<int64_t> priceOfStar(int star);
  // The price of a hero by its table row; 0 without a row.
  static int64_t priceOf(int heroId);

  // Registers the answer's handler under `screen` (its layer takes the
  // display); `onRecruit` runs first on every applied answer.
  static void listenReply(const std::shared_ptr<UIControl>& screen, RecruitListener onRecruit = nullptr);
  // What the answer does; true when it was applied.
  static bool onRecruitReply(const nlohmann::json& ack, const std::weak_ptr<UIControl>& screen,
                             const RecruitListener& onRecruit = nullptr);

  int heroId() const { return id_; }
  int64_t needCoin() const { return needCoin_; }
  // The confirm action on a touch phase: on a release, sends or opens the
  // not-enough dialog (once per dialog); true when the request went.
  bool confirm(engine::ui::TouchEventType phase);

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  // A tutorial step's tap on OK: the confirm action, then the dialog closes
  // as after a tap of its own.
  bool guideTap(engine::ui::TouchEventType phase);

  int id_;
  int64_t needCoin_ = 0;
  bool answered_ = false;
};

}  // namespace orv::app
