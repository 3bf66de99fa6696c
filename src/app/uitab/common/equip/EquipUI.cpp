/*
 * Assembles an 80 by 80 item icon from a clipped picture, a colour frame above it and decorations,
 * each built when first shown. The constructor makes the permanent nodes, then setData hands the
 * id to showItem, which picks the pictures, colour and use level before the existing labels are
 * rewritten. A tap runs through touch, which joins the values now shown with the callback and hero
 * of the construction record. FadePanel stands apart: one stretched plate whose opacity a timed
 * sequence raises and lowers.
 */
#include "app/uitab/common/equip/EquipUI.h"

#include "app/common/IdRanges.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/config/BuildConfig.h"
#include "app/effects/MyShaderM.h"
#include "app/props/chipcompprop.h"
#include "app/props/goodsprop.h"
#include "app/uitab/common/nodeGray.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

namespace {
constexpr float kClipRadius = 8, kShardCorner = 25;
}

// The division drops the remainder: 19999 becomes "19K" in English and "1万" otherwise, while 9999
// is still written in full.
std::string EquipUI::countText(int64_t n) {
  if (n >= 10000) return config().isEnglish() ? std::to_string(n / 1000) + "K" : std::to_string(n / 10000) + "万";
  return std::to_string(n);
}

EquipUI::EquipUI(Data data) : data_(std::move(data)) {
  setAnchorPoint({0, 0});
  frame_ = ui::ImageView::create();
  frame_->setAnchorPoint({0.5f, 0.5f});
  frame_->setPosition(40, 40);
  addChild(frame_, 1);
  baseLayout_ = ClipLayout::create();
  baseLayout_->setAnchorPoint({0, 0});
  baseLayout_->setContentSize({kSide, kSide});
  addChild(baseLayout_, 0);
  icon_ = ui::ImageView::create();
  icon_->setAnchorPoint({0.5f, 0.5f});
  icon_->setPosition(40, 40);
  baseLayout_->addChild(icon_);
  bg_ = ui::ImageView::create(kCountBg);
  bg_->setAnchorPoint({1, 0});
  bg_->setPosition(75, 0);
  const float bh = bg_->getContentSize().height;
  // Brings the count background to 30 high whatever the texture's size; a texture that measures 0
  // is left unscaled to avoid dividing by zero.
  if (bh > 0) bg_->setScaleY(30 / bh);
  bg_->setVisible(false);
  addChild(bg_, 0);

  // Must follow the creation of the picture, the frame and the clip layout, because showItem uses
  // all three without checking them.
  setData(data_);
  setContentSize({kSide, kSide});
  setTouchEnabled(true);
  if (std::holds_alternative<EquipUIData>(data_)) {
    // The handler belongs to this icon and dies with it.
    addTouchEventListener([this](ui::Widget&, TouchEventType t) {
      if (t == TouchEventType::Ended) touch(true);
    });
  }
}

// Does nothing for an icon built from a bare id or a record without a callback. ID, Num, UseLvl
// and Power come from the members, so after a setData the event carries the new item but still
// goes to the original callback.
void EquipUI::touch(std::optional<bool> isClicked) {
  const auto* d = std::get_if<EquipUIData>(&data_);
  if (!d || !d->callBack) return;
  EquipUIEvent e;
  e.target = this;
  e.ID = id_;
  e.Num = num_;
  e.UseLvl = useLvl_;
  e.Power = power_;
  e.FitHero = d->FitHero;
  e.isClicked = isClicked;
  // Without this reference, a callback that releases the last handle would destroy the icon, and
  // with it the very function being run. An icon that no shared pointer owns gives a null handle,
  // and the call still goes ahead.
  auto keep = weak_from_this().lock();  // the screen may drop the icon
  d->callBack(e);
}

void EquipUI::setData(const Data& data) {
  if (const auto* d = std::get_if<EquipUIData>(&data)) {
    num_ = d->Num;
    power_ = d->Power;
    showItem(d->ID);
  } else {
    showItem(std::get<int64_t>(data));
  }
  refreshCount();
  // Has to come after showItem, which sets useLvl_.
  if (lvlLab_) lvlLab_->setString(std::to_string(useLvl_));
}

