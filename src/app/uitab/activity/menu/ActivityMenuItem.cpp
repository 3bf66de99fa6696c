/*
 * Lays out one entry of the activity list in its constructor and afterwards changes it in place.
 * build() stacks the plate, overlay, icon, labels, badge and marker on face_, then calls the same
 * setters that later updates use, so those parts must exist before its last three calls. Data is
 * pulled, not pushed: showKindInfo(), doUpdateMarker() and hasEnded() each fetch the data object
 * by type and accept null. The end test is a free function, so it can also be applied to an
 * activity that has no row yet.
 */
#include "app/uitab/activity/menu/ActivityMenuItem.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {

constexpr float kRowIconLeft = 12;
// Titles and state texts start at 12 + 65 + 10 = 87, whatever the icon's own width is.
constexpr float kRowTextLeft = kRowIconLeft + ActivityMenuItem::kIconArea + 10;
constexpr float kRowTitleSize = 22, kRowStateSize = 18;
constexpr float kRowNewRibbonScale = 1.5f;
constexpr float kRowMarkerScale = 0.9f;
// The stretched centre leaves a border of 12 on all four sides, since 12 + 72 + 12 = 96 and 12 +
// 36 + 12 = 60, so corners keep their shape on a wide row.
constexpr ui::CapInsets kRowBgInsets{12, 12, 72, 36};  // of the 96 x 60 plates

constexpr Color3B kRowTitleNotStarted{255, 255, 255};
constexpr Color3B kRowTitleStarted{255, 222, 40};
constexpr Color3B kRowSoonColour{255, 48, 48};
constexpr Color3B kRowRunningColour{0, 255, 42};
constexpr Color3B kRowPermanentColour{0, 255, 255};

Color4B menuRowColour(Color3B c) { return {c.r, c.g, c.b, 255}; }

// The icon record of the row: the data object's icon reward or first reward,
// read through the checked readers (the table comes from the server).
std::optional<EncRecord> menuRowIconRecord(const ActivityObjBase& obj) {
  std::optional<nlohmann::json> enc = obj.getFirstEnc();
  if (!enc || !enc->is_object()) return std::nullopt;
  ServerFieldReader r("activity list icon");
  EncRecord rec;
  // A field the reader yields no value for counts as 0. The upper limit keeps the ID within an
  // int, so the cast loses nothing.
  rec.ID = static_cast<int>(r.whole(*enc, "ID", 0, 1'000'000).valueOr(0));
  rec.Param1 = r.whole(*enc, "Param1", 0, INT64_MAX).valueOr(0);
  rec.Param2 = r.whole(*enc, "Param2", 0, INT64_MAX).valueOr(0);
  // This field is written only when present, so that an absent one keeps the record's own default
  // and is not turned into 0.
  if (auto use = r.whole(*enc, "UseIconType", 0, 100); use.present()) rec.UseIconType = static_cast<int>(*use.value);
  // Faults are logged before the ID is tested, so a record that is then rejected still leaves its
  // trace.
  r.logFaults();
  if (rec.ID == 0) return std::nullopt;
  return rec;
}

ui::ImageViewPtr menuRowPlate(const char* path, Size size) {
  auto img = ui::ImageView::create(path);
  img->setScale9Enabled(true);
  img->setCapInsets(kRowBgInsets);
  img->ignoreContentAdaptWithSize(false);
  img->setContentSize(size);
  img->setAnchorPoint({0, 0});
  img->setPosition({0, 0});
  return img;
}

}  // namespace

ActivityMenuItem::ActivityMenuItem(const ActivityMenuItemParams& params) : idx_(params.idx), actType_(params.actType) {
  // A negative list width counts as 0, which leaves a row 4 wide; a list 200 wide gives a row of
  // 204.
  build(std::max(0.0f, params.lvWidth) + kWiderThanList);
}

std::shared_ptr<ActivityMenuItem> ActivityMenuItem::create(const ActivityMenuItemParams& params) {
  return make<ActivityMenuItem>(params);
}

ActivityObjBase* ActivityMenuItem::getActDataObj() const {
  // The result is null without a manager as well as for a type it holds no object for, so callers
  // test it before use.
  return ActivityM ? ActivityM->getDataObjByActivityType(actType_) : nullptr;
}

