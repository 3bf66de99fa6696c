/*
 * Builds the ways-to-obtain popup: a title with the sweep card count, a left panel that explains
 * the item, and a right panel that lists where it comes from. UIGoodsSource::build puts the three
 * parts together and listens for GOODS_SOURCE_CLOSE, which the left panel's back button posts;
 * onClose then plays the closing action and stops the parts' listeners. Counts are refreshed by
 * bag and sweep events, and GOODS_SOURCE_INS_CHANGE moves an instance row to its new place. The
 * listeners hold weak pointers, so a registration doesn't keep a closed popup alive, and they are
 * removed by the same object key they were added with.
 */
#include "app/uitab/goodsSource/UIGoodsSource.h"

#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/RelaM.h"
#include "app/models/goods/Goods.h"
#include "app/props/chipcompprop.h"
#include "app/props/goodsprop.h"
#include "app/props/heroprop.h"
#include "app/props/herostarprop.h"
#include "app/uitab/bag/goodsInfo/GoodsDesc.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/sweep/SweepUicStake.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace goodsSource {
namespace {

constexpr const char* kBackSound = "res/common/sounds/effect/button/panel_2_close.mp3";
constexpr int kBackSoundEff = 202;
constexpr float kCardsFromCentre = 400;
constexpr float kExplainWidth = 322, kExplainHeight = 413, kSourceWidth = 493, kSourceHeight = 413;

// The owner screen of the popup shown last (nothing among the popup's parts reads it).
std::weak_ptr<UIControl>& lastUiC() {
  // Held weakly, so remembering the screen doesn't keep it alive; getUiC returns null once it is
  // gone.
  static std::weak_ptr<UIControl> uiC;
  return uiC;
}

// The explanation's text: the kind's description, or, for kinds that have
// none (hero soul stones and most fragments), the item's own words.
std::string explainText(int64_t id) {
  // setGood has to come first: the two getters take no id and answer for the item set last.
  if (!GoodsDesc().setGood(id)) return {};
  std::string text = GoodsDesc().getGoodDesc();
  // A text made only of spaces and line breaks counts as missing, as does an empty one.
  if (text.find_first_not_of(" \n") == std::string::npos) text = GoodsDesc().getGoodDesc2();
  return text;
}

int64_t heldOf(int64_t id) { return BagM ? BagM->getNumById(static_cast<int>(id)) : 0; }

NineSliceParams plate(const char* path, float w, float h) {
  NineSliceParams p;
  p.path = path;
  p.width = w;
  p.height = h;
  return p;
}

// The player's own object comes first; for an item not in the bag, a new one is built from the id
// alone, so names and star data can be read either way. Callers still test the result for null.
std::shared_ptr<Goods> goodsObjOf(int64_t id) {
  if (BagM)
    if (auto held = BagM->getObjById(id)) return held;
  return Bag::newObj(id);
}

// The shards a shard item still needs: for hero shards those to recruit the
// hero (no hero given or not owned) or to reach its next star; nothing when
// the hero is at its highest star.
std::optional<int64_t> neededChipsOf(int64_t id, std::optional<int> heroID) {
  // Shards other than a hero's take their need from the compose table. A missing row gives 0,
  // which still shows the count line; only nullopt hides it.
  if (!idInRange(id, HERO_CHIP_MIN_ID, HERO_CHIP_MAX_ID)) {
    const auto* row = props::chipcompprop().rowOf(id);
    return row ? row->NeedChipNum : 0;
  }
  const Hero* hero = heroID && HeroM ? HeroM->getHeroById(*heroID) : nullptr;
  // An owned hero counts from its present star, any other from the star its shard item names. If
  // neither can be read the star stays 0.
  int star = 0;
  if (hero) {
    star = hero->getData().star;
  } else if (auto obj = goodsObjOf(id); auto* chip = dynamic_cast<HeroChip*>(obj.get())) {
    star = chip->getStarProp().Star;
  }
  const auto* stars = props::herostarprop().keysUnder(1);
  // The number of star rows under key 1 is taken as the highest star, which holds as long as stars
  // are numbered from 1 without gaps. If the table can't be read, highest is 0 and the function
  // returns nullopt.
  const int highest = stars ? static_cast<int>(stars->size()) : 0;
  if (star >= highest) return std::nullopt;
  if (!hero) {
    int64_t sum = 0;
    // Recruiting costs the rows of each star up to the starting one together: with a starting star
    // of 3 and rows of 10, 20 and 50 shards, the need is 80.
    for (int s = 1; s <= star; ++s)
      if (const auto* r = props::herostarprop().getProp(1, s)) sum += r->ClipNum;
    return sum;
  }
  // heroID can be read without a test here, because hero is non-null only when an id was given.
  // Only the one step counts: a hero at star 3 needs the ClipNum of star 4.
  const auto* next = props::herostarprop().getProp(*heroID, star + 1);
  return next ? next->ClipNum : 0;
}

}  // namespace

