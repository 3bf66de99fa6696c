#pragma once
// The series arenas' screen, shared by the peerless form (UIWushuangController)
// and the sky form (UISkyController). It asks for the arena when it starts
// and redraws from the model: the record (rank, best rank, challenges left,
// coins and points, the cool-down with its clearing, buying challenges), the
// opponents with their cards and the powers of their three defence
// line-ups, and the plain rank, points and log lists.
//
// A challenge: a card's button checks the series under way, the cool-down
// and the count, then chooses the opponent and lays the VS panel (the two
// cards of the challenge) over the screen, which offers "watch" or "skip".
// Both start the series (doBattle); inside its callback "watch" plays fight
// 1 (VieBLog) and "skip" lets the series run unseen (setSkipBattle(true)),
// whose end the chat reports. While another player is challenging the
// player's defence a watch button shows.
//
// Every deferred callback (replies, timers, events) holds the screen weakly;
// a series start answered after the screen closed runs unseen.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/models/wushuang/SeriesRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class PanelBackButton;
class SeriesArenaModel;

// The plain lists behind the screen's three buttons.
enum class SeriesList { Rank, Points, Log };

class SeriesScreen : public UIController {
 public:
  static constexpr const char* kLayout = screen_layout::Wushuang;
  static constexpr const char* kSoundDir = "res/common/sounds/effect/button/";
  static constexpr double kTick = 1.0;
  static constexpr int kLineupParts = 3;

  ~SeriesScreen() override;
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}
  // Back from the line-up screen: the own power may have changed.
  void onResume() override { redraw(); }

  // ---- what the controls do (also what tests call) ----
  // A card's challenge button: the checks, then the VS panel.
  void chooseOpponent(int64_t playerId);
  // The VS panel's choices.
  void startChallenge(bool watch);
  void closeVs();
  void clickBuy();
  void clickClearCD();
  virtual void clickRefresh() {}
  void clickLineup();
  void clickWatch();
  void openList(SeriesList which);
  void closeList();
  void close();
  void coolDownTick();

  // ---- what the screen shows ----
  std::string text(const char* name) const;
  bool shown(const char* name) const;
  engine::ui::Widget* widget(const char* name) const;
  engine::ui::Button* button(const char* name) const;
  // The opponents' cards in list order.
  size_t cardCount() const;
  engine::ui::Widget* card(size_t i) const;
  std::string cardText(size_t i, const char* name) const;
  // A label of the VS panel's own (or the opponent's) card.
  std::string vsText(bool enemy, const char* name) const;
  // The plain list's rows as shown; the sky season's fight lines.
  std::vector<std::string> listRows() const;
  std::vector<std::string> skyLogRows() const;
  int opens() const { return opens_; }
  // The open or refresh reply is in: everything redrawn.
  void onOpened();
  int redraws() const { return redraws_; }

 protected:
  explicit SeriesScreen(bool sky);
  virtual SeriesArenaModel* model() const = 0;
  bool sky() const { return sky_; }
  std::weak_ptr<SeriesScreen> weakSelf();

  // ---- what the forms differ in ----
  virtual void sendOpen() = 0;
  virtual void drawRecord() = 0;
  // Whether an opponent's line-up (1 to 3) shows its power.
  virtual bool powerShown(const SeriesOpponent& o, int idx) const = 0;
  // A refusal text for a challenge, or none when the form allows it.
  virtual std::optional<std::string> challengeRefusal() const = 0;
  virtual std::optional<int64_t> leftChallenges() const = 0;
  // The purchase: its confirmation text, the check of the price.
  virtual std::string buyText() const = 0;
  virtual bool canPay() const = 0;
  // The diamonds the next clearing of the cool-down costs, when the form
  // names a price.
  virtual std::optional<int64_t> clearCDPrice() const { return std::nullopt; }
  virtual void onSkyLog(const EventData*) {}
  virtual void afterSeriesEnd() {}

  void redraw();
  void drawOpponents();
  void drawCoolDown();
  void drawWatchButton();
  void setText(const char* name, const std::string& s);
  void setShown(const char* name, bool on);
  void toast(const std::string& s);
  void playSound(const char* file);
  void showRows(const std::string& title, const std::vector<std::string>& rows);
  void addRow(engine::ui::ListView& list, const std::string& s, float width);

  std::vector<std::string> skyLog_;

 private:
  void build();
  void buildButtons();
  void listen();
  void drawVs();
  void onSeriesStarted(const nlohmann::json& reply, bool watch);
  void showDialog(const std::string& body, std::function<void()> ok);
  // Diamonds short of a price: the shared not-enough dialog.
  void showNotEnoughDiamonds();

  bool sky_;
  std::string listenerKey_;
  std::vector<std::string_view> events_;
  std::shared_ptr<PanelBackButton> back_;
  std::vector<SeriesOpponent> shownOpponents_;
  // The layout's hidden card, which every opponent's card copies.
  engine::ui::WidgetPtr cardMode_;
  std::vector<engine::ui::WidgetPtr> cards_;
  std::vector<std::string> listRows_;
  bool closing_ = false, starting_ = false;
  int opens_ = 0, redraws_ = 0;
};

}  // namespace orv::app
