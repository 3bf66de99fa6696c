/*
 * Turns a reward reply into rows of the box dialog and collects the records its opener must apply.
 * doInit stores the callback and lets the base dialog build; showContent finds the reward block
 * and sends each entry to addHeroRow or addRecordRow, and both make their row with
 * createContentItemByID. Along the way they append to upataResData_, which onClosed passes to the
 * callback. Owned heroes' stones and new heroes change BagM and HeroM directly while the rows are
 * built, whereas plain records are only passed on.
 */
#include "app/uitab/climbTower/TowerBoxOpenInfo.h"

#include <algorithm>
#include <utility>

#include "app/Audio.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/ServerFields.h"
#include "app/models/goods/Goods.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/text/CaptionFit.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/touchInfo/itemInfo.h"
#include "app/uitab/heroPanel/summonHero.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr const char* kBoxReader = "tower box reply";
// Ids read with this limit fit an int, so the narrowing casts below lose nothing.
constexpr int64_t kMaxId = INT32_MAX;
// Far inside int64_t, and still exact if a value passes through a double.
constexpr int64_t kMaxAmount = int64_t{1} << 52;

}  // namespace

TowerBoxOpenInfo::TowerBoxOpenInfo(nlohmann::json data, std::weak_ptr<UIControl> uiC)
    : LiveBoxOpenDialog(std::move(data), std::move(uiC), {kPanelW, kPanelH}) {}

std::shared_ptr<TowerBoxOpenInfo> TowerBoxOpenInfo::create(nlohmann::json data, std::weak_ptr<UIControl> uiC) {
  return make<TowerBoxOpenInfo>(std::move(data), std::move(uiC));
}

void TowerBoxOpenInfo::doInit(Done callback) {
  // Stored before the base builds anything, so it is in place whenever onClosed runs.
  callback_ = std::move(callback);
  LiveBoxOpenDialog::doInit(nullptr, nullptr, 1);
}

void TowerBoxOpenInfo::createTitle() {
  auto* plate = titleImg();
  if (!plate) return;
  LabelParams tp;
  tp.text = getLangTxt("获得统计");
  tp.size = kTitleSize;
  auto title = MyLabel::newOutline(tp);
  title->setName("title");
  MyLabel::centreOn(*title, *plate);
  plate->addChild(title, 1);
}

// The bubble goes first, then the callback receives what the rows collected; it gets an empty list
// if no row added a record.
void TowerBoxOpenInfo::onClosed() {
  clearItemInfo();
  if (auto cb = std::move(callback_)) cb(upataResData_);
}

// Accepts three shapes, tried in this order: a reply with EncIf, the bare block with EncNum, and a
// flat EncInfo without EncNum. The flat form has no announced count and no entry wrapper, so each
// object in it is taken directly as a record.
void TowerBoxOpenInfo::showContent() {
  ServerFieldReader r(kBoxReader);
  const nlohmann::json* enc = r.object(data(), "EncIf");
  // The block itself, handed without its reply, counts as well.
  if (!enc && data().is_object() && data().contains("EncNum")) enc = &data();
  if (!enc && data().is_object() && data().contains("EncInfo")) {
    // Openers that read the block themselves hand a flat list of records.
    if (const nlohmann::json* flat = r.list(data(), "EncInfo", kMaxEntries))
      for (const nlohmann::json& rec : *flat)
        if (rec.is_object()) addRecordRow(rec);
    r.logFaults();
    return;
  }
  if (!enc) {
    r.fault("EncIf", "missing: nothing to show");
    r.logFaults();
    return;
  }
  // A missing EncNum counts as 0, so the block then shows no rows even if EncInfo has entries.
  const int64_t num = r.whole(*enc, "EncNum", 0, kMaxEntries).valueOr(0);
  const nlohmann::json* list = r.list(*enc, "EncInfo", kMaxEntries);
  if (!list) {
    r.logFaults();
    return;
  }
  // Only the announced entries count; any beyond EncNum are ignored.
  const size_t n = std::min(static_cast<size_t>(num), list->size());
  for (size_t i = 0; i < n; ++i) {
    const nlohmann::json& entry = (*list)[i];
    if (!entry.is_object()) {
      r.fault("EncInfo entry", "not a record");
      continue;
    }
    // A bad entry is skipped on its own and the later ones are still shown.
    const auto type = r.whole(entry, "GoodType", 0, kMaxId);
    const nlohmann::json* goods = r.object(entry, "GoodsIf");
    if (!type.present() || !goods) continue;
    // The payload is nested twice: a hero lies in GoodsIf.HeroIf, any other reward in
    // GoodsIf.GoodsIf.
    if (*type.value == HERO_INFO_ID) {
      if (const nlohmann::json* hero = r.object(*goods, "HeroIf")) addHeroRow(*hero);
    } else if (const nlohmann::json* rec = r.object(*goods, "GoodsIf")) {
      addRecordRow(*rec);
    }
  }
  r.logFaults();
}

