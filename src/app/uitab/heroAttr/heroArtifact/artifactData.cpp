/*
 * Fills and animates the four attribute rows of the artifact tab. build() finds each row's nodes
 * in the layout and adds the labels, and setData() rewrites them from the artifact record and the
 * hero's level. Two inputs arrive between those calls: a press on a title, which asks the tab to
 * place the shared tooltip, and a pulse event that names a grid. The tab is held weakly because it
 * owns this object.
 */
#include "app/uitab/heroAttr/heroArtifact/artifactData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/Artifact.h"
#include "app/uitab/common/LayoutParts.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroAttr/heroArtifact/artifactAttrIntroduce.h"
#include "app/uitab/heroAttr/heroArtifact/artifactPanel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kRowWhite{255, 255, 255}, kRowGrey{150, 150, 150}, kRowGreen{90, 230, 90}, kRowTitle{255, 214, 120};

}  // namespace

// Adds half a unit and floors: 12.5 becomes 13, while 12.4 becomes 12.9 and then 12.
std::string roundedHalfUp(Decimal v) { return (v + Decimal::fromRaw(Decimal::kScale / 2)).floor().toString(); }

std::shared_ptr<artifactData> artifactData::create(artifactPanel& tab, ui::Widget& root) {
  auto d = std::make_shared<artifactData>();
  d->tab_ = std::static_pointer_cast<artifactPanel>(tab.shared_from_this());
  // The key is built from this object's address, so several instances can listen to the same event
  // and each removes only its own listener.
  d->key_ = ListenerKey::object(d.get());
  // build() and listen() take weak_from_this(), so they can only run once the shared pointer
  // exists, not from a constructor.
  d->build(root);
  d->listen();
  return d;
}

artifactData::~artifactData() {
  if (listening_ && ObjNotificationM) ObjNotificationM->removeEventListener(kPulseEvent, key_);
}

void artifactData::build(ui::Widget& root) {
  LayoutParts parts(root);
  std::weak_ptr<artifactData> self = weak_from_this();
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    Row& row = rows_[idx(i)];
    ui::Widget* line = parts.find("Panel_af_row_" + n);
    row.touch = parts.find("Panel_af_row_" + n + "_title");
    ui::Widget* plate = parts.find("Image_af_row_" + n + "_plate");
    ui::Widget* rate = parts.find("Panel_af_row_" + n + "_rate");
    // A layout without the line node falls back to a height of 44, so the title can still be
    // placed.
    const float h = line ? line->getContentSize().height : 44;
    row.title = MyLabel::newOutlineOn(row.touch ? row.touch : line, kTitleSize, kRowTitle, {0, 0.5f},
                                      {4, (row.touch ? 15.0f : h / 2)});
    if (plate) {
      // The title label starts 4 inside its touch area. With that area at x 10 and the plate at x
      // 150, the room is 150 - 14 - 4 = 132. The floor of 1 keeps a found plate from giving 0,
      // which fitTitle() reads as no limit.
      const float titleX = (row.touch ? row.touch->getPosition().x : 0) + 4;
      row.titleRoom = std::max(1.0f, plate->getPosition().x - titleX - kPlateMargin);
    }
    const Size ps = plate ? plate->getContentSize() : Size{100, 36};
    row.value =
        MyLabel::newOutlineOn(plate ? plate : line, kValueSize, kRowWhite, {0.5f, 0.5f}, {ps.width / 2, ps.height / 2});
    // A locked row's level line is longer than a figure: it shrinks to the
    // plate rather than run past its ends.
    row.value->setFitWidth(std::max(1.0f, ps.width - 2 * kPlateMargin));
    row.rate = MyLabel::newOutlineOn(rate ? rate : line, kRateSize, kRowGreen, {0, 0.5f}, {2, 18});
    if (row.touch) {
      row.touch->setTouchEnabled(true);
      row.touch->setSwallowTouches(true);
      row.touch->addTouchEventListener(ui::Widget::TouchEventListener([self, i](ui::Widget&, ui::TouchEventType t) {
        auto me = self.lock();
        if (!me) return;
        // Canceled hides the tooltip as Ended does; otherwise a touch taken away mid-press would
        // leave it on screen.
        if (t == ui::TouchEventType::Began) me->showTooltip(i, true);
        else if (t == ui::TouchEventType::Ended || t == ui::TouchEventType::Canceled) me->showTooltip(i, false);
      }));
    }
  }
  parts.report("artifact rows: the layout");
  tooltip_ = artifactAttrIntroduce::create();
}

