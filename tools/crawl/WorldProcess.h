#pragma once
// The local game world for a crawl: the built development server started
// on a fresh state folder from a copy of the fixtures, with what it sends on
// the wall clock moved to fixed points (the mail at entry, one scripted chat
// line per channel at start, the city's timed pushes and the fixture peer's
// challenge when the crawl sends them, after the login) or left out (the
// chat's broadcasts), so that what arrives follows the taps and not the
// machine's pace; or a server already running, named by its ready file.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace orv::crawl {

// Copies the fixtures of `from` to `to` (emptied first) as a crawl's world
// reads them: the chat's broadcasts left out, the city's timed pushes and the
// fixture peer's challenge held back for the crawl to send, the free duels
// three times as fast and the mystery shop's merchant kept the day. False
// with the reason.
bool copyCrawlFixtures(const std::string& from, const std::string& to, std::string& error);

class WorldProcess {
 public:
  WorldProcess() = default;
  ~WorldProcess();
  WorldProcess(const WorldProcess&) = delete;
  WorldProcess& operator=(const WorldProcess&) = delete;

  // Starts `program` with the fixtures of `fixtures` under `folder`
  // (fixtures/, state/, ready, server.log), its own texts in `language`
  // (the client's) and `extra` options of the server's; false with the
  // reason.
  bool start(const std::string& program, const std::string& fixtures, const std::string& folder,
             const std::string& language, std::string& error, const std::vector<std::string>& extra = {});
  // Reads the ready file of a running server; false with the reason.
  bool attach(const std::string& readyFile, std::string& error);
  void stop();
  // Runs `<program> ctl --ready FILE args...` against this world; false with
  // what it printed when it fails.
  bool control(const std::vector<std::string>& args, std::string& output) const;
  // The city's timed pushes of an account, each at once (the world's copy of
  // the fixtures holds them back); the number sent.
  int sendCityPushes(const std::string& account, std::string& error) const;
  // The fixture peer's challenge of an account's series, at once (the
  // world's copy of the fixtures holds it back); false when the fixtures
  // have none or the world refuses it, with what it said.
  bool startSeriesPeer(const std::string& account, std::string& error) const;

  const std::string& userCenter() const { return userCenter_; }
  const std::string& caFile() const { return caFile_; }
  const std::string& readyFile() const { return readyFile_; }
  std::string log() const;

 private:
  bool readReady(std::string& error);

  pid_t pid_ = 0;
  std::string program_, fixtures_;
  std::string readyFile_, logFile_;
  std::map<std::string, std::string> ready_;
  std::string userCenter_, caFile_;
};

}  // namespace orv::crawl