// Handles both outcomes of a hero reward. GoodType 0 inside the hero record, or none at all, means
// a new hero; any other value means its soul stones, read from the first record of the list.
void TowerBoxOpenInfo::addHeroRow(const nlohmann::json& heroIf) {
  ServerFieldReader r(kBoxReader);
  const auto heroId = r.whole(heroIf, "HeroID", 1, kMaxId);
  const int64_t owned = r.whole(heroIf, "GoodType", 0, kMaxId).valueOr(0);
  if (!heroId.present()) {
    r.logFaults();
    return;
  }
  const int id = static_cast<int>(*heroId.value);
  const props::HeroRow* row = props::heroprop().getProp(id);
  auto screen = uiC_.lock();
  // Without a layer both the figure and its sound are skipped, but the roster, the bag and the row
  // are still handled by the code around it.
  auto summon = [&](bool isChip) {
    auto layer = screen ? screen->getLayer() : nullptr;
    if (!layer) return;  // no screen to stand the figure on
    layer->addChild(summonHero::create(id, SummonOptions{isChip, std::nullopt}, screen.get()), kSummonZ);
    if (Audio) Audio->playSound(kSummonSound, screen.get());
  };
  if (owned == 0) {
    // A new hero joins the roster at once, confirmed or not.
    if (HeroM) HeroM->_addHeroFromChipById(id, row ? row->Star : 1);
    summon(false);
    // A hero without a table row is still shown, by number: id 12 gives "12 X1", and it joins with
    // star 1.
    const std::string name = row ? row->Name.pick() : std::to_string(id);
    lvContent()->pushBackCustomItem(createContentItemByID(id, 0, RowCount{name + " X1"}, true));
    return;
  }
  const nlohmann::json* stones = r.list(heroIf, "GoodsIf", kMaxEntries);
  if (!stones || stones->empty() || !(*stones)[0].is_object()) {
    r.fault("GoodsIf", "no soul-stone record");
    r.logFaults();
    return;
  }
  const auto goodsId = r.whole((*stones)[0], "ID", 1, kMaxId);
  // Num is the new total, not the gain. With 30 held and Num 50, the row shows 20 and the bag is
  // then set to 50.
  const auto count = r.whole((*stones)[0], "Num", 0, kMaxAmount);
  if (!goodsId.present() || !count.present()) {
    r.logFaults();
    return;
  }
  // Comes after the checks, so a faulty stone record brings up no figure.
  summon(true);
  const int gid = static_cast<int>(*goodsId.value);
  const int64_t held = BagM ? BagM->getNumById(gid) : 0;
  lvContent()->pushBackCustomItem(createContentItemByID(gid, ERK_Item, RowCount{*count.value - held}));
  // Only after the gain is read: the bag now holds the new count.
  if (BagM) BagM->setGoodsNumByID(gid, *count.value, true);
  // The callback gets the total as well, although the bag already holds it; CurValue is a value to
  // set, not one to add.
  upataResData_.push_back({{"ID", ERK_Item}, {"Param2", gid}, {"CurValue", *count.value}});
}

