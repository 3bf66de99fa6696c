/*
 * Fills the offers panel with cards and decides where closing it leads. initHeroInfo drops the old
 * cards and passes each usable offer to addHeroInfo, which makes the card for its kind and hangs
 * it on the frame; layoutItems then spreads the cards. items_ lists the cards beside the frame's
 * own children, so the two must be kept in step. close goes back to the choice in selectMine
 * unless the mine model says the player is assisting.
 */
#include "app/uitab/mine/selectHeroPanel/selectMineHero.h"

#include "app/Audio.h"
#include "app/common/LangM.h"
#include "app/guide/GuideM.h"
#include "app/models/mine/MineM.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/selectHeroPanel/mineHelpHeroItem.h"
#include "app/uitab/mine/selectHeroPanel/mineHeroItem.h"
#include "app/uitab/mine/selectHeroPanel/selectMine.h"
#include "app/uitab/common/ScreenVeil.h"
#include "base/Log.h"
#include "engine/ui/Button.h"
#include "platform/JsonFields.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

// The tutorial's mark on the close button and on the mine button of a
// one-hour offer.
constexpr const char* kHeroPanelCloseGuide = "dixiakuangxue_qx1";
constexpr const char* kHeroPanelSmallGuide = "dixiakuangxue_xsj";

}  // namespace

selectMineHero::selectMineHero(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}
selectMineHero::~selectMineHero() = default;

std::shared_ptr<selectMineHero> selectMineHero::create(std::weak_ptr<UIControl> uiC) {
  auto p = std::make_shared<selectMineHero>(std::move(uiC));
  p->build();
  return p;
}

void selectMineHero::build() {
  auto c = uiC_.lock();
  ui::Widget* root = c ? c->getWidget() : nullptr;
  ui::Widget* panel = root ? root->seekByNameAs<ui::Widget>(kPanel) : nullptr;
  if (!panel) {
    logError("selectMineHero: the layout lacks %s; no offers can show", kPanel);
    return;
  }
  panel_ = std::static_pointer_cast<ui::Widget>(panel->shared_from_this());
  panel->setVisible(false);
  // A popup: the page under it is veiled and takes no touch (its income box
  // showed cut beside the panel), and the panel stands over the screen's
  // title plate and round buttons, which drew over its header.
  if (auto* layer = dynamic_cast<ui::Layout*>(panel)) veilScreen(*layer);
  panel->setLocalZOrder(kOverScreenButtons);
  if (auto* at = panel->seekByName(kTitlePoint)) {
    auto header = MyLabel::create(getLangTxt("上阵推荐英雄将获得额外加成"), 22, Color3B{170, 170, 170});
    // The header takes the marker's position and parent, so the layout decides where it stands;
    // without the marker the panel works with no header.
    header->setPosition(at->getPosition());
    at->getParent()->addChild(header, 2);
  }
  if (auto* close = panel->seekByNameAs<ui::Button>(kCloseButton)) {
    close->addTouchEventListener(
        ui::Widget::TouchEventListener(guarded(alive_, [this](ui::Widget&, ui::TouchEventType t) {
          if (t == ui::TouchEventType::Ended) this->close();
        })));
    // The tutorial's click ends in the same close as a plain touch, with its own check that the
    // object still lives.
    if (GuideM)
      GuideM->regGuidNodeClickEvent(close->shared_from_this(), kHeroPanelCloseGuide,
                                    [w = alive_.watch(), this](Node&, ui::TouchEventType t, int) {
                                      if (!w.expired() && t == ui::TouchEventType::Ended) this->close();
                                      return true;
                                    });
  }
}

bool selectMineHero::shown() const {
  auto p = panel_.lock();
  return p && p->isVisibleFlagSet();
}

void selectMineHero::show() {
  if (auto p = panel_.lock()) p->setVisible(true);
}

void selectMineHero::hide() {
  if (auto p = panel_.lock()) p->setVisible(false);
}

void selectMineHero::close() {
  if (Audio) Audio->playEffByKey("bd_box_close", this);
  hide();
  if (!mineM) return;
  mineM->setAssistInfo(std::nullopt);
  if (mineM->getIsMineAssist()) return;
  // Passing false keeps the placeholder flag, so a new choice or closing that panel can still take
  // the page off.
  if (auto screen = mineScreenOf(uiC_))
    if (auto* choice = screen->selectMinePanel()) choice->show(false);
}

