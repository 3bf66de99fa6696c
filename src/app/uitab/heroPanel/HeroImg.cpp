/*
 * Gives a hero card its fixed size and corner anchor.
 */
#include "app/uitab/heroPanel/HeroImg.h"

namespace orv::app {

HeroImg::HeroImg() {
  setAnchorPoint({0, 0});
  setContentSize({kWidth, kHeight});
}

}  // namespace orv::app
