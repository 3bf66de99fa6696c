#include "app/uitab/mine/mineInfo/mineDwarves.h"

#include "app/common/MyArm.h"

namespace orv::app::mineUi {

mineDwarves::mineDwarves(int mineType) : mineType_(mineType) {}
std::shared_ptr<mineDwarves> mineDwarves::create(int mineType, engine::Size) {
  return engine::make<mineDwarves>(mineType);
}
void mineDwarves::stop() {}
void mineDwarves::build(engine::Size) {}
void mineDwarves::run() {}

Random& mineDwarfRandom() {
  static Random r;
  return r;
}

}  // namespace orv::app::mineUi