// ---- UITitle ----

UITitle::UITitle() : UIBaseTitle(130) {}

std::shared_ptr<UITitle> UITitle::create(const std::string& title) {
  auto t = make<UITitle>();
  t->setTitleString(title);
  t->cards_ = MyLabel::newOutline("", 18);
  t->cards_->setName("cards");
  // Right of the title, at the content's right end whatever the title picture's size.
  t->cards_->setAnchorPoint({1, 0.5f});
  t->cards_->setPosition(t->getContentSize().width / 2 + kCardsFromCentre, t->getContentSize().height / 2);
  t->addChild(t->cards_);
  // Needs cards_ to exist, as it writes straight into that label. The label is made empty and gets
  // its first text here, through the same path as later refreshes.
  t->refreshCards();
  if (ObjNotificationM) {
    // The handler must not own the title: a shared pointer in it would keep the title alive for as
    // long as the registration stands.
    std::weak_ptr<Node> weak = t;
    ObjNotificationM->addEventListener(
        SWEEP_SUCCESS,
        [weak] {
          if (auto self = std::static_pointer_cast<UITitle>(weak.lock())) self->refreshCards();
        },
        ListenerKey::object(t.get()), t.get());
  }
  return t;
}

void UITitle::refreshCards() {
  // The card's name is read again at each refresh, and is left empty if no object can be made for
  // the id; the count still shows.
  auto card = goodsObjOf(SWEEP_CARD_ID);
  cards_->setString((card ? card->getName() : std::string()) + langMarks("：") + std::to_string(heldOf(SWEEP_CARD_ID)));
}

void UITitle::stopListening() {
  // The key must equal the one given in create, the title's own address, or the listener would
  // stay registered.
  if (ObjNotificationM) ObjNotificationM->removeEventListener(SWEEP_SUCCESS, ListenerKey::object(this));
}

// ---- explainIcon ----

explainIcon::explainIcon(int64_t id) : id_(id) {}

std::shared_ptr<explainIcon> explainIcon::create(int64_t id, const std::string& name) {
  auto h = make<explainIcon>(id);
  h->setContentSize({280, 90});
  h->setAnchorPoint({0.5f, 0.5f});
  auto icon = uiBaseGoodsIcon::create(id);
  icon->setPosition(0, 5);
  h->addChild(icon);
  // size() counts bytes, not characters. In UTF-8 a Chinese character usually takes three, so
  // seven of them make 21 and get the smaller size, while a plain English name gets it from 21
  // letters on.
  h->nameSize_ = name.size() >= 21 ? 18.0f : 20.0f;
  LabelParams p;
  p.text = name;
  p.size = h->nameSize_;
  p.shadow = true;
  auto lab = specialLabel::create(p);
  lab->setName("name");
  lab->enableShadow(Color4B{0, 0, 0, 255}, {2, -2});
  // A long name (an English one) is drawn smaller rather than past the
  // header's right side.
  lab->lab().setFitWidth(h->getContentSize().width - kNameX);
  lab->setIcon(id);
  lab->setAnchorPoint({0, 0.5f});
  lab->setPosition(kNameX, 62);
  h->addChild(lab);
  h->num_ = MyLabel::newOutline("", 18);
  h->num_->setName("num");
  h->num_->setAnchorPoint({0, 0.5f});
  h->num_->setPosition(kNameX, 28);
  h->addChild(h->num_);
  h->refreshNum();
  if (ObjNotificationM) {
    std::weak_ptr<Node> weak = h;
    auto refresh = [weak] {
      if (auto self = std::static_pointer_cast<explainIcon>(weak.lock())) self->refreshNum();
    };
    // One handler serves the three events, since each of them can change how many the player
    // holds. It reads the bag afresh and takes nothing from the event.
    for (auto ev : {INSTANCE_UPDATA, SWEEP_SUCCESS, BAG_ADD_GOODS})
      ObjNotificationM->addEventListener(ev, refresh, ListenerKey::object(h.get()), h.get());
  }
  return h;
}

