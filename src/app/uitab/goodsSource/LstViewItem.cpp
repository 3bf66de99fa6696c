/*
 * Fills one source row as a campaign instance, another feature, or a hero with up to two item
 * cells. create makes a bare row with its tap handler; one setBackground call then adds the
 * content and sets kind_, which onTap switches on. An instance row also listens for
 * INSTANCE_UPDATA: onInstanceUpdate asks view_ what changed and setOpenView moves the row from not
 * open to go or sweep.
 */
#include "app/uitab/goodsSource/LstViewItem.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/HeroM.h"
#include "app/models/instance/InsM.h"
#include "app/props/goodsprop.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "app/uitab/common/KitPaths.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"
#include "app/uitab/common/equip/GemLinkButton.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app::goodsSource {

using namespace engine;

namespace {

constexpr const char* kRowPlate = "res/common/texture/background/bg_14.png";
constexpr float kPlaceGap = 10;
constexpr float kSourceTextX = 110;  // a source's text, right of its icon
// The widest a closed source's note runs before it wraps: the source's own
// text keeps the rest of the row.
constexpr float kClosedNoteWidth = 160;
// Buttons stand in the row's lower half, under the title.
constexpr float kButtonY = 34, kTitleY = 76;
constexpr int kEliteDailyFights = 3;  // HERO_INS_MAX_COUNT

// An id without a goods row gives an empty name.
std::string goodsNameOf(int64_t id) {
  const props::GoodsRow* row = props::goodsprop().rowOf(id);
  return row ? row->Name.pick() : std::string();
}

NineSliceParams rowPlate() {
  NineSliceParams p;
  p.path = kRowPlate;
  p.x = 20;
  p.y = 20;
  p.width = kRowWidth;
  p.height = kRowHeight;
  return p;
}

NineSliceParams buttonPlate() {
  NineSliceParams p;
  p.normal = kit::kBtn1;
  p.pressed = kit::kBtn2;
  p.x = 25;
  p.y = 25;
  p.width = ItemButton::kWidth;
  p.height = ItemButton::kHeight;
  return p;
}

}  // namespace

// ---- ItemButton ----

ItemButton::ItemButton() : NineEnabledButton(buttonPlate(), std::nullopt) {}

std::shared_ptr<ItemButton> ItemButton::create(const std::string& title) {
  auto b = make<ItemButton>();
  b->setOutlineTitle({title, 20.0f, std::nullopt, std::nullopt});
  b->setPosType(1);
  return b;
}

void ItemButton::setPosType(int place) {
  // Anything but 2 counts as place 1, the rightmost. Place 2 lies one button width plus kPlaceGap
  // further left: a width of 100 would put it 110 away.
  place_ = place == 2 ? 2 : 1;
  const float x1 = kRowWidth - kWidth / 2 - kPlaceGap;
  setPosition(place_ == 1 ? x1 : x1 - kWidth - kPlaceGap, kButtonY);
}

// ---- ItemIcon ----

ItemIcon::ItemIcon(int64_t, bool, std::optional<RelaGemPos>) {}

std::shared_ptr<ItemIcon> ItemIcon::create(int64_t propId, bool isGem, std::optional<RelaGemPos> entry) {
  auto cell = make<ItemIcon>(propId, isGem, entry);
  cell->build(propId, isGem, entry);
  return cell;
}

void ItemIcon::build(int64_t propId, bool isGem, const std::optional<RelaGemPos>& entry) {
  setContentSize({kWidth, kHeight});
  setAnchorPoint({0.5f, 0.5f});
  // A gem cell shows the hero's equipment at the given dress position instead of the gem. If the
  // entry, the hero or the piece is lacking, piece stays null and the cell shows propId.
  const HeroEquip* piece = nullptr;
  if (isGem && entry && HeroM)
    if (const Hero* hero = HeroM->getHeroById(entry->heroId)) piece = hero->getEquipByDressPos(entry->dressPos);
  shownId_ = piece ? piece->getId() : propId;
  auto icon = uiBaseGoodsIcon::create(shownId_);
  icon->setScale(0.7f);
  icon->setAnchorPoint({0.5f, 0.5f});
  icon->setPosition(35, kHeight / 2);
  addChild(icon);
  auto name = MyLabel::newOutline(goodsNameOf(shownId_), 16);
  name->setName("name");
  name->setAnchorPoint({0, 0.5f});
  // With a piece the name moves up 14 to make room for the inlay holes below it.
  name->setPosition(75, piece ? kHeight / 2 + 14 : kHeight / 2);
  addChild(name);
  if (piece) {
    auto holes = Mosaicker::create(piece->getInlayHole());
    holes->setGem(piece->getInlayGemSkinLst());
    holes->setScale(0.8f);
    holes->setPosition(72, kHeight / 2 - 30);
    addChild(holes);
  }
}

