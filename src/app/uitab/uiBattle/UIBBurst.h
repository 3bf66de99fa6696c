#pragma once
// The drop boxes of a campaign battle in their least form: none are handed
// out yet, so the result counts 0 boxes. The drop boxes proper replace it.
namespace orv::app {

class UIBBurst {
 public:
  int getHaveBurstNum() const { return 0; }
};

}  // namespace orv::app