void explainIcon::refreshNum() { num_->setString(getLangTxt("数量") + langMarks("：") + std::to_string(heldOf(id_))); }

// ---- UIExplain ----

UIExplain::UIExplain(int64_t propId, std::function<void()> closeCallback, std::optional<int> heroID)
    : NineEnabledImageView(plate("res/common/texture/background/bg_1.png", kExplainWidth, kExplainHeight)),
      propId_(propId),
      closeCallback_(std::move(closeCallback)),
      heroID_(heroID) {}

std::shared_ptr<UIExplain> UIExplain::create(int64_t propId, std::function<void()> closeCallback,
                                             std::optional<int> heroID) {
  auto e = make<UIExplain>(propId, std::move(closeCallback), heroID);
  // build can't run in the constructor: it calls weak_from_this, which gives an empty pointer
  // until a shared_ptr owns the object. The handlers would then do nothing.
  e->build();
  return e;
}

void UIExplain::build() {
  auto obj = goodsObjOf(propId_);
  header_ = explainIcon::create(propId_, obj ? obj->getName() : std::string());
  header_->setPosition(kExplainWidth / 2, kExplainHeight - 65);
  addChild(header_);

  // Decides two things below: the wrap width of the description and whether the shard count line
  // exists at all.
  isShard_ = idInRange(propId_, CHIP_MIN_ID, CHIP_MAX_ID);
  auto box = NineEnabledImageView::create(plate("res/common/texture/background/bg_30.png", 290, 120));
  box->setPosition(kExplainWidth / 2, kExplainHeight - 190);
  addChild(box);
  auto descList = ui::ListView::create();
  descList->setDirection(ui::ScrollView::Direction::Vertical);
  descList->setBounceEnabled(true);
  descList->setContentSize({280, 110});
  descList->setAnchorPoint({0, 0});
  descList->setPosition(5, 5);
  box->addChild(descList);
  LabelParams dp;
  dp.text = explainText(propId_);
  dp.size = 18;
  dp.color = Color3B{0, 0, 0};
  dp.fix = isShard_ ? 270.0f : 220.0f;
  auto desc = MyLabel::newCustom(dp);
  desc_ = desc;
  auto holder = ui::Layout::create();
  // The holder is at least as high as the list. A text 60 high gets a holder of 110 and, being
  // anchored at its top left, starts at the top and not at the bottom; a text 200 high gets a
  // holder of 200 and scrolls.
  holder->setContentSize({280, std::max(110.0f, desc->getContentSize().height)});
  desc->setAnchorPoint({0, 1});
  desc->setPosition(5, holder->getContentSize().height);
  holder->addChild(desc);
  descList->pushBackCustomItem(holder);

  if (isShard_) {
    // Worked out once, when the panel is built. Later events refresh only the held count against
    // this number.
    needed_ = neededChipsOf(propId_, heroID_);
    chipsCaption_ = MyLabel::newOutline(getLangTxt("所需碎片") + langMarks("："), 18);
    chipsCaption_->setName("chipsCaption");
    chipsCaption_->setAnchorPoint({0, 0.5f});
    chipsCaption_->setPosition(25, 110);
    addChild(chipsCaption_);
    chipsCounts_ = MyLabel::newOutline("", 18);
    chipsCounts_->setName("chipsCounts");
    chipsCounts_->setAnchorPoint({0, 0.5f});
    // The counts start where the caption ends, so the caption must already have its text: its
    // width differs between languages.
    chipsCounts_->setPosition(25 + chipsCaption_->getContentSize().width, 110);
    addChild(chipsCounts_);
    // No need to show means the hero has no further star to reach: the caption is hidden and the
    // counts are left blank.
    if (!needed_) {
      chipsCaption_->setVisible(false);
      chipsCounts_->setString(" ");
    } else {
      chipsCounts_->setString(std::to_string(heldOf(propId_)) + " / " + std::to_string(*needed_));
    }
    // Only shard items register here, because the line these events refresh exists only for them.
    if (ObjNotificationM) {
      std::weak_ptr<Node> weak = weak_from_this();
      auto refresh = [weak] {
        if (auto self = std::static_pointer_cast<UIExplain>(weak.lock())) self->refreshChips();
      };
      for (auto ev : {SWEEP_SUCCESS, BAG_ADD_GOODS})
        ObjNotificationM->addEventListener(ev, refresh, ListenerKey::object(this), this);
    }
  }

  NineSliceParams bp = plainButtonSkin(195, 50);
  bp.x = 25;
  bp.y = 25;
  std::weak_ptr<Node> weak = weak_from_this();
  NineEnabledButton::Events events;
  events.ended = [weak](ui::Widget&, ui::TouchEventType) {
    if (auto self = std::static_pointer_cast<UIExplain>(weak.lock())) self->onBack();
  };
  back_ = NineEnabledButton::create(bp, events);
  back_->setOutlineTitle({getLangTxt("返  回"), 20.0f, std::nullopt, std::nullopt});
  back_->setName("back");
  back_->setPosition(kExplainWidth / 2, 45);
  addChild(back_);
}

