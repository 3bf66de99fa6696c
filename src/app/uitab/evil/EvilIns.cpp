#include "app/uitab/evil/EvilIns.h"

#include "app/uitab/evil/AppointEditBox.h"
#include "app/uitab/evil/EvilInsItem.h"

namespace orv::app::evilUi {

std::shared_ptr<EvilIns> EvilIns::create(std::weak_ptr<UIControl> uiC, EvilInsArgs args,
                                         std::function<void()> onClose) {
  auto me = engine::make<EvilIns>();
  me->uiC_ = std::move(uiC);
  me->args_ = args;
  me->onClose_ = std::move(onClose);
  return me;
}

EvilIns::~EvilIns() = default;
void EvilIns::updateTime() {}
void EvilIns::refreshStages() {}
void EvilIns::doExit() { closed_ = true; }
void EvilIns::pressPoint() {}
void EvilIns::pressUnion() {}
void EvilIns::pressFriend() {}
void EvilIns::confirmAppoint() {}
void EvilIns::onAppointAck(const nlohmann::json&) {}
void EvilIns::onSeekHelpAck(const nlohmann::json&) {}
std::string EvilIns::timeText() const { return {}; }
std::string EvilIns::introText() const { return {}; }
std::string EvilIns::coldText(Help) const { return {}; }

}  // namespace orv::app::evilUi