// For a shard, the picture, colour and use level are those of the item it composes into, while id_
// stays the shard's own, so taps and ID() report the shard.
void EquipUI::showItem(int64_t id) {
  id_ = id;
  int64_t shown = id;
  const bool shard = idInRange(id, EQUIP_CHIP_MIN_ID, CHIP_MAX_ID);
  if (shard) {
    const auto* row = props::chipcompprop().rowOf(id);
    if (!row) logInfo("EquipUI: shard %lld has no compose row; picture 0", static_cast<long long>(id));
    shown = row ? row->DestID : 0;
  }
  color_ = props::goodsprop().colorOf(shown);
  if (!color_) logInfo("EquipUI: goods %lld has no row; a placeholder picture", static_cast<long long>(shown));
  // An item without a row counts as level 0; color_ stays empty in that case, so callers of
  // Color() can tell a missing row from colour 0.
  useLvl_ = props::goodsprop().useLvlOf(shown).value_or(0);
  icon_->loadTexture("res/common/texture/head/goods/" + std::to_string(shown) + ".png");
  // Shard frames are numbered 100 above the plain ones: colour 4 loads 104.png for a shard and
  // 4.png for a whole item. With no colour known, these are 100.png and 0.png.
  frame_->loadTexture("res/common/texture/color/goods/" + std::to_string(color_.value_or(0) + (shard ? 100 : 0)) +
                      ".png");
  // Set on each change of item, since the same icon may go from a shard to a whole item, which has
  // no corner value.
  baseLayout_->setCoreRectClipp(kClipRadius, shard ? std::optional<float>(kShardCorner) : std::nullopt);
}

// Swaps the picture and the clip only. The id, count and frame stay, and the next setData loads an
// item picture again.
void EquipUI::setDefaultIcon(int subKind) {
  icon_->loadTexture("res/common/icons/item_subKind/" + std::to_string(subKind) + ".png");
  baseLayout_->setCoreRectClipp(kClipRadius);
}

// Until setCountVisible(true) has made the label there is nothing to write; an item without a
// number gets an empty text.
void EquipUI::refreshCount() {
  if (counter_) counter_->setString(num_ ? countText(*num_) : "");
}

// Writes a number over the label without storing it: taps still report num_, and the next setData
// puts num_ back on the label.
void EquipUI::setOwnerNum(std::optional<int64_t> count) {
  if (!count || !counter_) return;
  counter_->setString(countText(*count));
}

void EquipUI::setBgVisible(bool visible) {
  bg_->setVisible(visible);
  if (!visible || !counter_) return;
  // Both nodes are anchored at their right edge, so sharing x lines those edges up and the
  // background grows to the left.
  bg_->setPosition(counter_->getPosition().x, bg_->getPosition().y);
  const float w = bg_->getContentSize().width;
  // Fits the background to the text as it measures now, plus 3: a label 37 wide on an 80-wide
  // texture gives a scale of 0.5.
  if (w > 0) bg_->setScaleX((counter_->getContentSize().width + 3) / w);
}

void EquipUI::setCountVisible(bool visible) {
  if (!visible) {
    if (counter_) counter_->setVisible(false);
    bg_->setVisible(false);
    return;
  }
  if (!counter_) {
    LabelParams p;
    p.color = engine::Color3B{255, 255, 255};
    counter_ = MyLabel::newShadow(p);
    counter_->setAnchorPoint({1, 0});
    counter_->setPosition(75, 0);
    addChild(counter_, 1);
    refreshCount();
  }
  counter_->setVisible(true);
  // Comes last because the background is sized from the label, whose text must be in place by
  // then.
  setBgVisible(true);
}

void EquipUI::setLvlVisible(bool visible) {
  if (!visible) {
    if (lvlLayout_) lvlLayout_->setVisible(false);
    return;
  }
  if (!lvlLayout_) {
    lvlLayout_ = ui::ImageView::create(kLvlBadge);
    lvlLayout_->setAnchorPoint({0, 0});
    lvlLayout_->setPosition(0, 55);
    LabelParams p;
    p.text = std::to_string(useLvl_);
    p.size = 20;
    p.color = engine::Color3B{255, 255, 0};
    lvlLab_ = MyLabel::create(p);
    lvlLab_->setAnchorPoint({0.5f, 0.5f});
    const Size b = lvlLayout_->getContentSize();
    lvlLab_->setPosition(b.width / 2, b.height / 2);
    // The number is a child of the badge, so showing or hiding the badge covers both.
    lvlLayout_->addChild(lvlLab_);
    addChild(lvlLayout_, 1);
  }
  lvlLayout_->setVisible(true);
}

