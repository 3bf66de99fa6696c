/*
 * Keeps one star box in step with the chapter being viewed and carries its reward claim to the
 * server and back. gotoChapter rebuilds the box and works out state_; a touch leads through
 * openBox and the dialog's confirm to sendMes, and the answer comes back in onClaimed. onStars can
 * raise state_ to claimable in between, and a box turns claimed once its id stands in InsM's list.
 * Instances come from create, because the callbacks registered in listen need a shared owner.
 */
#include "app/uitab/ChptSelect/uiStarBoxController.h"

#include <atomic>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/events/CampaignEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/network/MsgID.h"
#include "app/props/inschapterstarboxprop.h"
#include "app/props/instancechapterprop.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

// A claim pays a handful of rewards; a longer list is no answer of ours.
constexpr size_t kMaxRewardRecords = 64;

// Gives nothing for a missing key or a record that is no object, so callers can tell an absent
// number from a real 0. The bounds passed on are 0 and 2^40.
std::optional<int64_t> wholeAt(const nlohmann::json& rec, const char* key) {
  if (!rec.is_object() || !rec.contains(key)) return std::nullopt;
  return platform::intValue(rec[key], 0, int64_t{1} << 40);
}

}  // namespace

uiStarBoxController::uiStarBoxController(Key, std::weak_ptr<UIControl> screen,
                                         std::weak_ptr<engine::ui::Widget> container)
    : screen_(std::move(screen)), container_(std::move(container)) {
  static std::atomic<uint64_t> serial{0};
  // Counting up before use makes the keys start at #1. Each controller gets its own, so removing
  // one controller's listener does not take away another's.
  listenerKey_ = "uiStarBoxController#" + std::to_string(++serial);
}

uiStarBoxController::~uiStarBoxController() {
  // onExit clears listening_, so a controller that has exited does not remove its listener a
  // second time here.
  if (listening_ && ObjNotificationM) ObjNotificationM->removeEventListener(INSTANCE_CHAP_FULLMARK, listenerKey_);
}

std::shared_ptr<uiStarBoxController> uiStarBoxController::create(std::weak_ptr<UIControl> screen,
                                                                 std::weak_ptr<engine::ui::Widget> container) {
  auto c = std::make_shared<uiStarBoxController>(Key{}, std::move(screen), std::move(container));
  // Listening starts after make_shared has returned: inside the constructor weak_from_this gives
  // an empty handle, and the callbacks could not reach the controller.
  c->listen();
  return c;
}

void uiStarBoxController::listen() {
  std::weak_ptr<uiStarBoxController> self = weak_from_this();
  if (ObjNotificationM) {
    ObjNotificationM->addEventListener(
        INSTANCE_CHAP_FULLMARK,
        [self](EventData* payload) {
          if (auto me = self.lock()) me->onStars(payload);
        },
        listenerKey_);
    listening_ = true;
  }
  // The star listener above stays registered even when this part gives up, so star events are
  // still followed without a screen.
  auto screen = screen_.lock();
  if (!NetworkM || !screen) {
    logError("uiStarBoxController: no screen to own the box claim's answer; claims are not read");
    return;
  }
  NetworkM->registerMsg(
      MsgID::msgid_P_OPEN_CHAPTER_STAR_BOX_ACK,
      [self](int32_t, uint32_t, int32_t, MsgData& reply) {
        if (auto me = self.lock()) me->onClaimed(reply);
      },
      screen.get());
}

std::string uiStarBoxController::starText(int64_t score, int64_t total) {
  const char* slash = config().isEnglish() ? " / " : "/";
  return std::to_string(score) + slash + std::to_string(total);
}

void uiStarBoxController::gotoChapter(int chapter, std::string_view kind) {
  // The old box goes before any early return, so an unknown chapter leaves box_ empty instead of
  // showing the previous chapter's box. openBox and onStars do nothing while box_ is empty.
  if (box_) {
    box_->clearEffect();
    box_->removeFromParent();
    box_.reset();
  }
  kind_ = kind == kHero ? std::string(kHero) : std::string(kNormal);
  chapter_ = chapter;
  // Both modes count the same chapter numbers, so the shift by ELITE_BASE_ID keeps their boxes
  // apart in the claimed list, the reward table and the request.
  boxId_ = kind_ == kHero ? chapter + ELITE_BASE_ID : chapter;
  state_ = kNotYet;
  auto container = container_.lock();
  if (!InsM || !container) return;
  if (!props::instancechapterprop().getProp(chapter)) {
    logError("uiStarBoxController: chapter %d has no row; no star box shows", chapter);
    return;
  }
  const ChapterStarRecord& rec = InsM->getChapterByChapterID(chapter, kind_);
  std::weak_ptr<uiStarBoxController> self = weak_from_this();
  box_ = uiStarBox::create([self] {
    if (auto me = self.lock()) me->openBox();
  });
  // Whether the box is drawn hidden follows the claimed list; state_ further down follows the
  // record's fullmark and boxIsGot.
  box_->showBox(InsM->chapterBoxGetLst().count(boxId_) ? uiStarBox::kHidden : uiStarBox::kShown);
  const engine::Size b = box_->boxSize();
  box_->setPosition(b.width / 2, b.height / 2);
  box_->setString(starText(rec.score, rec.totalScore));
  container->addChild(box_);
  // Without full marks state_ keeps the kNotYet set above, even if boxIsGot is set.
  if (rec.fullmark) state_ = rec.boxIsGot ? kClaimed : kClaimable;
  if (state_ == kClaimable) box_->showEffect();
}

