#pragma once
// The peerless arena's screen ("uiWushuang"): the series screen over
// wushuangM, with the peerless coins and points, the diamond price of a
// bought challenge and the refresh of the opponents.
#include "app/uitab/wushuang/SeriesScreen.h"

namespace orv::app {

class UIWushuangController : public SeriesScreen {
 public:
  static constexpr const char* kName = "uiWushuang";
  UIWushuangController() : SeriesScreen(false) {}
  const char* className() const override { return "UIWushuangController"; }
  void clickRefresh() override;

 protected:
  SeriesArenaModel* model() const override;
  void sendOpen() override;
  void drawRecord() override;
  bool powerShown(const SeriesOpponent&, int) const override { return true; }
  std::optional<std::string> challengeRefusal() const override { return std::nullopt; }
  std::optional<int64_t> leftChallenges() const override;
  std::string buyText() const override;
  bool canPay() const override;
  std::optional<int64_t> clearCDPrice() const override;
  void afterSeriesEnd() override;
};

}  // namespace orv::app