// ---- LstViewItem ----

LstViewItem::LstViewItem(int64_t propId, std::weak_ptr<UIControl> uiC)
    : TouchActionImageView(rowPlate(), nullptr), propId_(propId), uiC_(std::move(uiC)) {}

std::shared_ptr<LstViewItem> LstViewItem::create(int64_t propId, std::weak_ptr<UIControl> uiC) {
  auto row = make<LstViewItem>(propId, std::move(uiC));
  // The row owns this handler, so a strong capture would be a cycle that keeps the row alive
  // forever.
  std::weak_ptr<Node> weak = row;
  row->setEvent([weak] {
    if (auto self = std::static_pointer_cast<LstViewItem>(weak.lock())) self->onTap();
  });
  return row;
}

void LstViewItem::setBackgroundByInsId(int id) {
  kind_ = Kind::Instance;
  insId = id;
  isOpen = InsM && InsM->isOpen(insId, 0);
  // Without InsM a record made from the id alone stands in, so the names are still read from an
  // InsObj.
  const InsObj rec = InsM ? InsM->getInsById(insId, 0) : InsObj(insId, 0);
  chapterName_ = rec.getChipterName();
  stageName_ = rec.getName();
  insName = chapterName_ + langMarks("：") + stageName_;
  view_ = insView::create(insId);
  view_->setScale(0.8f);
  view_->setPosition(60, kRowHeight / 2);
  addChild(view_);
  if (!isOpen) {
    addNotOpen();
  } else {
    addTitle();
    // A full score gives the two sweep buttons, anything lower the go button.
    if (rec.getData().score >= INS_MAX_SCORE) addSweepState();
    else addGoState();
  }
  // Open rows listen as well, since their score and their count of fights can still change. Many
  // rows can wait for the same event, so the key is made from this object, and stopListening must
  // use the same one.
  if (ObjNotificationM) {
    listening_ = true;
    std::weak_ptr<Node> weak = weak_from_this();
    ObjNotificationM->addEventListener(
        INSTANCE_UPDATA,
        [weak](EventData* p) {
          auto self = std::static_pointer_cast<LstViewItem>(weak.lock());
          if (self && p) self->onInstanceUpdate(*p);
        },
        ListenerKey::object(this), this);
  }
}

void LstViewItem::addTitle() {
  // An English chapter and stage name together are too wide for the row:
  // the stage goes under its chapter.
  std::string text = insName;
  if (config().isEnglish() && kind_ == Kind::Instance) text = chapterName_ + "\n" + stageName_;
  title_ = MyLabel::newOutline(text, config().isEnglish() ? 20.0f : 22.0f);
  title_->setName("title");
  title_->setAnchorPoint({0, 0.5f});
  title_->setPosition(120, kTitleY);
  addChild(title_);
  refreshCount();
}

void LstViewItem::refreshCount() {
  // Only open elite instances show a count.
  if (!isOpen || insId <= ELITE_BASE_ID) return;
  const InsObj rec = InsM ? InsM->getInsById(insId, 0) : InsObj(insId, 0);
  // Shows the fights left: getLpNum of 1 gives "2/3", and 4 would give -1, which is held at "0/3".
  const std::string text = std::to_string(std::max(0, kEliteDailyFights - rec.getLpNum())) + "/3";
  if (!count_) {
    count_ = MyLabel::newOutline(text, 20);
    count_->setName("count");
    count_->setAnchorPoint({0, 0.5f});
    addChild(count_);
  } else {
    count_->setString(text);
  }
  // The count follows the title's measured width: a title 150 wide puts it at 120 + 150 + 8 = 278.
  // It is placed again on every call, as a later call may find another title.
  const float right = title_ ? 120 + title_->getContentSize().width + 8 : 200;
  count_->setPosition(right, title_ ? title_->getPosition().y : kTitleY);
}

void LstViewItem::addGoState() {
  state_ = InsState::Go;
  goBtn_ = ItemButton::create(getLangTxt("前往"));
  goBtn_->setPosType(1);
  std::weak_ptr<Node> weak = weak_from_this();
  // The button is a child of the row, so its handler holds the row weakly too.
  goBtn_->setEvent({nullptr, nullptr, [weak](ui::Widget&, ui::TouchEventType) {
                      if (auto self = std::static_pointer_cast<LstViewItem>(weak.lock())) self->goToInstance();
                    }});
  addChild(goBtn_);
}

