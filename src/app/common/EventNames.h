#pragma once
// Every name of the in-process bus at once, and the look-ups over all of them.
// The names live in a header per family (app/common/events); include the
// family a file posts or listens to, and this only where all are needed.
// The bus compares names without regard to letter case.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/common/events/ActivityEvents.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/EscortEvents.h"
#include "app/common/events/EvilEvents.h"
#include "app/common/events/FriendEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/common/events/LadderEvents.h"
#include "app/common/events/LineUpEvents.h"
#include "app/common/events/LoginEvents.h"
#include "app/common/events/MailEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/common/events/MoneyTreeEvents.h"
#include "app/common/events/PeerlessEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/events/SkyArenaEvents.h"
#include "app/common/events/TalentEvents.h"
#include "app/common/events/TaskEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/common/events/UnionEvents.h"
#include "app/common/events/WorldBossEvents.h"

namespace orv::app {

// The bus key of an event name: the name in upper case (ASCII letters).
std::string eventKey(std::string_view name);

// The value of an event-name constant given by its constant name (data that
// names an event); nothing, and a log line, for a name that is not one.
std::optional<std::string_view> eventNameOf(std::string_view constantName);

// Every event-name constant with its value.
const std::vector<std::pair<std::string_view, std::string_view>>& allEventNames();

}  // namespace orv::app
