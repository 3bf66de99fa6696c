#include "app/MesPushM.h"

#include "native/LocalNtf.h"

namespace orv::app {

void MesPush::run() {
  stop();
  if (!source_) return;
  for (auto& r : source_()) {
    AddLocalNtf(r.title, r.content, r.afterSeconds, r.key, 0);
    keys_.push_back(r.key);
  }
}

void MesPush::stop() {
  for (auto& k : keys_) DelLocalNtf(k);
  keys_.clear();
}

}  // namespace orv::app
