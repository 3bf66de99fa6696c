/*
 * Runs the start-up steps in order: configuration first, then the notice, then the channel or the
 * login. English builds go straight to startChannelOrLogin, while others reach it from the
 * notice's action sequence. entered_ keeps a second entry from running the steps again.
 */
#include "app/scenes/MainScene.h"

#include "app/MenuM.h"
#include "app/config/BuildConfig.h"
#include "app/scenes/SceneRegistry.h"
#include "app/common/ZARConfig.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"

namespace orv::app {

MainScene::MainScene() { setName(kName); }

void MainScene::registerClass() {
  // The lists are empty, so the loader has nothing to fetch or release for this scene.
  SceneRegistry::instance().add(kName, SceneClass{[] { return engine::make<MainScene>(); },
                                                        [] { return SceneResourceLists{}; }});
}

void MainScene::onEnter() {
  engine::Scene::onEnter();
  if (entered_) return;
  entered_ = true;
  ZARConfig::load();
  if (config().isEnglish()) {
    startChannelOrLogin();
    return;
  }
  auto notice = engine::Sprite::create(kNoticeImage);
  engine::Size size = getContentSize();
  notice->setAnchorPoint({0.5f, 0.5f});
  notice->setPosition(size.width / 2, size.height / 2);
  addChild(notice);
  // The image starts fully opaque, so the fade-in shows it at once.
  notice->runAction(engine::Sequence::create(engine::FadeIn::create(0.1), engine::DelayTime::create(0.4),
                                             engine::FadeOut::create(0.2),
                                             engine::CallFunc::create([this] { startChannelOrLogin(); }),
                                             engine::RemoveSelf::create()));
}

void MainScene::startChannelOrLogin() {
  auto* channel = ZARConfig::channel();
  // All three conditions must hold; otherwise the login is opened through MenuM, if it is set.
  if (ZARConfig::ZARFlag() && channel && !ZARConfig::unsupportedDevice()) {
    auto bg = engine::Sprite::create(kLoginBackground);
    engine::Size size = getContentSize();
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(size.width / 2, size.height / 2);
    bg->setVisible(false);
    addChild(bg, -1);
    // The background stays hidden for 1 second, shows for 10 and is then removed; init4first is
    // called right away and does not wait for it.
    bg->runAction(engine::Sequence::create(engine::DelayTime::create(1.0), engine::Show::create(),
                                           engine::DelayTime::create(10.0), engine::RemoveSelf::create()));
    channel->init4first();
    return;
  }
  if (MenuM) MenuM->clickLogin();
}

}  // namespace orv::app