void LstViewItem::addSweepState() {
  state_ = InsState::Sweep;
  // The handle must exist before the buttons are passed to it below. It also receives each
  // button's title label, and the last value tells the two buttons apart.
  sweep_ = std::make_unique<SweepHandle>(insId, propId_, uiC_);
  sweep1_ = ItemButton::create(getLangTxt("扫荡"));
  sweep1_->setPosType(1);
  sweep2_ = ItemButton::create(getLangTxt("扫荡"));
  sweep2_->setPosType(2);
  addChild(sweep1_);
  addChild(sweep2_);
  auto title1 = std::static_pointer_cast<ui::Text>(sweep1_->getOutlineTitle().shared_from_this());
  auto title2 = std::static_pointer_cast<ui::Text>(sweep2_->getOutlineTitle().shared_from_this());
  sweep_->setBtn({sweep1_, title1, false});
  sweep_->setBtn({sweep2_, title2, true});
}

// A closed row shows its name in a label of its own, centred in height, and leaves title_ unset
// until setOpenView calls addTitle.
void LstViewItem::addNotOpen() {
  state_ = InsState::NotOpen;
  notOpenName_ = MyLabel::newOutline(insName, 20);
  notOpenName_->setName("notOpenName");
  notOpenName_->setAnchorPoint({0, 0.5f});
  notOpenName_->setPosition(120, kRowHeight / 2);
  addChild(notOpenName_);
  notOpenLab_ = MyLabel::newOutline(getLangTxt("未开放"), 20);
  notOpenLab_->setName("notOpen");
  notOpenLab_->setAnchorPoint({1, 0.5f});
  notOpenLab_->setPosition(kRowWidth - 20, kRowHeight / 2);
  addChild(notOpenLab_);
}

void LstViewItem::clearNotOpen() {
  if (notOpenName_) notOpenName_->removeFromParent();
  if (notOpenLab_) notOpenLab_->removeFromParent();
  notOpenName_.reset();
  notOpenLab_.reset();
}

// Mode 1 opens a closed row and mode 2 turns an open one into a sweep row. Mode 2 neither clears
// the not-open labels nor adds a title, so it needs a row that is already open.
void LstViewItem::setOpenView(int mode, int score) {
  if (mode == 1) {
    // A row that has left the not-open state ignores a repeated opening, which would otherwise
    // stack a second title and more buttons.
    if (state_ != InsState::NotOpen) return;
    clearNotOpen();
    addTitle();
    if (score >= INS_MAX_SCORE) addSweepState();
    else addGoState();
  } else if (mode == 2) {
    // Stops a second pair of sweep buttons from being added.
    if (state_ == InsState::Sweep) return;
    if (goBtn_) goBtn_->removeFromParent();
    goBtn_.reset();
    addSweepState();
  }
}

void LstViewItem::onInstanceUpdate(const nlohmann::json& p) {
  if (!p.is_object()) return;
  // A missing or non-integer field reads as -1, which can't match the sub id 0 required below.
  auto num = [&](const char* k) { return p.contains(k) && p[k].is_number_integer() ? p[k].get<int64_t>() : -1; };
  // The update may name this row as its own instance or as the next one. For insId 12, {id 11, sid
  // 0, nextID 12, nextSID 0} matches by the second pair, while {id 12, sid 1} alone doesn't.
  const bool names = (num("id") == insId && num("sid") == 0) || (num("nextID") == insId && num("nextSID") == 0);
  if (!names || !view_) return;
  // refreshView overwrites its cached state, so its answer has to be used now; a second call would
  // report no change.
  const insView::Change c = view_->refreshView();
  if (c.change) {
    // Must be set before setOpenView, because addTitle calls refreshCount, which returns early on
    // a closed row.
    isOpen = true;
    // The score goes along so that an instance opening with a full score goes straight to sweep.
    setOpenView(1, c.score.value_or(0));
    // Posted after the row has changed, so whoever reacts finds it in its new state.
    if (ObjNotificationM) ObjNotificationM->postEvent(GOODS_SOURCE_INS_CHANGE, EventData{{"insID", insId}});
  } else if (c.score && *c.score >= INS_MAX_SCORE) {
    setOpenView(2, INS_MAX_SCORE);
  }
  // Runs even when view_ saw no change, since fights can be used up without altering the score.
  refreshCount();
}

void LstViewItem::goToInstance() {
  auto owner = uiC_.lock();
  // If the owner screen is gone, a null layer is passed.
  openBattleReady({insId, 0, propId_}, owner ? owner->getLayer() : nullptr);
}

