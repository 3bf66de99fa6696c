#pragma once
// The series of the peerless and sky arenas: best of three fights that the
// server runs on the battle library the moment a series starts, each
// side built by the client's own builder from hero blocks. The fights are
// then served fight by fight through the live feed (809 with the series'
// id and a fight number, 811 batches of one second of battle time with the
// series' fight count), and the series ends on the server once its fights'
// battle time has passed (stretched by the fixture's pace), or at once when
// the player asks for its result. A series a peer starts against the
// player's defence is announced before and after (the two 4BC pushes).
//
// The series are kept in memory (the newest kSeriesKept), the standing each
// one changes in the player's notes (SeriesState).
// A standard header before asio: asio chooses its aligned allocator by
// what the standard library has declared, and every file must choose alike.
#include <cstddef>

#include <asio.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "world/BattleStream.h"
#include "world/Exchange.h"
#include "world/handlers/SeriesFixture.h"
#include "world/handlers/SeriesState.h"

namespace orv::devserver::world {

class World;

inline constexpr const char* kSeriesDeskName = "series";
inline constexpr std::size_t kSeriesKept = 64;
inline constexpr int64_t kFirstSeriesId = 1000;
// The client's pause between two fights of a series.
inline constexpr double kSeriesGapSecs = 3.0;

class SeriesDesk : public std::enable_shared_from_this<SeriesDesk> {
 public:
  explicit SeriesDesk(World& world);

  const SeriesFixture* fixture() const { return fixture_ ? &*fixture_ : nullptr; }
  // The player's standing in one arena; none without series.json.
  std::optional<SeriesView> view(SeriesKind kind, PlayerRecord& p) const;

  // 809 and 811: true when the request is a series' (answered or refused
  // here); false leaves it to the live.json watch.
  bool takesStart(Exchange& ex);
  bool takesBatch(Exchange& ex);
  // 4903 / 4907: the result of the player's last series of that kind.
  void resultAsked(Exchange& ex, SeriesKind kind);
  // A fixture player's series against the player's defence; its id, or
  // none with the reason.
  std::optional<int64_t> startPeer(int64_t player, SeriesKind kind, std::optional<int64_t> peerId, std::string& why);

  struct Series {
    int64_t bsid = 0;
    SeriesKind kind = SeriesKind::Peerless;
    int64_t player = 0;        // the world's player it belongs to
    bool peerStarted = false;  // the challenger is a fixture player
    int64_t opponent = 0;      // the fixture player
    std::string opponentName;
    std::vector<ServerBattle> fights;
    std::string outcome;  // ChlgRlt, the challenger's side
    bool challengerWon = false;
    bool over = false;
    nlohmann::json notice;  // the end notice once over
  };
  const Series* series(int64_t bsid) const;

 private:
  Series* running(int64_t player, SeriesKind kind);
  Series* lastOf(int64_t player, SeriesKind kind);
  // Fights the series; false with the reason when a side does not build.
  bool fight(Series& s, const std::vector<nlohmann::json>& side1, const std::vector<nlohmann::json>& side2,
             std::string& why);
  Series& keep(Series s);
  void scheduleEnd(int64_t bsid);
  // Applies the end to the player's record; the pushes to send after.
  std::vector<std::pair<std::string, nlohmann::json>> finish(Series& s, PlayerRecord& p);
  nlohmann::json fightAnswer(const Series& s, int64_t fight, int64_t asker) const;

  World& world_;
  std::optional<SeriesFixture> fixture_;
  std::map<int64_t, Series> series_;
  int64_t nextId_ = kFirstSeriesId;
};

// The player's three line-ups of one kind (FmtIf types first..first+2) as
// sides {PlayerID, Nickname, HeroIf}; a line-up not saved takes the heroes
// standing in the record's grid.
std::vector<nlohmann::json> seriesOwnSides(const PlayerRecord& p, int firstFmtType);

}  // namespace orv::devserver::world
