/*
 * Fills one row of the invasion list from a record and keeps its countdown current. The init
 * method clones the row template, settles the help kind first because the button's text and action
 * depend on it, then draws the stage slots, and registers the listeners last, when the label they
 * update exists. From then on the row is driven by events that carry its invasion's TriPID and by
 * the button, which goes through pressConfirm to the callback of the screen. The screen must call
 * doExit on a row it drops, which the row tolerates more than once.
 */
#include "app/uitab/evil/EvilItem.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/EvilEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/Player.h"
#include "app/models/privateShop/priShopM.h"
#include "app/uitab/arena/icon/playerIcon.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/evil/uiEvilController.h"
#include "base/Log.h"

namespace orv::app::evilUi {

using namespace engine;

namespace {

constexpr const char* kItemBgDir = "res/common/texture/background/";
constexpr const char* kItemKindDir = "res/uitab/uiEvil/textures/";
constexpr const char* kItemRibbon = "res/uitab/uiShop/texture/disc.png";
constexpr float kItemIconScale = 0.85f;
constexpr float kItemIconSide = arenaIcon::baseIcon::kSide * kItemIconScale;
constexpr int kItemInfoAlpha = 180;
const Color3B kItemSelfGreen{54, 255, 0};

// The look of a help kind: 1 and 2 their own, every other kind the own one.
struct EvilItemLook {
  int64_t kind;
  const char* background;
  const char* picture;
};

// The returned kind is the folded one, which init stores in hbType_. A record with kind 7
// therefore gets 0 and behaves as the player's own in the button label, the tutorial hook and the
// help limit too.
EvilItemLook evilItemLook(int64_t hbType) {
  if (hbType == 1) return {1, "bg_48.png", "HBType1.png"};
  if (hbType == 2) return {2, "bg_color_3.png", "HBType2.png"};
  return {0, "bg_color_4.png", "HBType0.png"};
}

// HH: MM: SS, the way the rows write a time.
std::string evilItemClock(int64_t seconds) {
  std::string s = priShopSubTime::getStringTime(seconds);
  std::string out;
  // A blank follows each colon, so 01:02:03 becomes 01: 02: 03 and matches the placeholder that
  // init writes.
  for (char c : s) {
    out += c;
    if (c == ':') out += ' ';
  }
  return out;
}

}  // namespace

std::shared_ptr<EvilItem> EvilItem::create() { return make<EvilItem>(); }

void EvilItem::init(const ui::Widget& tmpl, const EvilInIf& record, std::weak_ptr<UIControl> owner,
                    OpenPanelFn openPanel) {
  owner_ = std::move(owner);
  openPanel_ = std::move(openPanel);
  triPID_ = record.TriPID;
  // The size is set before the copy is attempted, so a row whose template fails to clone still has
  // its extent in the list. Such a row has no widgets and no listeners, which is why the accessors
  // below test their pointers.
  setContentSize({kWidth, kHeight});
  auto copy = std::dynamic_pointer_cast<ui::Widget>(tmpl.clone());
  if (!copy) {
    logError("EvilItem: the row template does not copy; invasion %lld has no row", static_cast<long long>(triPID_));
    return;
  }
  // 1. the clone and the look of the help kind
  copy->setVisible(true);
  copy->setAnchorPoint({0, 0});
  copy->setPosition({0, 0});
  addChild(copy);
  const EvilItemLook look = evilItemLook(record.HBType);
  if (look.kind != record.HBType && record.HBType != 0)
    logInfo("EvilItem: invasion %lld has help kind %lld; it shows as the player's own", static_cast<long long>(triPID_),
            static_cast<long long>(record.HBType));
  // The folded kind is kept, not the one in the record, so picture, label and button action agree.
  hbType_ = look.kind;
  bgPicture_ = std::string(kItemBgDir) + look.background;
  kindPicture_ = std::string(kItemKindDir) + look.picture;
  if (auto* bg = copy->seekByNameAs<ui::ImageView>("Image_bg")) bg->loadTexture(bgPicture_);
  if (auto* kind = copy->seekByNameAs<ui::ImageView>("Image_hbType")) kind->loadTexture(kindPicture_);

  // 2. and 3. the stage slots
  const int64_t me = Player ? Player->getID() : 0;
  ui::Widget* starTmpl = copy->seekByNameAs<ui::Widget>("Image_star_bg_1");
  // This star belongs to the copy and serves purely as a pattern: it is hidden here, and its
  // clones are made visible one by one below.
  if (starTmpl) starTmpl->setVisible(false);
  slotNames_.assign(kSlots, std::string());
  slotStars_.assign(kSlots, 0);
  // SealF is not tested here, so a stage the player is still sealing counts as held as well.
  // Without a player record me is 0 and nothing is held.
  for (const EvilStage& s : record.InsLst)
    if (me != 0 && s.SealPID != 0 && (s.PlayerIf ? s.PlayerIf->PlayerID : s.SealPID) == me) hasWar_ = true;
  for (int i = 0; i < kSlots; ++i) {
    auto* frame = copy->seekByNameAs<ui::Widget>("Image_mem_" + std::to_string(i + 1));
    if (!frame) continue;
    // The assistance list's waiting picture is not the invasion's.
    if (auto* waiting = frame->seekByName("Image_227")) waiting->setVisible(false);
    // This test comes after the waiting picture is hidden, so a slot beyond the record's stages is
    // left clean too. With one stage in the record, slots 1 and 2 keep an empty name and 0 stars.
    if (static_cast<size_t>(i) >= record.InsLst.size()) continue;
    const EvilStage& s = record.InsLst[static_cast<size_t>(i)];
    if (s.SealPID == 0 || s.SealF != 1) continue;  // free or still being sealed
    // A sealed stage without a player record still gets a head: the id comes from SealPID, the
    // name is empty and the other values are 0.
    const EvilStagePlayer who = s.PlayerIf.value_or(EvilStagePlayer{s.SealPID, "", 0, 0});
    // Head, name, ribbon and stars become siblings of the frame, so the frame's position can be
    // used for them directly. Their z orders stack the head at 3, name and ribbon at 4, and stars
    // and the finder's word at 5.
    auto* host = frame->getParent();
    const Vec2 at = frame->getPosition();
    auto icon = arenaIcon::playerTouchIcon::create(getPlayerMID(who.MID));
    icon->init(getPlayerMID(who.MID), who.Lvl);
    icon->setLen(kItemIconSide);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(at);
    const int64_t pid = who.PlayerID != 0 ? who.PlayerID : s.SealPID;
    // The id is captured by value, so the touch handler needs neither the row nor the record after
    // init returns.
    icon->addTouchEventListener([pid](ui::Widget&, ui::TouchEventType t) {
      if (t == ui::TouchEventType::Ended) PanelShowPlayerInfo::open(PlayerInfoParams(pid, kItemInfoAlpha));
    });
    host->addChild(icon, 3);
    // The stars sit along the foot of the head.
    const float starsY = at.y - kItemIconSide / 2 + 4;
    if (pid == triPID_) {
      discovererSlot_ = i;
      // The finder's word stands just above the stars' row, within the head:
      // on the foot with them, the stars drew over its letters.
      auto found = MyLabel::newOutline(getLangTxt("发现者"), 14, Color3B::white());
      const float wide = found->getContentSize().width;
      // A word wider than the head less 4 units is shrunk to fit: one twice as wide as that room
      // gets scale 0.5. This has to precede the height calculation below, which reads the scale.
      if (wide > kItemIconSide - 4) found->setScale((kItemIconSide - 4) / wide);
      const float starHalf = starTmpl ? starTmpl->getContentSize().height * starTmpl->getScaleY() / 2 : 0;
      // Centre of the stars, plus half a star, plus half the scaled word, plus 1 leaves a gap of
      // one unit between the two. Without a star template the star's half height counts as 0.
      const Vec2 wordAt{at.x, starsY + starHalf + found->getContentSize().height * found->getScaleY() / 2 + 1};
      auto ribbon = ui::ImageView::create(kItemRibbon);
      ribbon->setAnchorPoint({0.5f, 0.5f});
      ribbon->setPosition(wordAt);
      host->addChild(ribbon, 4);
      found->setPosition(wordAt);
      host->addChild(found, 5);
    }
    slotNames_[static_cast<size_t>(i)] = who.Nickname;
    auto nick = MyLabel::create(who.Nickname, 18, pid == me ? kItemSelfGreen : Color3B::white());
    nick->setPosition(at.x, at.y + kItemIconSide / 2 + 9);
    host->addChild(nick, 4);
    // Out of range scores are clamped, so 5 shows three stars and -1 shows none.
    const int stars = static_cast<int>(std::clamp<int64_t>(s.Score, 0, 3));
    slotStars_[static_cast<size_t>(i)] = stars;
    if (starTmpl && stars > 0) {
      const float w = starTmpl->getContentSize().width * starTmpl->getScaleX();
      // One in the middle; two one width either side of it; three left, middle and right.
      static const std::vector<float> kOne{0}, kTwo{-1, 1}, kThree{-1, 0, 1};
      const std::vector<float>& offsets = stars == 1 ? kOne : stars == 2 ? kTwo : kThree;
      // With a star width of 20 and the head at x 100, two stars stand at 80 and 120, and three at
      // 80, 100 and 120.
      for (float dx : offsets) {
        auto star = std::dynamic_pointer_cast<ui::Widget>(starTmpl->clone());
        if (!star) continue;
        star->setVisible(true);
        star->setPosition({at.x + dx * w, starsY});
        host->addChild(star, 5);
      }
    }
  }

  // 4. the time
  time_ = MyLabel::create(getLangTxt("时间") + langMarks("：") + "00: 00: 00", 18, Color3B::white());
  // The label starts with placeholder zeros until updateTime writes the first real value. It is
  // added to the copy either way; the fixed position merely replaces a missing time background.
  if (auto* timeBg = copy->seekByNameAs<ui::Widget>("Image_time_bg")) {
    time_->setPosition(timeBg->getPosition());
    copy->addChild(time_, 3);
  } else {
    time_->setPosition(520, 24);
    copy->addChild(time_, 3);
  }

  // 5. the button
  confirm_ = copy->seekByNameAs<ui::Button>("Button_confirm");
  if (confirm_) {
    // Holding a stage outranks the kind: the button then offers a look even at the player's own
    // invasion.
    const char* label = hasWar_ ? "查看" : hbType_ == 0 ? "战斗" : "助战";
    confirm_->setTitleText(getLangTxt(label));
    confirm_->addTouchEventListener(
        ui::Widget::TouchEventListener(guarded(alive_, [this](ui::Widget&, ui::TouchEventType t) {
          if (t == ui::TouchEventType::Ended) pressConfirm();
        })));
    if (hbType_ == 0 && GuideM)
      GuideM->regGuidNodeClickEvent(confirm_->shared_from_this(), kGuideNode,
                                    [w = alive_.watch(), this](Node&, ui::TouchEventType t, int) {
                                      // The callback holds a raw this, so the life token is tested
                                      // before the row is touched. Returning false reports that
                                      // the click was not handled.
                                      if (w.expired() || t != ui::TouchEventType::Ended) return false;
                                      pressConfirm();
                                      return true;
                                    });
  } else {
    logError("EvilItem: the row template lacks Button_confirm; invasion %lld cannot be opened",
             static_cast<long long>(triPID_));
  }

  // 6. the marker (the list sets it right after)
  marker_ = copy->seekByNameAs<ui::Widget>("Image_marker");
  setMarker(true);

  // 7. the listeners
  listen();
}

void EvilItem::listen() {
  if (!ObjNotificationM) return;
  const int64_t id = triPID_;
  // Events reach the rows of other invasions as well. A payload that is no object, or has no
  // integer TriPID, matches no row.
  auto mine = [id](const EventData* p) {
    if (!p || !p->is_object()) return false;
    auto it = p->find("TriPID");
    return it != p->end() && it->is_number_integer() && it->get<int64_t>() == id;
  };
  ObjNotificationM->addEventListener(EVIL_TIME_OUT,
                                     guarded(alive_,
                                             [this, mine](EventData* p) {
                                               if (mine(p)) doExit();
                                             }),
                                     ListenerKey::object(this), this);
  ObjNotificationM->addEventListener(EVIL_TIME_UPDATA,
                                     guarded(alive_,
                                             [this, mine](EventData* p) {
                                               if (mine(p)) updateTime();
                                             }),
                                     ListenerKey::object(this), this);
  listening_ = true;
}

void EvilItem::doExit() {
  // Both the screen's row clearing and its exit may call this, as may a time out; the flag turns a
  // repeated call into nothing.
  if (!listening_) return;
  listening_ = false;
  if (!ObjNotificationM) return;
  ObjNotificationM->removeEventListener(EVIL_TIME_OUT, ListenerKey::object(this));
  ObjNotificationM->removeEventListener(EVIL_TIME_UPDATA, ListenerKey::object(this));
}

void EvilItem::updateTime() {
  if (!time_ || !EvilM) return;
  const std::optional<int64_t> left = EvilM->getLastTimes(triPID_);
  // An invasion without a known remaining time keeps the text it last showed.
  if (!left) return;
  time_->setString(getLangTxt("时间") + langMarks("：") + evilItemClock(*left));
}

void EvilItem::setMarker(bool visible) {
  if (marker_) marker_->setVisible(visible);
}

bool EvilItem::markerShown() const { return marker_ && marker_->isVisible(); }

std::string EvilItem::timeText() const { return time_ ? time_->getString() : std::string(); }

std::string EvilItem::buttonText() const { return confirm_ ? confirm_->getTitleText() : std::string(); }

void EvilItem::pressConfirm() {
  // The limit applies to helping others without a stage held yet. Kind 1 with 0 helps left gets
  // the toast, but the same row with hasWar_ set opens the panel, as does kind 0.
  if (hbType_ != 0 && !hasWar_ && EvilM && EvilM->getHBLeft() <= 0) {
    if (auto screen = evilScreenOf(owner_)) screen->showInfoPanel(getLangTxt("今日助战次数已达上限"));
    return;
  }
  if (openPanel_) openPanel_(EvilPanelArgs{hasWar_, hbType_, triPID_});
}

}  // namespace orv::app::evilUi