// The kind is not read; cards of both kinds go.
void selectMineHero::clear(int) {
  // Each card has to leave the frame first: emptying the list alone would leave it on the screen
  // with nothing here to remove it.
  for (auto& item : items_) item->removeFromParent();
  items_.clear();
}

void selectMineHero::initHeroInfo(int kind, const nlohmann::json& data) {
  // Runs before the model is checked, so a model without offers gives an empty panel rather than
  // the previous cards.
  clear(kind);
  if (kind == kNewMineOffers) {
    if (!mineM || !mineM->getReHeoLst()) {
      layoutItems();
      return;
    }
    for (const nlohmann::json& offer : *mineM->getReHeoLst()) {
      auto hero = platform::readInt(offer, "ReHeroID", 1, INT32_MAX, "mine offers");
      const props::HeroRow* row = hero.present() ? props::heroprop().getProp(static_cast<int>(*hero.value)) : nullptr;
      // A row is found only when the hero id was present, so past this check hero.value can be
      // dereferenced.
      if (!row || row->OpenFlag != 1) {
        logInfo("selectMineHero: an offer of a hero not open is not shown");
        continue;
      }
      // Maps the server's TimeType and ReHeroID to the keys that mineHeroItem reads; an absent
      // TimeType or AddValue becomes 0.
      addHeroInfo(
          kind,
          {{"timeType", offer.value("TimeType", 0)}, {"mid", *hero.value}, {"AddValue", offer.value("AddValue", 0)}});
    }
  } else if (kind == kFreeSlotOffer) {
    addHeroInfo(kind, data);
  } else {
    logError("selectMineHero: offer kind %d is unknown", kind);
  }
  layoutItems();
}

void selectMineHero::addHeroInfo(int kind, const nlohmann::json& data) {
  auto p = panel_.lock();
  ui::Widget* frame = p ? p->seekByNameAs<ui::Widget>(kFrame) : nullptr;
  if (!frame) {
    logError("selectMineHero: the layout lacks %s", kFrame);
    return;
  }
  std::shared_ptr<mineOfferItem> item;
  if (kind == kNewMineOffers) {
    auto offer = mineHeroItem::create(data);
    if (offer->timeType() == 1 && GuideM && offer->button()) {
      // Held weakly, so the tutorial's callback does not keep a replaced card alive; once the card
      // is gone the click does nothing.
      std::weak_ptr<mineHeroItem> weak = offer;
      GuideM->regGuidNodeClickEvent(offer->button()->shared_from_this(), kHeroPanelSmallGuide,
                                    [weak](Node&, ui::TouchEventType t, int) {
                                      if (auto o = weak.lock(); o && t == ui::TouchEventType::Ended) o->btnClickOn();
                                      return true;
                                    });
    }
    item = offer;
  } else {
    item = mineHelpHeroItem::create(data);
  }
  frame->addChild(item, 1);
  items_.push_back(item);
  // Places the cards after each addition too, so a direct call of this public method needs no
  // further step.
  layoutItems();
}

float selectMineHero::itemCentre(int i, int n, float w, float f) {
  // Equal gaps stand before, between and after the items. For f 600, w 180 and n 2 the gap is (600
  // - 360) / 3 = 80, and the centres are 80 + 90 = 170 and 160 + 180 + 90 = 430. With n 4 the gap
  // is -24, so the items overlap.
  const float gap = (f - static_cast<float>(n) * w) / static_cast<float>(n + 1);
  return gap * static_cast<float>(i) + w * static_cast<float>(i - 1) + w / 2;
}

void selectMineHero::layoutItems() {
  // A free-slot offer leaves the panel by itself; forget it then.
  std::erase_if(items_, [](const auto& item) { return !item->getParent(); });
  auto p = panel_.lock();
  ui::Widget* frame = p ? p->seekByNameAs<ui::Widget>(kFrame) : nullptr;
  if (!frame) return;
  const float f = frame->getContentSize().width, h = frame->getContentSize().height;
  const int n = static_cast<int>(items_.size());
  // Counts from 1 as itemCentre expects, hence the i - 1 for the vector; an empty list places
  // nothing.
  for (int i = 1; i <= n; ++i)
    items_[static_cast<std::size_t>(i - 1)]->setPosition(itemCentre(i, n, mineOfferItem::kWidth, f), h / 2);
}

}  // namespace orv::app::mineUi