void artifactData::listen() {
  if (!ObjNotificationM) return;
  std::weak_ptr<artifactData> self = weak_from_this();
  ObjNotificationM->addEventListener(
      kPulseEvent,
      [self](EventData* e) {
        auto me = self.lock();
        // The payload is checked before use: anything but an object with an integer Grid is
        // ignored, and pulse() drops numbers outside 1 to 4.
        if (!me || !e || !e->is_object()) return;
        auto g = e->find("Grid");
        if (g != e->end() && g->is_number_integer()) me->pulse(g->get<int>());
      },
      key_);
  listening_ = true;
}

void artifactData::setData(Artifact& artifact, int heroLevel) {
  const ArtifactData& d = artifact.getData();
  const auto& names = artifact.getAttrName();
  const auto& grids = artifact.getResGridInfo();
  const auto& rates = artifact.getResAddRate();
  const auto& lockLv = artifact.getLockLv();
  for (int i = 1; i <= 4; ++i) {
    const size_t k = idx(i);
    Row& row = rows_[k];
    row.title->setString(names[k]);
    fitTitle(row);
    // Reaching the lock level is enough: with a lock at 30, level 29 shows the unlock text and
    // level 30 the value. Both branches set text, colour and size, because a row can go back to
    // locked when the artifact is broken down to level 0.
    if (d.lvl < lockLv[k]) {
      const std::string lv = std::to_string(lockLv[k]);
      row.value->setString(config().ORVANE_LANGUAGE == "en" ? "Unlock at Lv." + lv
                                                           : getLangTxt("神器lv.") + lv + getLangTxt("解锁"));
      row.value->setTextColor(Color4B{kRowGrey.r, kRowGrey.g, kRowGrey.b, 255});
      row.value->setFontSize(kLockSize);
    } else {
      row.value->setString(roundedHalfUp(d.value[k]));
      row.value->setTextColor(Color4B{kRowWhite.r, kRowWhite.g, kRowWhite.b, 255});
      row.value->setFontSize(kValueSize);
    }
    const bool rated = heroLevel >= kRateLevel && grids[k].UnlockFlag != 0;
    // The empty string clears a rate left by the hero shown before.
    row.rate->setString(rated ? "+" + rates[k].toString() + "%" : std::string());
  }
}

// The layout's title column was made for four Chinese characters; an
// English attribute name ("Physical Crit Resistance") would run under the
// plate beside it.
void artifactData::fitTitle(Row& row) {
  ui::Text& t = *row.title;
  // The wrap limit and the size are reset before measuring; otherwise the width would be that of
  // the previous title's two-line form, and a short title could stay small.
  t.setMaxLineWidth(0);
  t.setFontSize(kTitleSize);
  if (row.titleRoom <= 0 || t.getContentSize().width <= row.titleRoom) return;
  t.setFontSize(kTitleTwoLineSize);
  t.setMaxLineWidth(row.titleRoom);
}

void artifactData::pulse(int grid) {
  if (grid < 1 || grid > 4) return;
  Row& row = rows_[idx(grid)];
  for (ui::Text* t : {row.value.get(), row.rate.get()}) {
    // A pulse that arrives during another starts from rest. Without the reset to scale 1 the label
    // would start from whatever size the stopped action had reached.
    t->stopAllActions();
    t->setScale(1);
    t->runAction(Sequence::create(ScaleTo::create(kPulseUp, kPulseScale), ScaleTo::create(kPulseDown, 1.0f)));
  }
}

void artifactData::showTooltip(int row, bool on) {
  auto tab = tab_.lock();
  if (!tab) return;
  // Hiding comes before the artifact lookup, so a release still hides the tooltip when the
  // artifact is no longer available.
  if (!on) {
    tooltip_->hide();
    return;
  }
  const Artifact* artifact = tab->artifactObj();
  if (!artifact) return;
  tooltip_->setData(*artifact, row);
  tab->showTooltipBeside(*tooltip_, rows_[idx(row)].touch);
}

}  // namespace orv::app
