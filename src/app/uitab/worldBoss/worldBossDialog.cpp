/*
 * Shows the notice that ends a world-boss fight and runs the caller's callbacks around its life.
 * create stores the kind, the wrapper and the callbacks before build, which reads them; confirm
 * then closes the dialog once.
 */
#include "app/uitab/worldBoss/worldBossDialog.h"

#include "app/common/LangM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "engine/core/Director.h"

namespace orv::app {

std::shared_ptr<worldBossDialog> worldBossDialog::create(std::function<void()> openFn, std::function<void()> okFn,
                                                         std::weak_ptr<UIControl> uiC, int kind,
                                                         std::function<void()> closeFn) {
  auto d = std::make_shared<worldBossDialog>();
  // Any kind other than kKilled is treated as kEnded.
  d->kind_ = kind == kKilled ? kKilled : kEnded;
  d->uiC_ = std::move(uiC);
  d->okFn_ = std::move(okFn);
  d->closeFn_ = std::move(closeFn);
  d->build(std::move(openFn));
  return d;
}

std::vector<std::string> worldBossDialog::linesOf(int kind, const std::string& killer) {
  if (kind != kKilled) return {getLangTxt("世界BOSS活动已结束")};
  std::vector<std::string> lines{getLangTxt("世界BOSS已被击杀")};
  // An unknown killer leaves out the second line instead of showing a caption without a name.
  if (!killer.empty()) lines.push_back(getLangTxt("击杀者") + ": " + killer);
  return lines;
}

void worldBossDialog::build(std::function<void()> openFn) {
  setName("worldBossDialog");
  if (auto* d = engine::Director::current()) setContentSize(d->getVisibleSize());
  // The button holds the dialog weakly, since a strong reference would form a cycle through box_.
  // shared_from_this needs an owning shared_ptr, so this cannot run in the constructor.
  std::weak_ptr<Node> weak = shared_from_this();
  std::vector<MsgButton> buttons{{getLangTxt("确定"), [weak] {
                                    if (auto me = std::static_pointer_cast<worldBossDialog>(weak.lock())) me->confirm();
                                  },
                                  {}}};
  // The dialog goes with its button, not the box alone.
  box_ = UIMsg::create(this, buttons, true);
  box_->setString(linesOf(kind_, WorldBossM ? WorldBossM->getKillerNickname() : std::string()));
  addChild(box_);
  if (openFn && !uiC_.expired()) openFn();
}

void worldBossDialog::confirm() {
  if (closed_) return;
  // Set before the callbacks, so a second press or a confirm from inside okFn_ does nothing.
  closed_ = true;
  // Keeps the dialog alive to the end of this method, as its parent may hold the last other
  // reference and closeFn_ is read after the removal.
  auto self = shared_from_this();
  const bool alive = !uiC_.expired();
  if (alive && okFn_) okFn_();
  removeFromParent();
  if (alive && closeFn_) closeFn_();
}

}  // namespace orv::app
