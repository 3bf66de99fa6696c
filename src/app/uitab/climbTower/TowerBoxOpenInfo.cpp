#include "app/uitab/climbTower/TowerBoxOpenInfo.h"

#include "app/Audio.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "engine/actions/Actions.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;

TowerBoxOpenInfo::TowerBoxOpenInfo(nlohmann::json data, std::weak_ptr<UIControl> uiC)
    : uiC_(std::move(uiC)), data_(std::move(data)) {}

std::shared_ptr<TowerBoxOpenInfo> TowerBoxOpenInfo::create(nlohmann::json data, std::weak_ptr<UIControl> uiC) {
  auto p = make<TowerBoxOpenInfo>(std::move(data), std::move(uiC));
  p->playEff("bd_box_open");
  return p;
}

void TowerBoxOpenInfo::playEff(const char* key) {
  if (Audio) Audio->playEffByKey(key, uiC_.lock().get());
}

void TowerBoxOpenInfo::doInit(Done callback) {
  callback_ = std::move(callback);
  const Size screen = screenSize();
  setContentSize(screen);
  setTouchEnabled(true);  // the popup takes every touch beneath it
  auto backdrop = ui::Layout::create();
  backdrop->setContentSize(screen);
  backdrop->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  backdrop->setBackGroundColor(Color3B::black());
  backdrop->setBackGroundColorOpacity(kBackdropOpacity);
  addChild(backdrop);

  NineSliceParams p;
  p.path = "res/common/texture/background/bg_1.png";
  p.x = 20;
  p.y = 20;
  p.width = kPanelW;
  p.height = kPanelH;
  auto panel = NineEnabledImageView::create(p);
  panel->setPosition(screen.width / 2, screen.height / 2);
  addChild(panel, 1);
  panel_ = panel;

  LabelParams tp;
  tp.text = getLangTxt("获得统计");
  tp.size = 26;
  auto title = MyLabel::newOutline(tp);
  title->setPosition(kPanelW / 2, kPanelH - 28);
  panel->addChild(title);

  lvContent_ = ui::ListView::create();
  lvContent_->setDirection(ui::ScrollView::Direction::Vertical);
  lvContent_->setBounceEnabled(true);
  lvContent_->setContentSize({kPanelW - 40, kPanelH - 140});
  lvContent_->setPosition(20, 80);
  panel->addChild(lvContent_);

  NineSliceParams bp = plainButtonSkin(140, 50);
  std::weak_ptr<TowerBoxOpenInfo> self = std::static_pointer_cast<TowerBoxOpenInfo>(ptr());
  NineEnabledButton::Events ev;
  ev.ended = [self](ui::Widget&, ui::TouchEventType) {
    if (auto me = self.lock()) me->confirm();
  };
  auto ok = NineEnabledButton::create(bp, ev);
  ok->setName("confirm");
  ok->setOutlineTitle({getLangTxt("确  定"), 22, std::nullopt, std::nullopt});
  ok->setPosition(kPanelW / 2, 40);
  panel->addChild(ok, 1);

  showContent();
  panel->setScale(0.1f);
  panel->runAction(Sequence::create(ScaleTo::create(kZoomIn, 1.2f), ScaleTo::create(kZoomSettle, 1.0f)));
}

ui::WidgetPtr TowerBoxOpenInfo::createContentItemByID(int64_t id, int kind, int64_t count) {
  auto row = ui::Layout::create();
  row->setContentSize({kPanelW - 40, 90});
  EncRecord rec;
  rec.ID = kind;
  rec.Param1 = count;
  rec.Param2 = kind == ERK_Item ? id : 0;
  auto icon = EncImg::create(rec, false, nullptr, true);
  icon->setPosition(50, 45);
  row->addChild(icon);
  std::string text = "X" + std::to_string(count);
  if (kind == ERK_Item) {
    std::shared_ptr<Goods> g = BagM ? BagM->getObjById(id) : nullptr;
    if (!g) g = Bag::newObj(id);
    text = g->getName() + " " + text;
  }
  LabelParams lp;
  lp.text = text;
  lp.size = 22;
  auto label = MyLabel::newOutline(lp);
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(110, 45);
  row->addChild(label);
  return row;
}

void TowerBoxOpenInfo::showContent() {
  auto it = data_.find("EncInfo");
  if (it == data_.end() || !it->is_array()) return;
  for (const auto& rec : *it) {
    if (!rec.is_object()) continue;
    const int kind = static_cast<int>(rec.contains("ID") ? platform::intValue(rec["ID"]).value_or(0) : 0);
    const int64_t id = rec.contains("Param2") ? platform::intValue(rec["Param2"]).value_or(0) : 0;
    const int64_t n = rec.contains("Param1") ? platform::intValue(rec["Param1"]).value_or(0) : 0;
    lvContent_->pushBackCustomItem(createContentItemByID(id, kind, n));
    upataResData_.push_back(rec);
  }
}

void TowerBoxOpenInfo::confirm() {
  if (confirming_ || finished_) return;
  confirming_ = true;
  playEff("bd_box_close");
  std::weak_ptr<TowerBoxOpenInfo> self = std::static_pointer_cast<TowerBoxOpenInfo>(ptr());
  auto done = CallFunc::create([self] {
    if (auto me = self.lock()) {
      me->finish();
      me->removeFromParent();
    }
  });
  if (panel_) {
    panel_->runAction(Sequence::create(Spawn::create(ScaleTo::create(kZoomOut, 0.0f), FadeOut::create(kZoomOut)),
                                       std::move(done)));
  } else {
    finish();
    removeFromParent();
  }
}

void TowerBoxOpenInfo::finish() {
  if (finished_) return;
  finished_ = true;
  if (auto cb = std::move(callback_)) cb(upataResData_);
}

void TowerBoxOpenInfo::onExit() {
  finish();  // removed with its layer: the gains still count
  ui::Layout::onExit();
}

}  // namespace orv::app