void EquipUI::setMarkerVisible(bool visible) {
  if (!visible) {
    if (marker_) marker_->setVisible(false);
    return;
  }
  if (!marker_) {
    marker_ = ui::ImageView::create(kMarker);
    // An anchor of 0.8 at the icon's corner lets a fifth of the marker stick out: one 20 wide
    // spans 64 to 84.
    marker_->setAnchorPoint({0.8f, 0.8f});
    marker_->setPosition(80, 80);
    addChild(marker_, 1);
  }
  marker_->setVisible(true);
}

void EquipUI::setRedMaskerVisible(bool visible) {
  if (!visible) {
    if (redMasker_) redMasker_->setVisible(false);
    return;
  }
  if (!redMasker_) {
    redMasker_ = ui::Layout::create();
    redMasker_->setBackGroundColor({255, 0, 0});
    redMasker_->setBackGroundColorOpacity(125);
    // The veil takes the picture's drawn size, scale included, and sits in the clip layout so that
    // it is cut to the same outline.
    const Size s = icon_->getContentSize();
    redMasker_->setContentSize({s.width * icon_->getScaleX(), s.height * icon_->getScaleY()});
    redMasker_->setAnchorPoint({0.5f, 0.5f});
    redMasker_->setPosition(40, 40);
    baseLayout_->addChild(redMasker_, 1);
    baseLayout_->setCoreRectClipp(kClipRadius);
  }
  redMasker_->setVisible(true);
}

void EquipUI::setGray() { nodeGray::setGray(icon_.get(), SHADERE_GRAY); }

void EquipUI::setAddMarkerVisible(bool visible, std::optional<int> kind) {
  if (!visible) {
    if (addMasker_) addMasker_->setVisible(false);
    return;
  }
  // Pictures are chosen for kinds 1 and 2 only; no kind, or one such as 3, falls back to 1.
  const int k = kind && (*kind == 1 || *kind == 2) ? *kind : 1;
  const std::string path = "res/common/texture/button/add_" + std::to_string(k) + ".png";
  if (!addMasker_) {
    addMasker_ = ui::ImageView::create(path);
    addMasker_->setAnchorPoint({1, 1});
    addMasker_->setPosition(80, 80);
    addChild(addMasker_, 1);
  } else {
    addMasker_->loadTexture(path);
  }
  addMasker_->setVisible(true);
}

void EquipUI::setSelectedVisible(bool visible) {
  if (!visible) {
    // Unlike the other decorations, the glow is dropped when hidden and built anew at the next
    // selection.
    if (selectedFrame_) selectedFrame_->removeFromParent();
    selectedFrame_.reset();
    return;
  }
  if (!selectedFrame_) {
    selectedFrame_ = MyArm::newArm("tab_23", kGlowDir);
    selectedFrame_->setPosition(40, 40);
    addChild(selectedFrame_, -1);
  }
  selectedFrame_->play(std::string("tab_23"), 0);
}

FadePanel::FadePanel(std::optional<float> width, std::optional<float> height)
    : width_(width.value_or(100)), height_(height.value_or(100)) {
  setAnchorPoint({0, 0});
  setContentSize({width_, height_});
  NineSliceParams p;
  p.path = "res/common/texture/background/bg_1.png";
  p.width = width_;
  p.height = height_;
  bg_ = NineEnabledImageView::create(p);
  bg_->setAnchorPoint({0, 0});
  addChild(bg_);
}

void FadePanel::appear(double delay, double duration) {
  // Ends a flash still in progress; otherwise two sequences would drive the same opacity. With a
  // delay of 0.5 and a duration of 1, the peak comes at 0.8 s and the end at 1.5 s.
  bg_->stopAllActions();
  bg_->setOpacity(0);
  bg_->runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(0.3 * duration, 200),
                                  FadeTo::create(0.7 * duration, 0)));
}

}  // namespace orv::app