void ActivityMenuItem::build(float width) {
  const ActivityObjBase* obj = getActDataObj();
  // Taken once, this picks the title colour and the plate that setBg() restores on deselection. An
  // activity that starts while its row is shown keeps both; its state text and overlay are what
  // change.
  notStartedAtBuild_ = obj && obj->getIsReadyActive();
  normalBg_ = notStartedAtBuild_ ? kBgNotStarted : kBgNormal;

  // Everything stands on a face as high as the background at the row's
  // foot, so the first row's extra height opens above it.
  face_ = ui::Layout::create();
  face_->setContentSize({width, kBgHeight});
  face_->setAnchorPoint({0, 0});
  face_->setPosition({0, 0});
  addChild(face_);

  // The background is the only part that takes touches.
  bg_ = menuRowPlate(normalBg_.c_str(), {width, kBgHeight});
  // The listener captures `this` because the constructor is still running and no shared_ptr owns
  // the row yet, so a weak pointer taken here would be empty. The background is a part of the row
  // itself.
  bg_->addClickEventListener([this](ui::Widget&) {
    if (onClick_) onClick_(*this);
  });
  face_->addChild(bg_, 0);

  // The overlay is visible from the start, and showKindInfo() at the end of build() settles it. A
  // row whose activity has no object or no rows stays dimmed, with an empty state text.
  unableImg_ = menuRowPlate(kOverlay, {width, kBgHeight});
  unableImg_->setOpacity(static_cast<uint8_t>(kOverlayOpacity));
  // The overlay lies above the background but below the icon at 2 and the labels at 3, so it
  // darkens the plate and leaves those at full strength.
  face_->addChild(unableImg_, 1);

  buildIcon();

  LabelParams title;
  title.text = obj ? obj->getTitle() : std::string();
  title.size = kRowTitleSize;
  title.color = notStartedAtBuild_ ? kRowTitleNotStarted : kRowTitleStarted;
  labTitle_ = MyLabel::newShadow(title);
  labTitle_->setAnchorPoint({0, 0.5f});
  labTitle_->setPosition({kRowTextLeft, kBgHeight / 2 + 15});
  // The 26 keeps a long title off the right edge, where the marker is centred 16 from the border.
  // A row 204 wide leaves the title 204 - 87 - 26 = 91.
  labTitle_->setMaxLineWidth(width - kRowTextLeft - 26);
  face_->addChild(labTitle_, 3);

  LabelParams state;
  state.size = kRowStateSize;
  state.color = kRowRunningColour;
  labProcess_ = MyLabel::newShadow(state);
  labProcess_->setAnchorPoint({0, 0.5f});
  labProcess_->setPosition({kRowTextLeft, kBgHeight / 2 - 18});
  face_->addChild(labProcess_, 3);

  // The ribbon mirrored on both axes, at the bottom of the right edge, with
  // the word over it upright.
  auto ribbon = ui::ImageView::create(kNewRibbon);
  ribbon->setFlippedX(true);
  ribbon->setFlippedY(true);
  ribbon->setScale(kRowNewRibbonScale);
  const Size natural = ribbon->getContentSize();
  // The ribbon's content size ignores its scale, so the drawn size is worked out here; the badge
  // needs it to sit against the right edge and to centre both images. A 40 x 40 ribbon makes a
  // badge of 60 x 60.
  const Size ribbonSize{natural.width * kRowNewRibbonScale, natural.height * kRowNewRibbonScale};
  auto badge = ui::Layout::create();
  badge->setContentSize(ribbonSize);
  badge->setAnchorPoint({1, 0});
  badge->setPosition({width - 4, 4});
  ribbon->setAnchorPoint({0.5f, 0.5f});
  ribbon->setPosition({ribbonSize.width / 2, ribbonSize.height / 2});
  badge->addChild(ribbon);
  auto word = ui::ImageView::create(kNewWord);
  word->setAnchorPoint({0.5f, 0.5f});
  word->setPosition({ribbonSize.width / 2, ribbonSize.height / 2});
  badge->addChild(word, 1);
  badge->setVisible(false);
  // Keeping the container lets setIsNew() show or hide the ribbon and its word with one call.
  imgInfoNew_ = badge;
  face_->addChild(badge, 4);

  imgInfoMarker_ = ui::ImageView::create(kMarker);
  imgInfoMarker_->setScale(kRowMarkerScale);
  imgInfoMarker_->setAnchorPoint({0.5f, 0.5f});
  imgInfoMarker_->setPosition({width - 16, kBgHeight - 14});
  imgInfoMarker_->setVisible(false);
  face_->addChild(imgInfoMarker_, 5);

  // Besides loading the plate, this turns the background's touches on, without which the row could
  // not be clicked.
  setBg(kNormal);
  showKindInfo();
  setItemSize(idx_ == 1);
}

