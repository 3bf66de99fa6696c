#pragma once
// The few widgets the screen stack and the router make for themselves: the
// loading overlay's tip label and the router's toast (both made by the common
// UI kit), and the download bar of the update screens, which the loading
// overlay shares.
#include <memory>
#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace orv::app {

class UIControl;

// The label factory's tip label: size 24, colour (255, 180, 0), centred on
// its position.
inline constexpr float kTipFontSize = 24;
inline constexpr engine::Color4B kTipColor{255, 180, 0, 255};
engine::ui::TextPtr makeTipLabel(const std::string& text);

// The kit's toast with `text`, on the screen's layer above everything on it
// (no screen: on the running scene), for `seconds`, and one log line.
inline constexpr double kToastSeconds = 1.5;
inline constexpr const char* kToastName = "toast";
void showToast(const std::string& text, UIControl* screen, double seconds = kToastSeconds);

// The download bar of the resource update, also the bar of the expansion
// file and of the loading overlay: 620 by 30 on a black veil (opacity 120),
// centred on the screen's horizontal centre at 90 points up; under it the
// track "progress_blue_bg.png" (nine-slice) with the fill
// "progress_update.png" from the left, and over it the description `desc`
// with the percentage `dlData` just right of it.
class UpdateDownload : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 620;
  static constexpr float kHeight = 30;
  static constexpr float kBottom = 90;  // the centre's height
  static constexpr const char* kTrack = "res/common/texture/progress_blue_bg.png";
  static constexpr const char* kFill = "res/common/texture/progress_update.png";

  UpdateDownload();
  static std::shared_ptr<UpdateDownload> create();
  const char* typeName() const override { return "UpdateDownload"; }

  static constexpr float kTextSize = 24;

  // The default description followed by "...": the download's text here,
  // the install's in UpdateInstall.
  virtual void setLab();
  // The description becomes the looked-up text followed by "...".
  void setMsg(const std::string& textKey);
  // Keeps the largest `done` seen (at most `total`), fills done / total of
  // the bar and writes four spaces, the whole percent and " %" into dlData.
  // Returns the exact percentage (33.33... for 1 of 3), so a caller waiting
  // for 100 reaches it only when done equals total. A total that is not
  // above 0 is refused (logged) and changes nothing.
  double setData(double total, double done);
  double fillPercent() const { return percent_; }
  engine::ui::Text* desc() const { return desc_.get(); }
  engine::ui::Text* dlData() const { return dlData_.get(); }
  engine::ui::LoadingBar* load() const { return load_.get(); }

 protected:
  template <typename Bar>
  static std::shared_ptr<Bar> build();
  void setDescription(const std::string& text);

 private:
  void placePercent();

  double total_ = 0;
  double cur_ = 0;
  double percent_ = 0;
  std::shared_ptr<engine::ui::LoadingBar> load_;
  engine::ui::TextPtr desc_;
  engine::ui::TextPtr dlData_;
};

// The same bar while downloaded resources are installed (no data used).
class UpdateInstall : public UpdateDownload {
 public:
  static std::shared_ptr<UpdateInstall> create();
  const char* typeName() const override { return "UpdateInstall"; }
  void setLab() override;
};

}  // namespace orv::app
