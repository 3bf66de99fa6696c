/*
 * Makes the tip label and the toast, and builds and drives the progress bar shared by the download
 * and install screens. Both kinds of bar come from one template, which creates the parts and then
 * lets the virtual setLab choose the first description. After that, setMsg changes the wording and
 * setData moves the fill and the percentage. Each change of the description or the progress ends
 * in placePercent, which keeps the percentage beside the text.
 */
#include "app/uitab/common/KitStandIns.h"

#include <algorithm>
#include <cmath>

#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/InfoPanel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

engine::ui::TextPtr makeTipLabel(const std::string& text) {
  LabelParams params;
  params.text = text;
  params.size = kTipFontSize;
  params.color = engine::Color3B{kTipColor.r, kTipColor.g, kTipColor.b};
  return MyLabel::create(params);
}

void showToast(const std::string& text, UIControl* screen, double seconds) {
  logInfo("toast: %s", text.c_str());
  auto toast = InfoPanel::create();
  toast->setName(kToastName);
  toast->setText(text);
  toast->fadeInOut(screenRefOf(screen), seconds);
}

UpdateDownload::UpdateDownload() {
  setAnchorPoint({0.5f, 0.5f});
  setContentSize({kWidth, kHeight});
  // Without a director the bar is laid out for 1136 by 640, which puts its centre at x = 568.
  engine::Size area = engine::Director::current() ? engine::Director::current()->getDesignSize()
                                                  : engine::Size(1136, 640);
  setPosition(area.width / 2, kBottom);
  setBackGroundColor({0, 0, 0});
  setBackGroundColorOpacity(120);
}

// The template's body stands in this source, so the create() of a further kind of bar belongs here
// too. The parts are made here and not in the constructor, because setLab is virtual: called from
// the base constructor it would not reach an override.
template <typename Bar>
std::shared_ptr<Bar> UpdateDownload::build() {
  auto bar = engine::make<Bar>();
  // Centre of track and fill: (310, 15 - 30) = (310, -15), so both hang below the layout's own
  // bottom edge.
  const engine::Vec2 under(kWidth / 2, kHeight / 2 - 30);
  auto track = engine::ui::ImageView::create(kTrack);
  track->setName("track");
  track->setScale9Enabled(true);
  track->setCapInsets(engine::Rect(40, 10, 62, 8));
  track->setContentSize({623, 28});
  track->setAnchorPoint({0.5f, 0.5f});
  track->setPosition(under.x, under.y);
  bar->addChild(track);
  bar->load_ = engine::ui::LoadingBar::create(kFill, 0);
  bar->load_->setName("load");
  bar->load_->setDirection(engine::ui::LoadingBar::Direction::Left);
  // The fill spans the track's inside whatever size its picture has.
  bar->load_->ignoreContentAdaptWithSize(false);
  bar->load_->setScale9Enabled(true);
  bar->load_->setContentSize({611, 20});
  bar->load_->setAnchorPoint({0.5f, 0.5f});
  bar->load_->setPosition(under.x, under.y);
  bar->addChild(bar->load_);
  const engine::Color3B yellow{255, 255, 0};
  bar->desc_ = engine::ui::Text::create("", config().FONT_NAME, kTextSize);
  bar->desc_->setName("desc");
  bar->desc_->setColor(yellow);
  bar->desc_->setAnchorPoint({0.0f, 0.5f});
  bar->desc_->setPosition(15, 15);
  bar->addChild(bar->desc_);
  bar->dlData_ = engine::ui::Text::create("", config().FONT_NAME, kTextSize);
  bar->dlData_->setName("dlData");
  bar->dlData_->setColor(yellow);
  bar->dlData_->setAnchorPoint({0.0f, 0.5f});
  bar->addChild(bar->dlData_);
  // Has to follow the creation of desc_ and dlData_, since setDescription writes to the one and
  // moves the other.
  bar->setLab();
  return bar;
}

std::shared_ptr<UpdateDownload> UpdateDownload::create() { return build<UpdateDownload>(); }
std::shared_ptr<UpdateInstall> UpdateInstall::create() { return build<UpdateInstall>(); }

void UpdateInstall::setLab() { setDescription(getLangTxt("资源加载安装，不会消耗流量，请耐心等待") + "..."); }

void UpdateDownload::setLab() { setDescription(getLangTxt("更新包下载中，请保持网络通畅") + "..."); }

void UpdateDownload::setMsg(const std::string& textKey) { setDescription(getLangTxt(textKey) + "..."); }

void UpdateDownload::setDescription(const std::string& text) {
  desc_->setString(text);
  placePercent();
}

void UpdateDownload::placePercent() {
  // With a description 300 wide starting at x = 15, the percentage starts at 15 + 300 + 15 = 330.
  // Its left anchor keeps that start fixed while its digits grow.
  dlData_->setPosition(desc_->getPositionX() + desc_->getContentSize().width + 15, 15);
}

double UpdateDownload::setData(double total, double done) {
  // Written as !(total > 0) so that a NaN total is refused as well; the previous percentage is
  // returned.
  if (!(total > 0) || !std::isfinite(total) || !std::isfinite(done)) {
    logError("updateDownload.setData: no usable total (%g) or done (%g)", total, done);
    return percent_;
  }
  total_ = total;
  // A late, smaller `done` can't move the bar back: after 2 of 3, a report of 1 of 3 still shows
  // 66 %. The cap comes last, so a total that shrinks below cur_ pulls cur_ down with it.
  cur_ = std::min(std::max(cur_, done), total);
  percent_ = cur_ / total * 100.0;
  load_->setPercent(static_cast<float>(percent_));
  // Multiplies before dividing, because the rounded quotient can fall just under a whole percent:
  // 29 / 100 * 100 gives 28.99... and would show 28, while 29 * 100 / 100 gives 29.
  dlData_->setString("    " + std::to_string(static_cast<long long>(std::floor(cur_ * 100 / total))) + " %");
  placePercent();
  return percent_;
}

}  // namespace orv::app
