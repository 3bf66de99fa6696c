/*
 * Runs the two prompts that stand before a resource update. The first names the download size; its
 * OK opens the second on the login screen's layer, and that one words its text by the kind of
 * network. OK on the second posts UPDATE_THE_GAME, so the download itself is started by whoever
 * listens for that event. Both share showRuns for their coloured text.
 */
#include "app/uitab/login/gameUpdate/updatePrompts.h"

#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/events/LoginEvents.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/login/LoginGlobals.h"
#include "base/Log.h"

namespace orv::app {
namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kCyan{2, 239, 255};
constexpr engine::Color3B kGreen{0, 255, 0};

void leaveGame() {
  if (DeviceBridgeM) exitGame();
}

}  // namespace

// Replaces the text shown before, if there is one. It adds to img_, so both create functions call
// it after build(). The runs are also joined without colours into shown_, which is what the log
// gets.
void inforUpdate::showRuns(const std::vector<Run>& runs) {
  if (text_) text_->removeFromParent();
  text_ = CustomListLabel::create(400);
  shown_.clear();
  for (const auto& [color, text] : runs) {
    RunAttr a;
    a.color = color;
    a.fontSize = 24;
    text_->addHorizontalItem(a, 0, text);
    shown_ += text;
  }
  // Anchored at the upper-left corner, so that the top of the text stays put whatever its height.
  text_->setAnchorPoint({0, 1});
  text_->setPosition(45, 172);
  img_->addChild(text_);
  logInfo("update prompt: %s", shown_.c_str());
}

std::shared_ptr<inforUpdate> inforUpdate::create(const std::string& sizeText) {
  std::weak_ptr<inforUpdate> weak;
  auto p = engine::make<inforUpdate>(leaveGame, nullptr);
  weak = p;
  // OK opens the next prompt and removes this one.
  p->sureEvent_ = [weak] {
    // The callback is stored in the prompt itself, so it holds it weakly to avoid a cycle.
    if (auto self = weak.lock()) {
      self->initNextPanel();
      self->removeFromParent();
    }
  };
  p->build();
  p->showRuns({{kWhite, getLangTxt("尊敬的勇士，勤劳的小伙伴们发布了1个更新包，共")},
               {kCyan, sizeText},
               {kWhite, getLangTxt(",请在网络通畅的环境下更新")}});
  return p;
}

void inforUpdate::initNextPanel() {
  // The login screen is held weakly and may be gone by the time OK is tapped.
  auto uic = loginGlobals().LOGIN_UIC.lock();
  auto layer = uic ? uic->getLayer() : nullptr;
  if (!layer) {
    logError("update prompt: no login screen to open the Wi-Fi prompt on");
    return;
  }
  layer->addChild(inforIsWifi::create(), kZOrder);
}

std::shared_ptr<inforIsWifi> inforIsWifi::create() {
  auto p = engine::make<inforIsWifi>(leaveGame, nullptr);
  std::weak_ptr<inforIsWifi> weak = p;
  p->sureEvent_ = [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->removeFromParent();
    if (ObjNotificationM) ObjNotificationM->postEvent(UPDATE_THE_GAME);
  };
  p->build();
  // Without a device bridge the network counts as not Wi-Fi, so the player gets the warning about
  // data use.
  const bool wifi = DeviceBridgeM && DeviceBridgeM->onWifi();
  if (wifi) {
    p->showRuns({{kWhite, getLangTxt("尊敬的勇士，当前正在使用")},
                 {kCyan, "WIFI"},
                 {kWhite, "，"},
                 {kWhite, getLangTxt("网络环境通畅，点击确定开始更新")},
                 {kWhite, "！"}});
  } else {
    p->showRuns({{kWhite, getLangTxt("尊敬的勇士，您当前的网络环境不是")},
                 {kGreen, "WIFI"},
                 {kWhite, getLangTxt("网络，更新内容将会")},
                 {kCyan, getLangTxt("消耗流量")},
                 {kWhite, "，"},
                 {kWhite, getLangTxt("是否继续？")}});
  }
  return p;
}

}  // namespace orv::app
