/*
 * Builds the dialog for a missing currency from a list of coloured text runs and reacts to its two
 * buttons. create checks the kind, makes the dialog, lets build lay out the runs from bodyOf and
 * set the handlers, and then calls openFn. Both buttons end in closeStep, which runs the caller's
 * close callback at most once; OK first asks MenuM for the matching screen and calls afterOkFn
 * last.
 */
#include "app/uitab/vip/costNotEnough.h"

#include <vector>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// A run without newLine continues the current line, which is how one line can mix several colours.
struct BodyRun {
  std::string text;
  engine::Color3B color;
  bool outline = false;
  bool newLine = false;  // starts a new line 40 below
};

// textOf and create ask this before bodyOf is used, because bodyOf treats any kind other than
// coins and diamonds as shards.
bool knownKind(int kind) {
  return kind == costNotEnough::kCoins || kind == costNotEnough::kDiamonds || kind == costNotEnough::kShards;
}

// The body of a kind, as the build's language writes it.
std::vector<BodyRun> bodyOf(int kind) {
  using C = costNotEnough;
  const bool en = config().ORVANE_LANGUAGE == "en";
  struct Words {
    const char* english;    // the English first line
    const char* lack;       // the Chinese shortage, through the lookup
    engine::Color3B color;  // the currency's word colour
  };
  const Words w = kind == C::kCoins       ? Words{"Not enough gold!", "金币不足", C::kGreen}
                  : kind == C::kDiamonds ? Words{"Not enough diamonds!", "钻石不足", C::kCyan}
                                         : Words{"Not enough hero shards!", "英灵碎片不足", C::kMagenta};
  std::vector<BodyRun> runs;
  if (en) {
    runs.push_back({w.english, w.color});
    runs.push_back({"Failed to continue.", C::kGrey, false, true});
  } else {
    runs.push_back({getLangTxt("当前"), C::kGrey});
    runs.push_back({getLangTxt(w.lack), w.color});
    runs.push_back({getLangTxt("，无法继续。"), C::kGrey});
    // A blank line, so the question stands on the third line, where the English body has it after
    // its two sentences.
    runs.push_back({" ", C::kGrey, false, true});
  }
  if (kind == C::kCoins) {
    runs.push_back({getLangTxt("是否使用"), C::kGrey, false, true});
    runs.push_back({getLangTxt("点金之手"), C::kOrange});
    runs.push_back({langMarks("？"), C::kGrey});
  } else if (kind == C::kDiamonds && en) {
    runs.push_back({"Recharge now?", C::kCyan, false, true});
  } else {
    runs.push_back({getLangTxt("是否"), C::kGrey, false, true});
    runs.push_back(kind == C::kDiamonds ? BodyRun{getLangTxt("前往充值"), C::kCyan, true}
                                        : BodyRun{getLangTxt("前往灵魂石分解"), C::kMagenta, true});
    runs.push_back({langMarks("？"), C::kGrey});
  }
  return runs;
}

}  // namespace

std::string costNotEnough::textOf(int kind) {
  if (!knownKind(kind)) return {};
  std::string s;
  // Line starts are not marked in the result: the English diamond text reads "Not enough
  // diamonds!Failed to continue.Recharge now?".
  for (const auto& r : bodyOf(kind)) s += r.text;
  return s;
}

// The base is initialised before owner_, so uiC still points to the screen when it is locked here;
// moving it first would leave the base without one.
costNotEnough::costNotEnough(int kind, std::weak_ptr<UIControl> uiC)
    : uiCDialogBox(screenRefOf(uiC.lock().get())), kind_(kind), owner_(std::move(uiC)) {}

std::shared_ptr<costNotEnough> costNotEnough::create(int kind, std::weak_ptr<UIControl> uiC,
                                                     std::function<void()> openFn, std::function<void()> closeFn,
                                                     std::function<void()> afterOkFn) {
  if (!knownKind(kind)) {
    logError("costNotEnough: no dialog for kind %d", kind);
    return nullptr;
  }
  logInfo("costNotEnough: the player lacks currency kind %d", kind);
  auto d = engine::make<costNotEnough>(kind, std::move(uiC));
  // A separate step after construction, because build uses weak_from_this, which is empty until a
  // shared pointer owns the dialog.
  d->build(std::move(closeFn), std::move(afterOkFn));
  if (openFn) openFn();
  return d;
}

void costNotEnough::playSound(const char* key) const {
  if (Audio) Audio->playEffByKey(key, soundOwnerOf(uiC()));
}

void costNotEnough::closeStep() {
  if (closed_) return;
  // The flag is set and the callback taken out before it runs, so a callback that leads back here
  // does not run a second time.
  closed_ = true;
  auto fn = std::move(closeFn_);
  closeFn_ = nullptr;
  if (fn) fn();
  playSound("stone_open");
}

void costNotEnough::build(std::function<void()> closeFn, std::function<void()> afterOkFn) {
  playSound("panel_1_open");
  closeFn_ = std::move(closeFn);
  text_ = CustomListLabel::create(kWidth);
  for (const auto& r : bodyOf(kind_)) {
    RunAttr a;
    a.color = r.color;
    a.outline = r.outline;
    if (r.newLine) {
      text_->addVerticalItem(a, 40.0f, r.text);
    } else {
      text_->addHorizontalItem(a, std::nullopt, r.text);
    }
  }
  DialogParams params;
  params.ui = text_;
  params.w = kWidth;
  // The handlers are handed to the dialog itself, so a strong pointer in them could keep it alive
  // for good.
  std::weak_ptr<engine::Node> self = weak_from_this();
  params.sEvent = [self, afterOkFn = std::move(afterOkFn)](engine::ui::Widget&, engine::ui::TouchEventType) {
    // Held strongly while the handler runs, so the dialog survives a close callback that removes
    // it from its layer.
    auto d = std::static_pointer_cast<costNotEnough>(self.lock());
    if (!d) return;
    if (MenuM && d->kind_ == kCoins) MenuM->clickTouchGold(d->owner_.lock().get());
    if (MenuM && d->kind_ == kDiamonds) MenuM->clickVip(2);
    d->closeStep();
    if (afterOkFn) afterOkFn();
  };
  params.cEvent = [self] {
    if (auto d = std::static_pointer_cast<costNotEnough>(self.lock())) d->closeStep();
  };
  init(std::move(params));
  setLocalZOrder(kZ);
}

std::string costNotEnough::shownText() const {
  std::string s;
  for (const auto& placed : text_->childs())
    if (auto* piece = dynamic_cast<const BaseLabel*>(placed.node.get())) s += piece->getString();
  return s;
}

}  // namespace orv::app