// Reads kind_, so a neighbour is judged in the mode now shown. Full marks alone are not enough:
// the record's flag or an entry in the claimed list is each sufficient to rule the box out.
bool uiStarBoxController::claimable(int chapter) const {
  if (!InsM || !props::instancechapterprop().getProp(chapter)) return false;
  const ChapterStarRecord& rec = InsM->getChapterByChapterID(chapter, kind_);
  return rec.fullmark && !rec.boxIsGot && !InsM->chapterBoxGetLst().count(rec.boxId());
}

bool uiStarBoxController::checkIfPreChapterBox() const { return chapter_ > 1 && claimable(chapter_ - 1); }

bool uiStarBoxController::checkIfNxtChapterBox() const { return claimable(chapter_ + 1); }

void uiStarBoxController::openBox() {
  if (!box_ || state_ == kClaimed) return;
  // One dialog at a time: a second touch does nothing until the first dialog has closed or is
  // gone.
  if (auto open = dialog_.lock(); open && !open->closed()) return;
  const props::InsChapterStarBoxRow* row = props::inschapterstarboxprop().getProp(boxId_);
  if (!row) {
    logError("uiStarBoxController: box %d has no reward row; nothing opens", boxId_);
    return;
  }
  auto screen = screen_.lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!layer) return;
  auto dialog = StarBoxOpenDialog::create(row->encIf(), screen_);
  layer->addChild(dialog, kDialogZ);
  dialog_ = dialog;
  const int state = state_ == kClaimable ? StarBoxOpenDialog::kClaimable : StarBoxOpenDialog::kNotYet;
  std::weak_ptr<uiStarBoxController> self = weak_from_this();
  StarBoxOpenDialog::Action onSure;
  // The confirm action is fixed when the dialog opens. Stars that arrive while a not-yet dialog is
  // up change state_, but the dialog has to be opened again to offer the claim.
  if (state == StarBoxOpenDialog::kClaimable)
    onSure = [self] {
      if (auto me = self.lock()) {
        if (me->box_) me->box_->clearEffect();
        me->sendMes();
      }
    };
  dialog->doInit(std::move(onSure), nullptr, state);
}

void uiStarBoxController::sendMes() {
  // Checked again here because state_ can change while the dialog is open. Sending leaves it at
  // kClaimable; the change to kClaimed waits for onClaimed.
  if (state_ != kClaimable) {
    logInfo("uiStarBoxController: box %d cannot be claimed now; no claim is sent", boxId_);
    return;
  }
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_OPEN_CHAPTER_STAR_BOX_REQ, MsgData{{"ChapterID", boxId_}});
}

void uiStarBoxController::onStars(const nlohmann::json* payload) {
  if (!payload || !payload->is_object() || !box_) return;
  const auto chapter = wholeAt(*payload, "chapterID");
  if (!chapter || *chapter != chapter_) return;
  // Both modes share chapter numbers: the other mode's stars are not ours.
  if (auto it = payload->find("ctype"); it != payload->end() && (!it->is_string() || *it != kind_)) return;
  const auto score = wholeAt(*payload, "score");
  const auto total = wholeAt(*payload, "totalScore");
  // A payload with one of the two numbers missing is dropped whole, flags included.
  if (!score || !total) return;
  box_->setString(starText(*score, *total));
  auto flag = [&](const char* key) {
    auto it = payload->find(key);
    return it != payload->end() && it->is_boolean() && it->get<bool>();
  };
  // A claimed box does not go back to claimable here, so a late star event cannot light it up
  // again.
  if (flag("fullmark") && !flag("boxIsGot") && state_ != kClaimed) {
    box_->showEffect();
    state_ = kClaimable;
  }
}

void uiStarBoxController::onClaimed(const nlohmann::json& reply) {
  if (!InsM) return;
  auto list = reply.find("ChapterLst");
  // The list is stored before the check at the end, which reads it back through chapterBoxGetLst.
  if (list != reply.end()) InsM->setChapterBoxGetLst(*list);
  else logError("uiStarBoxController: a box claim answer without ChapterLst leaves the claimed boxes as they were");
  const nlohmann::json* records = nullptr;
  if (auto enc = reply.find("EncIf"); enc != reply.end() && enc->is_object())
    if (auto info = enc->find("EncInfo"); info != enc->end()) records = &*info;
  if (records && records->is_array() && records->size() <= kMaxRewardRecords) {
    if (Player)
      for (const auto& rec : *records) Player->setEncourage(rec);
  } else if (records) {
    logError("uiStarBoxController: a box claim's rewards that are no short list are left out");
  }
  // The answer is matched through the list, not the request: if the player has moved to another
  // chapter meanwhile, the shown box changes only when its own id is listed.
  if (box_ && InsM->chapterBoxGetLst().count(boxId_)) {
    box_->clearEffect();
    box_->showBox(uiStarBox::kHidden);
    state_ = kClaimed;
  }
}

void uiStarBoxController::onExit() {
  if (box_) box_->clearEffect();
  if (listening_ && ObjNotificationM) ObjNotificationM->removeEventListener(INSTANCE_CHAP_FULLMARK, listenerKey_);
  listening_ = false;
  if (auto screen = screen_.lock(); screen && NetworkM)
    NetworkM->unregisterMsg(MsgID::msgid_P_OPEN_CHAPTER_STAR_BOX_ACK, screen.get());
}

}  // namespace orv::app
