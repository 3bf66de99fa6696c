#pragma once
// The peerless arena's protocol object: its requests and the four
// notifications of the arena (battle-over, being challenged start and end,
// the score count).
#include "app/models/wushuang/SeriesNetwork.h"

namespace orv::app {

class PeerlessArenaModel;

class wushuangNetwork : public SeriesNetwork {
 public:
  explicit wushuangNetwork(PeerlessArenaModel& model);

  // Asks for the record; on a good reply it becomes the model's, then cb().
  void openWushuang(SeriesDone cb);
  // A fresh opponent list and its refresh wait, then cb().
  void refreshChlgers(SeriesDone cb);

 protected:
  SeriesMsgIds ids() const override;
  bool arrangeRankList(nlohmann::json& reply) const override;
  bool arrangeChlgLog(nlohmann::json& reply, nlohmann::json& passed) const override;
  void applyBuy(const nlohmann::json& reply) override;
  void applyScore(const nlohmann::json& notice) override;

 private:
  PeerlessArenaModel& peerless_;
};

}  // namespace orv::app
