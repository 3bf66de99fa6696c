#include "app/uitab/evil/EvilInsItem.h"

namespace orv::app::evilUi {

std::shared_ptr<EvilInsItem> EvilInsItem::create() { return engine::make<EvilInsItem>(); }

void EvilInsItem::init(const engine::ui::Widget&, const EvilStage& stage, bool hasWar, const std::string&,
                       const EvilInIf& invasion, std::weak_ptr<UIControl> uiC) {
  stage_ = stage;
  hasWar_ = hasWar;
  triPID_ = invasion.TriPID;
  uiC_ = std::move(uiC);
  status_ = statusOf(stage);
}

EvilInsItem::Status EvilInsItem::statusOf(const EvilStage& stage) {
  if (stage.SealPID != 0) return stage.SealF == 1 ? Status::Sealed : Status::Sealing;
  return Status::Free;
}

const char* EvilInsItem::sealPicOf(Status status) { return kSealPics[static_cast<int>(status) % 3]; }

bool EvilInsItem::enterShown() const { return false; }
bool EvilInsItem::waitShown() const { return false; }
bool EvilInsItem::takerShown() const { return false; }
bool EvilInsItem::ribbonShown() const { return false; }
std::string EvilInsItem::killText() const { return {}; }
bool EvilInsItem::starShown(int) const { return false; }
void EvilInsItem::pressEnter() {}
void EvilInsItem::pressTaker() {}

}  // namespace orv::app::evilUi
