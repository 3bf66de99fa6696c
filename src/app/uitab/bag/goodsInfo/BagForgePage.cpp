/*
 * Opens the equipment composing page over the bag screen and answers its requests through a host
 * object. openPage builds the host first, hands it to the page, then gives the host a weak
 * reference back, so the two do not keep each other alive. The page's exit hook holds the host
 * strongly and drops the bag listener. While that listener is registered, BAG_ADD_GOODS refreshes
 * the page's material tree.
 */
#include "app/uitab/bag/goodsInfo/BagForgePage.h"

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/common/events/BagEvents.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "app/uitab/heroAttr/heroEquipSelector/cultivate/EquipComMain.h"
#include "app/uitab/heroEquip/EquipCompPanel.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app {

namespace {

constexpr const char* kForgeSoundDir = "res/common/sounds/effect/button/";

class BagForgeHost : public EquipCultivateOwner {
 public:
  explicit BagForgeHost(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}
  std::weak_ptr<UIControl> ownerUiC() const override { return uiC_; }
  void playSound(const std::string& name) override {
    if (Audio) Audio->playSound(std::string(kForgeSoundDir) + name + ".mp3", uiC_.lock().get());
  }
  // The text is the tree's; the bag shows the currency dialog instead.
  void showLackCoin(const std::string&) override {
    auto ui = uiC_.lock();
    auto layer = ui ? ui->getLayer() : nullptr;
    if (!layer) return;
    if (auto dlg = costNotEnough::create(costNotEnough::kCoins, uiC_)) layer->addChild(dlg, costNotEnough::kZ);
  }
  void showGoodSource(int64_t goodsId) override {
    auto ui = uiC_.lock();
    auto layer = ui ? ui->getLayer() : nullptr;
    if (!layer) return;
    playSound("panel_2_open");
    std::weak_ptr<UIControl> uiC = uiC_;
    // The close callback takes a copy of the weak screen pointer rather than `this`, so it does
    // not depend on the host outliving the popup.
    auto popup = UIGoodsSource::create(goodsId, ui.get(), [uiC] {
      if (Audio) Audio->playSound(std::string(kForgeSoundDir) + "panel_close.mp3", uiC.lock().get());
    });
    if (popup) layer->addChild(popup, bagForge::kSourceZ);
  }
  // The composition has finished: the page closes.
  void onEquipComSus() override {
    // The locked pointer keeps the page alive until removeFromParent has returned, even if the
    // parent held the last other reference.
    if (auto page = page_.lock()) page->removeFromParent();
  }
  std::weak_ptr<EquipComMain> page_;

 private:
  std::weak_ptr<UIControl> uiC_;
};

void forgeDropBagListener() {
  if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->removeEventListener(BAG_ADD_GOODS, ListenerKey(bagForge::kBagAddKey));
}

}  // namespace

std::shared_ptr<EquipComMain> bagForge::openPage(std::weak_ptr<UIControl> uiC, int64_t productId) {
  auto ui = uiC.lock();
  if (!ui) return nullptr;
  auto host = std::make_shared<BagForgeHost>(uiC);
  engine::ui::Widget* root = ui->getWidget();
  auto page = EquipComMain::create(root, host);
  // The host has to exist before the page is created, so this link is set afterwards; until then
  // onEquipComSus finds no page and does nothing.
  host->page_ = page;
  page->setData(productId);
  std::weak_ptr<EquipComMain> weakPage = page;
  page->setBackEvent([weakPage] {
    if (auto p = weakPage.lock()) p->removeFromParent();
  });
  // The page keeps its host, and with it the listener, for its own life.
  page->setExitHook([host] {
    (void)host;
    forgeDropBagListener();
  });
  // The key is the same for each page opened here, so a listener left under it is removed before
  // the new one is added.
  forgeDropBagListener();
  if (ObjNotificationM)
    ObjNotificationM->addEventListener(
        BAG_ADD_GOODS,
        [weakPage](EventData*) {
          if (auto p = weakPage.lock())
            if (auto* tree = p->compPanel()) tree->refresh();
        },
        ListenerKey(kBagAddKey));
  logInfo("bag: the compose page of %lld opens", static_cast<long long>(productId));
  return page;
}

}  // namespace orv::app
