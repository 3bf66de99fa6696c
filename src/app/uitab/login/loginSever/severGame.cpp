/*
 * Shows the selected zone with its state and lets the player enter the game, change the zone or go
 * back. create() runs initCCS() before addEvent(), because the handlers are attached to widgets
 * that initCCS() looks up in the layout. setSever() writes the zone to the session globals as well
 * as to the panel, then has the texts laid out anew. The controller is held weakly, so each use of
 * it allows for null.
 */
#include "app/uitab/login/loginSever/severGame.h"

#include "app/common/ZARConfig.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/effects/MyShaderM.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/LoginWidgets.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/login/loginSever/severPanel.h"
#include "app/uitab/login/loginSever/zoneTexts.h"
#include "engine/actions/Actions.h"

namespace orv::app {

severGame::severGame(UILoginController& controller) : super_(controller.weak_from_this()) {}

std::shared_ptr<severGame> severGame::create(UILoginController& controller) {
  auto p = engine::make<severGame>(controller);
  p->initCCS();
  p->addEvent();
  return p;
}

// Gives a plain pointer that owns nothing, null once the controller has gone; fetch it anew in
// each handler instead of storing it.
UILoginController* severGame::controller() const {
  return dynamic_cast<UILoginController*>(super_.lock().get());
}

void severGame::initCCS() {
  setName("severGame");
  setContentSize({400, 365});
  setAnchorPoint({0.5f, 0.5f});
  bg_ = login::loadPanelLayout(kLayout, {400, 365});
  addChild(bg_);
  login::popIn(*this);
  backBtn_ = login::part<engine::ui::Button>(*bg_, "back_btn");
  enterBtn_ = login::part<engine::ui::Button>(*bg_, "enter_btn");
  changeSever_ = login::part<engine::ui::Text>(*bg_, "change_sever_lab");
  severbg_ = login::part<engine::ui::Widget>(*bg_, "change_sever_panel");
  severNum_ = login::part<engine::ui::Text>(*bg_, "sever_num_lab");
  severName_ = login::part<engine::ui::Text>(*bg_, "sever_name_lab");
  severState_ = login::part<engine::ui::Text>(*bg_, "sever_state_lab");
  changeSever_->setString(getLangTxt("点击换区"));
  changeSever_->setPosition(changeSever_->getPositionX() - 10, changeSever_->getPositionY());
  enterBtn_->loadTextureNormal(kEnterPicture);
  // The layout gives the way back no picture: it wears the kit's back arrow.
  backBtn_->loadTextures(PanelBackButton::kPicture, PanelBackButton::kPicture, PanelBackButton::kPicture);
  // The picture is the button's face; the words are the player's language.
  login::putTitle(*enterBtn_, "进入游戏", 30);
  // Anchored at the left edge, so layoutNameAndState() can place and scale both texts from their
  // left ends.
  for (auto* t : {severName_.get(), severState_.get()}) {
    t->setFontSize(24);
    t->setAnchorPoint({0, 0.5f});
  }
  auto* c = controller();
  // The enter button starts out following the controller's agreement flag, and enabled if there is
  // no controller.
  enableLogin(c ? c->agreeUserProFlag() : true);
}

void severGame::addEvent() {
  std::weak_ptr<engine::Node> self = weak_from_this();
  // Null once the panel has gone. The lock ends on return, so a handler that removes the panel
  // needs a reference of its own.
  auto me = [self]() -> severGame* { return static_cast<severGame*>(self.lock().get()); };

  ChannelPlugin* channel = ZARConfig::channel();
  if (ZARConfig::ZARFlag() && channel && !channel->isSupportedLogout()) backBtn_->setVisible(false);
  login::onRelease(*backBtn_, [me] {
    severGame* p = me();
    if (!p) return;
    // Keeps the panel, and with it the button whose handler is running, alive past
    // removeFromParent().
    auto keep = p->ptr();
    UILoginController* c = p->controller();
    // In ZARFlag mode going back logs out of the channel; otherwise the controller brings the
    // login panel back.
    if (ZARConfig::ZARFlag()) {
      if (auto* ch = ZARConfig::channel()) ch->logout();
    } else if (c) {
      c->showLoginPanelAgain();
    }
    if (c) c->forgetZonePanel();
    p->removeFromParent();
    if (c && loginGlobals().AppStorePackgeAndSWQ) c->shwoAppstoreLoginButton(true);
  });

  login::onRelease(*enterBtn_, [me] {
    severGame* p = me();
    if (!p) return;
    auto button = p->enterBtn_;
    // Locked before the event runs and released by a timed action, so a quick second tap does not
    // enter twice.
    button->setTouchEnabled(false);
    std::weak_ptr<engine::Node> weakButton = button;
    button->runAction(engine::Sequence::create(engine::DelayTime::create(kEnterLockSeconds),
                                               engine::CallFunc::create([weakButton] {
                                                 if (auto b = weakButton.lock())
                                                   std::static_pointer_cast<engine::ui::Button>(b)->setTouchEnabled(true);
                                               })));
    // Called through a copy, which stays valid if the handler replaces event_ or destroys the
    // panel.
    if (auto event = p->event_) event(*button);
  });

  severbg_->setTouchEnabled(true);
  severbg_->addTouchEventListener([me](engine::ui::Widget&, engine::ui::TouchEventType type) {
    using T = engine::ui::TouchEventType;
    severGame* p = me();
    if (!p) return;
    if (type == T::Began) {
      p->changeSever_->setTextColor({kPressedColor.r, kPressedColor.g, kPressedColor.b, 255});
    } else if (type == T::Ended || type == T::Canceled) {
      p->changeSever_->setTextColor({255, 255, 255, 255});
      // A cancelled touch only restores the colour; a completed tap goes on to open the zone list.
      if (type != T::Ended) return;
      auto panel = severPanel::create(*p);
      if (engine::Node* layer = loginLayer()) layer->addChild(panel, kZoneListDepth);
      if (auto* c = p->controller()) c->setZoneListPanel(panel);
    }
  });
}

// Without a zone the session and the texts stay as they are, and only the layout is redone.
void severGame::setSever(const std::optional<ZoneRecord>& zone) {
  if (zone) {
    auto& g = sessionGlobals();
    g.ZoneID = static_cast<int>(zone->ZoneID);
    g.ZoneName = zone->ZoneName;
    severNum_->setString(config().isEnglish() ? "Server " + std::to_string(zone->ZoneID)
                                             : std::to_string(zone->ZoneID) + getLangTxt("区"));
    // The number is filled in but hidden; the layout below reckons with name and state alone.
    severNum_->setVisible(false);
    severName_->setString(zone->ZoneName);
    auto st = zoneStateOrNew(*zone);
    severState_->setString(st.text);
    severState_->setTextColor({st.color.r, st.color.g, st.color.b, 255});
  }
  layoutNameAndState();
}

// Centres name, gap and state as one line, or shrinks them to fit. In an area of 200, a joint
// width of 140 starts at x = 30 with scale 1; a joint width of 250 starts at 0 with scale 0.8.
void severGame::layoutNameAndState() {
  const float area = severbg_->getContentSize().width;
  const float y = severName_->getPositionY();
  const float wName = severName_->getContentSize().width, wState = severState_->getContentSize().width;
  const float joint = wName + kNameStateGap + wState;
  float scale = 1, x = 0;
  if (joint <= area) x = (area - joint) / 2;
  else if (joint > 0) scale = area / joint;
  // Turns the area's anchored position into its left edge: with an anchor of 0.5 and a width of
  // 200 that is 100 to the left.
  const float left = severbg_->getPositionX() - severbg_->getAnchorPoint().x * area;
  severName_->setScale(scale);
  severState_->setScale(scale);
  severName_->setPosition(left + x, y);
  // The gap shrinks with the texts, so the scaled line fills the area exactly.
  severState_->setPosition(left + x + (wName + kNameStateGap) * scale, y);
}

// Grey look and touch lock change together; without MyShaderM only the touch state changes.
void severGame::enableLogin(bool on) {
  if (MyShaderM) {
    if (on) MyShaderM->resetDefault(enterBtn_.get());
    else MyShaderM->setEffect(enterBtn_.get(), SHADERE_GRAY);
  }
  enterBtn_->setTouchEnabled(on);
}

}  // namespace orv::app