// Param1 is the gain shown in the row, and CurValue the total handed to the callback. No model is
// changed here, so applying the record is left to whoever receives it. A missing Param1 shows as
// 0.
void TowerBoxOpenInfo::addRecordRow(const nlohmann::json& rec) {
  ServerFieldReader r(kBoxReader);
  const auto kind = r.whole(rec, "ID", 0, kMaxId);
  if (!kind.present()) {
    r.logFaults();
    return;
  }
  const int64_t gained = r.whole(rec, "Param1", -kMaxAmount, kMaxAmount).valueOr(0);
  if (*kind.value == ERK_Item) {
    const auto goodsId = r.whole(rec, "Param2", 1, kMaxId);
    const auto cur = r.whole(rec, "CurValue", 0, kMaxAmount);
    // Without the goods id or the total the record could not be applied, so it gets neither a row
    // nor a place in the list.
    if (!goodsId.present() || !cur.present()) {
      r.logFaults();
      return;
    }
    lvContent()->pushBackCustomItem(createContentItemByID(*goodsId.value, ERK_Item, RowCount{gained}));
    upataResData_.push_back({{"ID", ERK_Item}, {"Param2", *goodsId.value}, {"CurValue", *cur.value}});
    return;
  }
  const int k = static_cast<int>(*kind.value);
  // The id is 0 because the kind alone picks the picture. The count goes in as finished text,
  // which is shown unchanged.
  lvContent()->pushBackCustomItem(createContentItemByID(0, k, RowCount{"X" + std::to_string(gained)}));
  // Passed on whole, with whatever other fields it has, unlike the goods record above, which is
  // rebuilt from three fields.
  upataResData_.push_back(rec);
}

std::optional<std::string> TowerBoxOpenInfo::getERKItemName(int64_t goodsId) {
  std::shared_ptr<Goods> g = BagM ? BagM->getObjById(goodsId) : nullptr;
  if (!g) g = Bag::newObj(goodsId);
  if (!g) return std::nullopt;
  return g->getName();
}

// Builds the picture by one of three ways, then the label beside it. The hero flag wins over kind,
// which callers set to 0 for heroes. A number in count gets the goods name in front when one is
// known; a text is used as it stands.
ui::WidgetPtr TowerBoxOpenInfo::createContentItemByID(int64_t id, int kind, const RowCount& count, bool hero) {
  const float w = hero ? kHeroRowW : kRowW, h = hero ? kHeroRowH : kRowH;
  auto row = ui::Layout::create();
  // The row takes the list's full width; the constant width serves only when there is no list yet.
  row->setContentSize({lvContent() ? lvContent()->getContentSize().width : w, h});
  NodePtr picture;
  float picW = 0;
  std::optional<std::string> name;
  if (hero) {
    HeroIconParams p;
    p.id = id;
    // The range check comes before the cast, since id is 64-bit here and a larger value would be
    // cut to some other hero's id.
    const props::HeroRow* hr = id > 0 && id <= kMaxId ? props::heroprop().getProp(static_cast<int>(id)) : nullptr;
    p.star = hr ? hr->Star : 1;
    p.color = 10;
    auto icon = ActorIcon::create(p);
    const float ih = icon->getContentSize().height;
    // Scales to a fixed height; the guard avoids dividing by zero for a picture without a size.
    // The shown width is then the content width times this scale, as the content size itself does
    // not change.
    if (ih > 0) icon->setScale(kHeroIconH / ih);
    picW = icon->getContentSize().width * icon->getScale();
    picture = icon;
  } else if (kind == ERK_Item) {
    auto icon = uiBaseGoodsIcon::create(id);
    icon->setLen(kGoodsSide);
    name = getERKItemName(id);
    picW = kGoodsSide;
    // The listener is stored on the icon, so it holds both the dialog and the icon weakly; a
    // strong icon pointer would form a cycle and never free it.
    std::weak_ptr<LiveBoxOpenDialog> self = weakSelf();
    std::weak_ptr<Node> weakIcon = icon;
    icon->setTouchEnabled(true);
    icon->addTouchEventListener([self, weakIcon, id](ui::Widget&, ui::TouchEventType t) {
      // Casting an empty pointer gives an empty one, so the single check below also covers a
      // dialog that is gone.
      auto me = std::static_pointer_cast<TowerBoxOpenInfo>(self.lock());
      if (!me) return;
      if (t == ui::TouchEventType::Began) {
        if (auto ic = weakIcon.lock()) me->showItemInfo(ic.get(), id);
      } else if (t == ui::TouchEventType::Ended || t == ui::TouchEventType::Canceled) {
        me->clearItemInfo();
      }
    });
    picture = icon;
  } else {
    EncRecord rec;
    rec.ID = kind;
    auto icon = EncImg::create(rec, false, nullptr, true);
    const float ih = icon->getContentSize().height;
    if (ih > 0) icon->setScale(kResIconH / ih);
    picW = icon->getContentSize().width * icon->getScale();
    picture = icon;
  }
  // For a goods icon 70 wide the centre is at 45, so it spans 10 to 80, and the label's left edge
  // lies at 90.
  picture->setPosition(picW / 2 + 10, h / 2);
  row->addChild(picture);

  std::string text;
  if (const auto* n = std::get_if<int64_t>(&count)) {
    text = name ? *name + " X" + std::to_string(*n) : "X" + std::to_string(*n);
  } else {
    text = std::get<std::string>(count);
  }
  LabelParams lp;
  lp.text = text;
  lp.size = kRowLabelSize;
  lp.color = Color3B::black();
  auto label = specialLabel::create(lp);
  label->setName("count");
  label->setPosition(picW + 20 + label->getWidth() / 2, h / 2);
  if (kind == ERK_Item && !hero) {
    label->setIcon(id);
    if (label->icon() && name) {
      // A marked goods shows its name before any bracket, then the count.
      if (const auto* n = std::get_if<int64_t>(&count))
        label->setString(nameBeforeBracket(*name) + " X" + std::to_string(*n));
      // The new text changes the label's width, so the position is worked out again to keep its
      // left edge in place.
      label->setPosition(picW + 20 + label->getWidth() / 2, h / 2);
      label->setCenter();
    }
  }
  row->addChild(label);
  return row;
}