void ActivityMenuItem::buildIcon() {
  const Vec2 centre{kRowIconLeft + kIconArea / 2, kBgHeight / 2};
  const ActivityObjBase* obj = getActDataObj();
  if (std::optional<EncRecord> rec = obj ? menuRowIconRecord(*obj) : std::nullopt) {
    auto enc = EncImg::create(*rec, false);
    const Size natural = enc->getContentSize();
    // An image without a size cannot be scaled to the icon area, so it is dropped and the empty
    // frame below is used.
    if (natural.width > 0 && natural.height > 0) {
      // The scale follows the height alone: an image 130 high is halved to 65, and a wide one may
      // reach past the icon area sideways.
      enc->setScale(kIconArea / natural.height);
      enc->setAnchorPoint({0.5f, 0.5f});
      enc->setPosition(centre);
      icon_ = enc;
      face_->addChild(enc, 2);
      return;
    }
  }
  // Nothing to picture: an empty frame keeps the titles of all rows aligned.
  auto frame = ui::ImageView::create(kEmptyIconFrame);
  frame->ignoreContentAdaptWithSize(false);
  frame->setContentSize({kIconArea, kIconArea});
  frame->setAnchorPoint({0.5f, 0.5f});
  frame->setPosition(centre);
  icon_ = frame;
  emptyIcon_ = true;
  face_->addChild(frame, 2);
}

void ActivityMenuItem::setClickEvent(std::function<void(ActivityMenuItem&)> fn) { onClick_ = std::move(fn); }

void ActivityMenuItem::setBg(int type) {
  if (type != kNormal && type != kSelected) return;
  selectedType_ = type;
  bg_->loadTexture(type == kSelected ? kBgSelected : normalBg_);
  bg_->setTouchEnabled(type == kNormal);
}

void ActivityMenuItem::showKindInfo() {
  const ActivityObjBase* obj = getActDataObj();
  // Only an activity without rows has no kind to show. Kind 0 is the
  // server's ordinary activity: it reads as running like any timed one,
  // rather than staying dimmed with no status for its whole run.
  if (!obj || obj->getData().empty()) return;
  // The start test outranks the kind in both the text and the colour, so a permanent activity that
  // has not begun reads as about to start.
  const bool notStarted = obj->getIsReadyActive();
  const bool permanent = obj->getActivityKind() == luaDefine::KIND_FOREVER;
  const std::string text = getLangTxt(notStarted ? "即将开始" : permanent ? "永久" : "进行中");
  // Called every second: a text that did not change is not laid out again.
  if (labProcess_->getString() != text) labProcess_->setString(text);
  labProcess_->setTextColor(menuRowColour(notStarted  ? kRowSoonColour
                                          : permanent ? kRowPermanentColour
                                                      : kRowRunningColour));
  unableImg_->setVisible(notStarted);
}

void ActivityMenuItem::doUpdateMarker() {
  const ActivityObjBase* obj = getActDataObj();
  // A row whose data object is gone loses its dot.
  setMarker(obj && obj->getNeedMarker());
}

void ActivityMenuItem::setMarker(bool visible) { imgInfoMarker_->setVisible(visible); }

void ActivityMenuItem::setIsNew(bool visible) { imgInfoNew_->setVisible(visible); }

void ActivityMenuItem::setItemSize(bool isFirst) {
  // The face is 95 high, so it rises 4 above an ordinary row of 91, while the first row's 106
  // leaves 11 free over it.
  setContentSize({face_->getContentSize().width, isFirst ? kFirstHeight : kHeight});
}

bool ActivityMenuItem::hasEnded(int64_t now) const { return activityHasEnded(getActDataObj(), now); }

bool activityHasEnded(const ActivityObjBase* obj, int64_t now) {
  if (!obj) return true;
  // The kind is tested before the end time, so an end stamp on a permanent activity has no effect.
  if (obj->getActivityKind() == luaDefine::KIND_FOREVER) return false;
  const std::optional<int64_t> end = obj->getActEndTimeSeconds();
  // The end second itself counts as ended: with a converted stamp of 1000, a `now` of 999 keeps
  // the activity and 1000 ends it. Without an end time the result is false.
  return end && activityStampNow(*end) <= now;
}

}  // namespace orv::app::activityUi