void UIExplain::refreshChips() {
  // Null for an item that isn't a shard, as build then makes no count line.
  if (!chipsCounts_) return;
  if (!needed_) return;  // a hidden line keeps its blank
  chipsCounts_->setString(std::to_string(heldOf(propId_)) + "/" + std::to_string(*needed_));
}

void UIExplain::onBack() {
  // The popup stays on screen while its closing action plays, so a second tap can arrive. Without
  // the flag it would pop the sweep stake again, taking an entry that isn't this popup's, and run
  // the owner's callback twice.
  if (backDone_) return;
  backDone_ = true;
  SWEEP_UIC_STAKE().pop();
  if (ObjNotificationM) {
    ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", kBackSoundEff}, {"name", "bag"}});
    ObjNotificationM->postEvent(GOODS_SOURCE_CLOSE);
  }
  if (Audio) Audio->playSound(kBackSound, this, false);
  // The owner's callback comes last, after the stake is popped and the close event posted, so
  // whatever it opens finds this popup already on its way out.
  if (closeCallback_) closeCallback_();
}

void UIExplain::stopListening() {
  if (!ObjNotificationM) return;
  for (auto ev : {SWEEP_SUCCESS, BAG_ADD_GOODS}) ObjNotificationM->removeEventListener(ev, ListenerKey::object(this));
}

void UIExplain::onExit() {
  // UIGoodsSource::onClose may have done this already; repeating it here covers a panel that
  // leaves the scene without the back button. The event below names "all", where
  // UISource::onPopupClose names a single screen.
  stopListening();
  if (ObjNotificationM) ObjNotificationM->postEvent(INSTANCE_REMOVE_SWEEP_HANDLE, EventData{{"uiC", "all"}});
  NineEnabledImageView::onExit();
}

// ---- UISource ----

UISource::UISource(int64_t propId, std::weak_ptr<UIControl> uiC)
    : NineEnabledImageView(plate("res/common/texture/background/bg_2.png", kSourceWidth, kSourceHeight)),
      propId_(propId),
      uiC_(std::move(uiC)) {}

std::shared_ptr<UISource> UISource::create(int64_t propId, std::weak_ptr<UIControl> uiC) {
  auto s = make<UISource>(propId, std::move(uiC));
  // Reads the member and not the parameter, which was moved into the new object and is empty by
  // now. It is set before build, so getUiC already answers for this popup while the rows are being
  // made.
  lastUiC() = s->uiC_;
  s->build();
  return s;
}

UIControl* UISource::getUiC() { return lastUiC().lock().get(); }

// Wraps the content in a list item 10 higher than itself and centres it, which leaves 5 above and
// below: a row of 105 sits in an entry of 115. The entry is returned and not added, because build
// must also remember the entries of instance rows.
ui::WidgetPtr UISource::entryFor(const NodePtr& content, float height) {
  auto entry = ui::Layout::create();
  entry->setContentSize({kListWidth, height + 10});
  content->setAnchorPoint({0.5f, 0.5f});
  content->setPosition(kListWidth / 2, (height + 10) / 2);
  entry->addChild(content);
  return entry;
}

void UISource::addEntry(const NodePtr& content, float height) { lst_->pushBackCustomItem(entryFor(content, height)); }