void TowerBoxOpenInfo::showItemInfo(Node* icon, int64_t goodsId) {
  // Removes the previous bubble first, so at most one is on show and itemInfo_ refers to it.
  clearItemInfo();
  if (!icon || !icon->getParent()) return;
  const Size s = icon->getContentSize();
  const float sw = s.width * icon->getScaleX(), sh = s.height * icon->getScaleY();
  // A point 15 in from the icon's left edge and 30 below its top, taken from the centre: for a 70
  // by 70 icon that is (-20, +5).
  const Vec2 at = icon->getPosition() + Vec2(-sw / 2 + 15, sh / 2 - 30);
  // The icon's position is in its row's space while the bubble is a child of the dialog, so the
  // point goes through world space; this also accounts for how far the list is scrolled.
  const Vec2 local = convertToNodeSpace(icon->getParent()->convertToWorldSpace(at));
  itemInfo_ = itemInfo::create();
  addChild(itemInfo_, 10);
  itemInfo_->setData({goodsId, true, local.x, local.y});
}

void TowerBoxOpenInfo::clearItemInfo() {
  if (itemInfo_) itemInfo_->removeFromParent();
  itemInfo_.reset();
}

// Gives every descendant its own fade and leaves obj itself untouched, so a visible background on
// obj would stay. It returns at once; the caller has to wait out the delay, as the preview's
// doClose does.
void TowerBoxOpenInfo::doObjFadeInOut(Node* obj, double delay, bool fadeIn) {
  if (!obj) return;
  for (const auto& child : obj->getChildren()) {
    if (fadeIn) child->runAction(FadeIn::create(delay));
    else child->runAction(FadeOut::create(delay));
    doObjFadeInOut(child.get(), delay, fadeIn);
  }
}

std::vector<std::string> TowerBoxOpenInfo::rowTexts() const {
  std::vector<std::string> out;
  if (!lvContent()) return out;
  // Finds labels by the name "count" given in createContentItemByID. A row without one is left
  // out, so an index here need not equal the row's index in the list.
  for (const auto& row : lvContent()->getItems())
    if (auto* label = dynamic_cast<specialLabel*>(row->getChildByName("count"))) out.push_back(label->getString());
  return out;
}

}  // namespace orv::app
