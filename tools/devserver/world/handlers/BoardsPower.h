#pragma once
// The power boards of every player of the world (the strength of his ten
// strongest heroes, of all of them, his strongest hero): each kept as the
// text of its whole reply, made again only after a summary of the directory
// changed, by whichever thread asks first, and written out as it is to
// every asker. The rows are the directory's, best first, among equals the
// lower id; a reply keeps within the client's frame cap.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace orv::devserver::world {

class World;

enum class PowerBoard { TopTen, All, BestHero };

class PowerBoards {
 public:
  explicit PowerBoards(World& world) : world_(world) {}
  // The reply of the board as the directory stands now (any thread).
  std::shared_ptr<const std::string> reply(PowerBoard board);

 private:
  struct Made {
    bool made = false;
    uint64_t version = 0;
    std::shared_ptr<const std::string> text;
  };
  std::string make(PowerBoard board) const;

  World& world_;
  std::mutex mutex_;
  Made made_[3];
};

inline constexpr const char* kPowerBoardsName = "boards.power";

}  // namespace orv::devserver::world