void UISource::addSection(const std::string& text) {
  auto holder = ui::Layout::create();
  holder->setContentSize({441, 30});
  auto lab = MyLabel::newOutline(text, 20);
  lab->setName("section");
  lab->setPosition(441.0f / 2, 15);
  holder->addChild(lab);
  addEntry(holder, 30);
}

void UISource::build() {
  lst_ = ui::ListView::create();
  lst_->setDirection(ui::ScrollView::Direction::Vertical);
  lst_->setBounceEnabled(true);
  lst_->setContentSize({kListWidth, kListHeight});
  lst_->setAnchorPoint({0, 0});
  lst_->setPosition((kSourceWidth - kListWidth) / 2, (kSourceHeight - kListHeight) / 2);
  addChild(lst_);

  const Goods record(propId_);
  // insIds_ and insEntries_ run in parallel, one pair for each instance row. These rows go in
  // before anything else, so a position in the two vectors is also the row's index in the list;
  // setInsData_ relies on that.
  for (int id : record.getScore()) {
    auto row = LstViewItem::create(propId_, uiC_);
    row->setBackgroundByInsId(id);
    auto entry = entryFor(row, kRowHeight);
    lst_->pushBackCustomItem(entry);
    insIds_.push_back(id);
    insEntries_.push_back(entry);
  }
  addOtherSources(record.getProvenance());
  // The range runs from the first equipment id to the last gem id, and the inner test picks the
  // heading. The heading is added even when no hero row follows, so for these items the list is
  // not empty at the check below.
  if (idInRange(propId_, EQUIP_MIN_ID, GEM_MAX_ID)) {
    addSection(getLangTxt(idInRange(propId_, EQUIP_MIN_ID, EQUIP_MAX_ID) ? "已穿戴相同装备的英雄"
                                                                         : "已镶嵌同类宝石的英雄装备"));
    addHeroRows();
  }
  // An item nothing drops and no source lists: the panel says so rather
  // than stand empty.
  if (lst_->getItems().empty()) {
    auto none = MyLabel::newOutline(getLangTxt(kNoSourcesText), 20);
    none->setName("noSources");
    none->setAnchorPoint({0.5f, 0.5f});
    none->setPosition(kSourceWidth / 2, kSourceHeight / 2);
    // Added to the panel and not to the list, so that it stands in the panel's middle and isn't
    // counted among the list's items.
    addChild(none, 1);
  }
  if (ObjNotificationM) {
    listening_ = true;
    std::weak_ptr<Node> weak = weak_from_this();
    ObjNotificationM->addEventListener(
        GOODS_SOURCE_INS_CHANGE,
        [weak](EventData* p) {
          auto self = std::static_pointer_cast<UISource>(weak.lock());
          // An event without a whole-number insID is ignored: get<int> on a missing or differently
          // typed value would throw or give a wrong id.
          if (!self || !p || !p->is_object() || !p->contains("insID") || !(*p)["insID"].is_number_integer()) return;
          self->setInsData_((*p)["insID"].get<int>());
        },
        ListenerKey::object(this), this);
  }
}

void UISource::addOtherSources(const std::string& provenance) {
  if (provenance.empty()) return;
  std::vector<int> codes = provenanceRowCodes(propId_, provenance);
  // Code 11 in the text switches on a filter by ownership of the hero these shards belong to;
  // without it the codes stay as they are. From 3, 7, 10, 11 an owned hero keeps 3, 7, 10, and one
  // not owned keeps 3, 11. An item that maps to no hero counts as not owned.
  if (std::find(codes.begin(), codes.end(), 11) != codes.end()) {
    const int hero = props::heroprop().getHeroIDByHChipID(static_cast<int>(propId_));
    const bool owned = hero != 0 && HeroM && HeroM->isOwnHeroByID(hero);
    std::vector<int> kept;
    for (int c : codes) {
      if (owned && c == 11) continue;
      if (!owned && (c == 10 || c == 7)) continue;
      kept.push_back(c);
    }
    codes = std::move(kept);
  }
  bool labelled = false;
  for (int c : codes) {
    // The heading goes in with the first row, so a list the filter has emptied leaves no heading
    // without rows.
    if (!labelled) {
      addSection(getLangTxt("其他出处"));
      labelled = true;
    }
    auto row = LstViewItem::create(propId_, uiC_);
    row->setBackgroundOtherProvenance(c);
    addEntry(row, kRowHeight);
  }
}