void LstViewItem::setBackgroundOtherProvenance(int code) {
  kind_ = Kind::Other;
  provenanceType = code;
  provenance = provenanceKind(code);
  // An unknown code leaves the row without content, and onTap then ignores it as well.
  if (!provenance) return;
  auto icon = ui::ImageView::create(provenance->img);
  icon->setName("kindIcon");
  icon->setAnchorPoint({0.5f, 0.5f});  // centred in the row's left end
  icon->setPosition(55, kRowHeight / 2);
  addChild(icon);
  isOpen = isProvenanceOpen(*provenance);
  auto text = MyLabel::newOutline(provenance->cn, 20);
  text->setName("text");
  text->setAnchorPoint({0, 0.5f});
  text->setPosition(kSourceTextX, kRowHeight / 2);
  addChild(text);
  // What stands at the row's right end (the go button or the closed note)
  // bounds the source's text: a long one wraps before it.
  float rightEnd = kRowWidth - kPlaceGap - ItemButton::kWidth;
  if (isOpen) {
    goBtn_ = ItemButton::create(getLangTxt("前  往"));
    goBtn_->setPosType(1);
    const int kindCode = code;
    // Captures just the code, so the jump doesn't depend on the row still existing.
    goBtn_->setEvent({nullptr, nullptr, [kindCode](ui::Widget&, ui::TouchEventType) { goProvenance(kindCode); }});
    addChild(goBtn_);
  } else {
    notOpenLab_ = MyLabel::newOutline(provenanceClosedText(*provenance), 20);
    notOpenLab_->setName("notOpen");
    notOpenLab_->setAnchorPoint({1, 0.5f});
    notOpenLab_->setPosition(kRowWidth - 20, kRowHeight / 2);
    // The limit is set before the note is measured below, so the space it takes reflects the
    // wrapped width.
    notOpenLab_->setMaxLineWidth(kClosedNoteWidth);
    notOpenLab_->setTextHorizontalAlignment(ui::TextHAlignment::Right);
    addChild(notOpenLab_);
    // A short note leaves more room for the source's text: one 60 wide ends the text area 80 from
    // the row's right edge, one 160 wide 180 from it.
    rightEnd = kRowWidth - 20 - notOpenLab_->getContentSize().width;
  }
  // Takes off the gap and the text's own start: a right end of 300 leaves 300 - 10 - 110 = 180.
  text->setMaxLineWidth(rightEnd - kPlaceGap - kSourceTextX);
}

void LstViewItem::setBackgroundByHeroId(int heroId, int count, bool isGem, std::optional<RelaGemPos> first,
                                        std::optional<RelaGemPos> second) {
  kind_ = Kind::Hero;
  // Hero rows don't react to taps; onTap has no case for them either.
  setTouchEnabled(false);
  HeroIconParams hp;
  hp.id = heroId;
  hp.bgType = 1;
  // A hero the player lacks keeps the default star, colour and level of HeroIconParams.
  if (const Hero* hero = HeroM ? HeroM->getHeroById(heroId) : nullptr) {
    hp.star = hero->getData().star;
    hp.color = hero->getData().color;
    hp.lvl = HeroIconParams::levelText(hero->getData().lvl);
  }
  auto icon = make<myActorIcon>(hp);
  icon->setScale(0.8f);
  icon->setAnchorPoint({0.5f, 0.5f});
  icon->setPosition(60, kRowHeight / 2);
  addChild(icon);
  // At most two cells fit; a count of zero or less shows none.
  const int shown = std::min(count, 2);
  for (int i = 1; i <= shown; ++i) {
    // Entries are passed on only for gems; otherwise both cells show the same propId_.
    auto cell = ItemIcon::create(propId_, isGem, isGem ? (i == 1 ? first : second) : std::nullopt);
    cell->setName("cell" + std::to_string(i));
    // The first cell's left edge is at 120 and the next starts one width plus 5 later: a width of
    // 150 would give centres at 195 and 350.
    cell->setPosition(120 + ItemIcon::kWidth / 2 + static_cast<float>(i - 1) * (ItemIcon::kWidth + 5), kRowHeight / 2);
    addChild(cell);
  }
}

void LstViewItem::onTap() {
  auto owner = uiC_.lock();
  switch (kind_) {
    case Kind::Instance:
      // Tapping an open row goes to the instance in the sweep state too, where no go button is
      // shown.
      if (isOpen) goToInstance();
      else showToast(getLangTxt("关卡未开放"), owner.get());
      break;
    case Kind::Other:
      if (!provenance) break;
      if (isOpen) goProvenance(provenanceType);
      else showToast(provenanceLevelToast(*provenance), owner.get());
      break;
    default:
      break;
  }
}

void LstViewItem::stopListening() {
  // Only instance rows set listening_, so other kinds return here, as does a second call.
  if (!listening_ || !ObjNotificationM) return;
  listening_ = false;
  ObjNotificationM->removeEventListener(INSTANCE_UPDATA, ListenerKey::object(this));
}

}  // namespace orv::app::goodsSource
