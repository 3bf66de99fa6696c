#pragma once
// Floating notice bars: short notices, above all gains told as a name, a
// plus sign and the amount, that pop up one after another at one point of
// the screen, hold briefly, then rise and fade while the next one pops.
//
// One instance at a time, in a group of its own on the running scene above
// every overlay. A bar pops in 0.2 s, holds `stayTime`, then the next bar
// pops while this one rises 100 points and fades over 0.3 s; 0.3 s later the
// oldest bar goes. With the defaults a bar pops every 0.6 s and at most two
// are on the screen.
//
// The bars' timed steps hold the instance by a weak handle: after
// hideInstance, or once the instance's scene is gone, they touch nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/KitScene.h"
#include "engine/ui/Layout.h"

namespace orv::app {

// A gain to tell: the resource kind (an ERK_ constant, 0 for none), the goods
// id for goods, and the name to show.
struct GainRecord {
  int ERK_ID = 0;
  int64_t ID = 0;
  std::optional<std::string> Name_CN;
};

class FloatInfoBar : public engine::ui::Layout {
 public:
  static constexpr int kGroupDepth = kFloatingNoticeDepth;
  static constexpr double kDefaultStayTime = 0.4;
  static constexpr float kDefaultScaleX = 1.75f, kDefaultScaleY = 1.25f;
  static constexpr double kPopStep = 0.1, kRiseTime = 0.3, kRiseWait = 0.3;
  static constexpr float kRise = 100;
  static constexpr const char* kTextBarPlate = "res/common/texture/background/bg_name_8.png";
  static constexpr const char* kPlainBarPlate = "res/common/texture/background/bg_name_7.png";
  static constexpr float kGainBarWidth = 280, kGainBarHeight = 30, kGainRowHeight = kGainBarHeight - 6;
  static constexpr float kRunFontSize = 20, kNumGap = 20, kIconGap = 5, kGainTextSize = 40;

  struct ScaleInfo {
    float x = kDefaultScaleX;
    float y = kDefaultScaleY;
  };

  // Use getInstance().
  FloatInfoBar() = default;
  const char* typeName() const override { return "FloatInfoBar"; }

  // The instance, made when there is none (or when the one there was belongs
  // to a scene that no longer runs). It stands at (x, y), each defaulting to
  // the screen's centre; an existing instance is moved there. Nothing, with a
  // log line, while no scene runs.
  static std::shared_ptr<FloatInfoBar> getInstance(std::optional<float> x = std::nullopt,
                                                   std::optional<float> y = std::nullopt);
  // Removes the instance with its queue and bars and forgets it; its empty
  // group stays until the next getInstance.
  static void hideInstance();
  // The instance shown now, or nullptr; and its group.
  static FloatInfoBar* current();
  static engine::Node* group();
  // Removes the instance and its group and forgets both (tests, and the
  // return to the login screen).
  static void reset();

  // A bar of two runs: `title`, and 20 points further "+" and `num` when num
  // is above 0, else num as it is.
  void addBar(const std::string& title, double num);
  // A gain bar: the kind's picture (none for kind 0 or a kind without one),
  // then the name followed by "+" and num when num is above 0.
  void addBar2(const GainRecord& record, double num);
  // A bar of one run.
  void addBar3(const std::string& text);
  // Adding never starts the show: call play() after adding.
  void play();
  void setStayTime(double seconds) { stayTime_ = seconds; }
  void setScaleInfo(ScaleInfo scale) { scaleInfo_ = scale; }

  double stayTime() const { return stayTime_; }
  ScaleInfo scaleInfo() const { return scaleInfo_; }
  size_t index() const { return index_; }
  bool isPlaying() const { return playing_; }
  bool noNextBar() const { return noNextBar_; }
  const std::vector<engine::ui::LayoutPtr>& barLst() const { return barLst_; }

  // The three kinds of bar, built alone (their origin is where they show).
  static engine::ui::LayoutPtr makeTextBar(const std::string& title, double num);
  static engine::ui::LayoutPtr makeGainBar(const GainRecord& record, double num);
  static engine::ui::LayoutPtr makePlainBar(const std::string& text);
  // "+" and the number above 0; the number as it is otherwise.
  static std::string gainText(double num);

 private:
  void append(engine::ui::LayoutPtr bar);
  void showNext();
  void animate(engine::ui::Layout& bar);
  void removeOldest();

  std::vector<engine::ui::LayoutPtr> barLst_;
  size_t index_ = 1;  // the place in barLst_ of the next bar to show, from 1
  double stayTime_ = kDefaultStayTime;
  ScaleInfo scaleInfo_;
  bool playing_ = false;
  bool noNextBar_ = false;
};

using FloatInfoBarPtr = std::shared_ptr<FloatInfoBar>;

}  // namespace orv::app