void UISource::addHeroRows() {
  if (!RelaM) return;
  const bool isGem = idInRange(propId_, GEM_MIN_ID, GEM_MAX_ID);
  if (!isGem) {
    auto rec = RelaM->getEquipLstByEquipID(static_cast<int>(propId_));
    if (!rec) return;
    for (const auto& [heroId, h] : rec->heroes) {
      // A hero can stay in the record with a count of 0 after taking the piece off; it gets no
      // row.
      if (h.num <= 0) continue;
      auto row = LstViewItem::create(propId_, uiC_);
      row->setBackgroundByHeroId(heroId, h.num, false);
      addEntry(row, kRowHeight);
    }
    return;
  }
  auto rec = RelaM->getGemsLstByGemsID(static_cast<int>(propId_));
  if (!rec) return;
  for (const auto& [heroId, h] : rec->heroes) {
    std::vector<RelaGemPos> pieces;
    // pos gives the order and at holds the entries; a position without an entry is left out, and a
    // hero with none left gets no row.
    for (int pos : h.pos)
      if (auto it = h.at.find(pos); it != h.at.end()) pieces.push_back(it->second);
    if (pieces.empty()) continue;
    // Past the end it gives nullopt, which leaves the row's cell unset.
    auto at = [&](size_t i) { return i < pieces.size() ? std::optional(pieces[i]) : std::nullopt; };
    auto first = LstViewItem::create(propId_, uiC_);
    first->setBackgroundByHeroId(heroId, static_cast<int>(std::min<size_t>(pieces.size(), 2)), true, at(0), at(1));
    addEntry(first, kRowHeight);
    // A row has room for two pieces, so a hero with more gets a second one: three pieces give a
    // row with the first two and a row with the third alone.
    if (pieces.size() > 2) {
      auto second = LstViewItem::create(propId_, uiC_);
      second->setBackgroundByHeroId(heroId, static_cast<int>(pieces.size() - 2), true, at(2), at(3));
      addEntry(second, kRowHeight);
    }
  }
}

std::vector<LstViewItem*> UISource::rows() const {
  std::vector<LstViewItem*> out;
  // The rows sit one level below the list's items, inside their entries. Section headings are
  // wrapped the same way and drop out at the cast. The pointers are borrowed and last only as long
  // as the list keeps the entries.
  for (const auto& entry : lst_->getItems())
    for (const auto& child : entry->getChildren())
      if (auto* row = dynamic_cast<LstViewItem*>(child.get())) out.push_back(row);
  return out;
}

// Moves an instance row to its place after its state changed: open rows first by rising id, then
// the closed ones. It takes the row out and walks the others, stopping before the first that is
// closed or has a higher id. With 101 and 105 open and 103 and 107 closed, opening 103 passes 101,
// stops at 105 and gives 101, 103, 105, 107.
void UISource::setInsData_(int insID) {
  auto it = std::find(insIds_.begin(), insIds_.end(), insID);
  if (it == insIds_.end()) return;  // another popup's instance
  const size_t old = static_cast<size_t>(it - insIds_.begin());
  // This copy of the pointer keeps the entry and its row alive between removeItem and
  // insertCustomItem, so the same row returns with its state.
  ui::WidgetPtr entry = insEntries_[old];
  auto index = lst_->getIndex(entry.get());
  // Leaves before anything is changed, so the vectors and the list can't drift apart.
  if (!index) return;
  lst_->removeItem(*index);
  insIds_.erase(insIds_.begin() + static_cast<std::ptrdiff_t>(old));
  insEntries_.erase(insEntries_.begin() + static_cast<std::ptrdiff_t>(old));
  size_t to = old;
  for (size_t i = 0; i < insIds_.size(); ++i) {
    LstViewItem* row = nullptr;
    for (const auto& child : insEntries_[i]->getChildren())
      if ((row = dynamic_cast<LstViewItem*>(child.get()))) break;
    if (!row) continue;
    if (!row->isOpen || row->insId > insID) {
      to = i;
      break;
    }
    to = i + 1;
  }
  if (to > insIds_.size()) to = insIds_.size();
  insIds_.insert(insIds_.begin() + static_cast<std::ptrdiff_t>(to), insID);
  insEntries_.insert(insEntries_.begin() + static_cast<std::ptrdiff_t>(to), entry);
  // The vector position serves as the list index, because the instance rows are the list's first
  // items.
  lst_->insertCustomItem(entry, to);
  lst_->refreshView();
}

