#include "app/uitab/common/KitStandIns.h"

#include <algorithm>
#include <cmath>

#include "app/UIControl.h"
#include "app/common/MyLabel.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/InfoPanel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"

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
  setAnchorPoint({0.5f, 0.0f});
  setContentSize({kWidth, kHeight});
  engine::Size area = engine::Director::current() ? engine::Director::current()->getDesignSize()
                                                  : engine::Size(1136, 640);
  setPosition(area.width / 2, kBottom);
  setBackGroundColor({40, 40, 40});
}

std::shared_ptr<UpdateDownload> UpdateDownload::create() {
  auto bar = engine::make<UpdateDownload>();
  bar->fill_ = engine::ui::Layout::create();
  bar->fill_->setName("fill");
  bar->fill_->setAnchorPoint({0, 0});
  bar->fill_->setPosition(0, 0);
  bar->fill_->setContentSize({0, kHeight});
  bar->fill_->setBackGroundColor({255, 180, 0});
  bar->addChild(bar->fill_);
  bar->desc_ = engine::ui::Text::create("", config().FONT_NAME, config().FONT_SIZE_1);
  bar->desc_->setName("desc");
  bar->desc_->setAnchorPoint({0.0f, 0.5f});
  bar->desc_->setPosition(0, kHeight + 20);
  bar->addChild(bar->desc_);
  bar->dlData_ = engine::ui::Text::create("", config().FONT_NAME, config().FONT_SIZE_1);
  bar->dlData_->setName("dlData");
  bar->dlData_->setAnchorPoint({1.0f, 0.5f});
  bar->dlData_->setPosition(kWidth, kHeight + 20);
  bar->addChild(bar->dlData_);
  return bar;
}

int UpdateDownload::setData(double total, double done) {
  if (!(total > 0) || !std::isfinite(total) || !std::isfinite(done)) {
    logError("updateDownload.setData: no usable total (%g) or done (%g)", total, done);
    return static_cast<int>(fillPercent_);
  }
  done_ = std::min(std::max(done_, done), total);
  fillPercent_ = static_cast<float>(done_ / total * 100.0);
  fill_->setContentSize({kWidth * fillPercent_ / 100.0f, kHeight});
  int percent = static_cast<int>(std::floor(fillPercent_));
  dlData_->setString(std::to_string(percent) + " %");
  return percent;
}

}  // namespace orv::app
