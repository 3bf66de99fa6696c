#include "app/uitab/freePK/uiFreePKRecord.h"

#include "app/uitab/common/recordPanel/freePKRecord.h"
#include "app/uitab/freePK/uiFreePK.h"

namespace orv::app {

uiFreePKRecord::uiFreePKRecord(std::weak_ptr<UIControl> uiC) : freePKBoard(std::move(uiC)) {}
std::shared_ptr<uiFreePKRecord> uiFreePKRecord::create(const std::shared_ptr<UIControl>& uiC) {
  return engine::make<uiFreePKRecord>(uiC);
}
std::shared_ptr<uiFreePKRecord> uiFreePKRecord::show(uiFreePK& owner) { return create(owner.uiCPtr()); }
void uiFreePKRecord::sendMsg() {}
void uiFreePKRecord::onReply(const nlohmann::json&) {}
std::size_t uiFreePKRecord::rowsShown() const { return 0; }
void uiFreePKRecord::build() {}

}  // namespace orv::app
