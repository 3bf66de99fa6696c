#pragma once
// The sky arena's protocol object: its requests (no opponent refresh) and
// its four notifications.
#include "app/models/wushuang/SeriesNetwork.h"

namespace orv::app {

class SkyArenaModel;

class skyNetwork : public SeriesNetwork {
 public:
  explicit skyNetwork(SkyArenaModel& model);

  // Asks for the record: join flag, record, zone rank, players joined and
  // sky coins on a good reply, then cb().
  void openSky(SeriesDone cb);

 protected:
  SeriesMsgIds ids() const override;
  nlohmann::json buyBody() const override;
  bool arrangeRankList(nlohmann::json& reply) const override;
  bool arrangeChlgLog(nlohmann::json& reply, nlohmann::json& passed) const override;
  void applyBuy(const nlohmann::json& reply) override;
  void applyScore(const nlohmann::json& notice) override;

 private:
  SkyArenaModel& sky_;
};

}  // namespace orv::app
