#pragma once
// The sound and reminder switches of the per-player settings file. A key the
// file lacks, or holds as anything but true or false, reads as off.
#include <string>

namespace orv::app::playerSettings {

bool read(const std::string& key);
// Stores the value in the current player's file; false (logged) when no
// file could be selected.
bool write(const std::string& key, bool on);
// Hands a reminder switch to the push-reminder service: the shop switch
// drives the four shop reminders, every other key its own.
void setMesOn(const std::string& key, bool on);

}  // namespace orv::app::playerSettings