void UISource::onPopupClose() {
  auto owner = uiC_.lock();
  if (ObjNotificationM) {
    // Names the owner screen, or an empty string if it is already gone, so the event can be
    // matched to one screen's sweep handles.
    ObjNotificationM->postEvent(INSTANCE_REMOVE_SWEEP_HANDLE,
                                EventData{{"uiC", owner ? owner->getRealName() : std::string()}});
    if (listening_) ObjNotificationM->removeEventListener(GOODS_SOURCE_INS_CHANGE, ListenerKey::object(this));
  }
  listening_ = false;
  // The rows have listeners of their own and remain in the scene during the closing action;
  // stopped here, they no longer react to instance updates meanwhile.
  for (LstViewItem* row : rows()) row->stopListening();
}

}  // namespace goodsSource

// ---- UIGoodsSource ----

UIGoodsSource::UIGoodsSource(int64_t propId, std::weak_ptr<UIControl> uiC, std::function<void()> closeCallback,
                             std::optional<int> heroID)
    : CenterLayout(true),
      propId_(propId),
      uiC_(std::move(uiC)),
      closeCallback_(std::move(closeCallback)),
      heroID_(heroID) {}

std::shared_ptr<UIGoodsSource> UIGoodsSource::create(int64_t propId, UIControl* uiC,
                                                     std::function<void()> closeCallback, std::optional<int> heroID) {
  std::weak_ptr<UIControl> owner;
  // shared_from_this needs the screen to be owned by a shared_ptr already. A null uiC leaves the
  // owner empty, and the popup is built without one.
  if (uiC) owner = std::static_pointer_cast<UIControl>(uiC->shared_from_this());
  auto popup = make<UIGoodsSource>(propId, owner, std::move(closeCallback), heroID);
  popup->build();
  return popup;
}

void UIGoodsSource::build() {
  // Done before the rows are built. UIExplain::onBack pops the entry when the player leaves by the
  // back button.
  if (auto owner = uiC_.lock()) SWEEP_UIC_STAKE().push(owner);
  auto content = ui::Layout::create();
  content->setContentSize({kContentWidth, kContentHeight});
  content->setAnchorPoint({0.5f, 0.5f});
  const Size screen = screenSize();
  // The key "bg" ties the content to its opening action here and to the closing one in onClose;
  // the three calls must use the same key.
  addChildByParams({content, "bg", screen.width / 2, screen.height / 2, std::nullopt});
  showActionByKey("bg");

  title_ = goodsSource::UITitle::create(getLangTxt("获得途径"));
  title_->setPosition(kContentWidth / 2, 560);
  content->addChild(title_);
  // The callback is handed on to the left panel, whose back button runs it; onClose below doesn't
  // call it.
  explain_ = goodsSource::UIExplain::create(propId_, closeCallback_, heroID_);
  // Each position is the panel's left or bottom edge plus half its size. The left panel spans 70
  // to 392 and the right one 400 to 893, and both stand on 60.
  explain_->setPosition(70 + 322.0f / 2, 60 + 413.0f / 2);
  content->addChild(explain_);
  source_ = goodsSource::UISource::create(propId_, uiC_);
  source_->setPosition(400 + 493.0f / 2, 60 + 413.0f / 2);
  content->addChild(source_);

  if (ObjNotificationM) {
    listening_ = true;
    std::weak_ptr<Node> weak = weak_from_this();
    ObjNotificationM->addEventListener(
        GOODS_SOURCE_CLOSE,
        [weak] {
          if (auto self = std::static_pointer_cast<UIGoodsSource>(weak.lock())) self->onClose();
        },
        ListenerKey::object(this), this);
  }
}

void UIGoodsSource::onClose() {
  // The flag also marks the popup as closed: a second GOODS_SOURCE_CLOSE would otherwise start the
  // closing action again.
  if (!listening_) return;
  listening_ = false;
  if (ObjNotificationM) ObjNotificationM->removeEventListener(GOODS_SOURCE_CLOSE, ListenerKey::object(this));
  closeActionByKey("bg");
  // The parts are stopped by hand because they outlive this call: the closing action still needs
  // them on screen.
  source_->onPopupClose();
  title_->stopListening();
  explain_->stopListening();
}

}  // namespace orv::app
