#pragma once
// The base of the game models that take a section of the enter-game record:
// it keeps the section it was given (unless the model reads it into records
// of its own) and counts its life (init, clear, the day change and the
// re-entry), so that the fan-out and the return to the login screen can be
// followed. Each model adds its records and operations on top of this.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace orv::app {

class SectionModel {
 public:
  struct Counts {
    int init = 0;
    int clear = 0;
    int passToday = 0;
    int reEnterGsinit = 0;
  };

  // Whether the model keeps the raw section beside what it reads from it. A
  // model that reads its record into records of its own keeps none: the
  // copy would be made and thrown away at every update of the record.
  enum class RawSection { Kept, NotKept };

  explicit SectionModel(std::string name, RawSection raw = RawSection::Kept) : name_(std::move(name)), raw_(raw) {}
  virtual ~SectionModel() = default;
  SectionModel(const SectionModel&) = delete;
  SectionModel& operator=(const SectionModel&) = delete;

  const std::string& name() const { return name_; }

  // Keeps the section (a copy, unless the model keeps none) in place of the last one.
  void init(const nlohmann::json& section);
  // An init without a section: what the model held stays.
  void init();
  // Forgets everything of the player (the counts stay).
  void clear();
  void passToday();
  // A re-read after a reconnect: the section when one came (else the model
  // keeps what it holds).
  void reEnterGsinit(const nlohmann::json* section);

  // The last section kept, or nothing since the start or the last clear
  // (always nothing for a model that keeps no raw section).
  const std::optional<nlohmann::json>& section() const { return section_; }
  const Counts& counts() const { return counts_; }

 protected:
  // What a model adds to each moment of its life (its own records and calls).
  virtual void onInit(const nlohmann::json* section) { (void)section; }
  virtual void onClear() {}
  virtual void onPassToday() {}
  virtual void onReEnter(const nlohmann::json* section) { (void)section; }

 private:
  std::string name_;
  RawSection raw_;
  std::optional<nlohmann::json> section_;
  Counts counts_;
};

}  // namespace orv::app
