#pragma once
// The sky arena's screen ("uiSky"): the series screen over skyM, with the
// join flag, the zone rank, the sky points that pay for a bought challenge,
// opponents' line-ups hidden by their rank, and, for a player who has not
// joined the season, the season's fights as the chat announces them.
#include "app/uitab/wushuang/SeriesScreen.h"

namespace orv::app {

class UISkyController : public SeriesScreen {
 public:
  static constexpr const char* kName = "uiSky";
  // The season's fight lines kept for a player who has not joined.
  static constexpr size_t kSkyLogLines = 50;
  UISkyController() : SeriesScreen(true) {}
  const char* className() const override { return "UISkyController"; }

 protected:
  SeriesArenaModel* model() const override;
  void sendOpen() override;
  void drawRecord() override;
  bool powerShown(const SeriesOpponent& o, int idx) const override;
  std::optional<std::string> challengeRefusal() const override;
  std::optional<int64_t> leftChallenges() const override;
  std::string buyText() const override;
  bool canPay() const override;
  void onSkyLog(const EventData* payload) override;

 private:
  void drawSkyLog();
};

}  // namespace orv::app
