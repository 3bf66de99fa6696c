#pragma once
// The activity type table: for each type the server puts in an activity row,
// the data class of its data object, the content panel class the activity
// screen shows for it, and the tab of the activity list it sits in.
//
// Classes are found by name: the kinds register their data classes here and
// the screens their panel classes (the panel side holds the UI's factories
// without knowing their type). A type whose data class is not registered, or
// a type the table does not name, gets the plain base object; one whose panel
// class is not registered gets the common text panel.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/models/activity/ActivityObjBase.h"

namespace orv::app {

enum class ActivityTab { Normal, Recharge, Reward, Discount };

struct ActivityClassRow {
  int type = 0;
  std::string_view name;        // the server-shared ACT_ name
  std::string_view dataClass;   // e.g. "ActivityObjPlayerLvl"
  std::string_view panelClass;  // e.g. "ContentPlayerLvl"
  ActivityTab tab = ActivityTab::Normal;
  bool neverListed = false;  // shown by an entry of its own elsewhere
};

class ActivityClassProp {
 public:
  static constexpr std::string_view kBaseDataClass = "ActivityObjBase";
  static constexpr std::string_view kCommonPanelClass = "ContentCommon";

  using DataFactory = std::function<std::unique_ptr<ActivityObjBase>(std::vector<ActivityDataRow>)>;

  // The table's row of the type; nothing for a type it does not name.
  static const ActivityClassRow* row(int64_t type);
  static const std::vector<ActivityClassRow>& rows();
  // The class names of a type, with the fallbacks for a type not named.
  static std::string_view dataClassName(int64_t type);
  static std::string_view panelClassName(int64_t type);

  // Registers the factory of a data class the table names; false (logged)
  // for a name it does not.
  bool registerDataClass(std::string_view className, DataFactory make);
  // Registers a panel class under its name (ContentCommon included): `make`
  // is the screens' own factory, handed back by getActivityCClass.
  bool registerPanelClass(std::string_view className, std::any make);
  void unregisterPanelClass(std::string_view className);
  bool hasPanelClass(std::string_view className) const { return panels_.count(className) != 0; }

  // The name of the data class that serves the type: its own when
  // registered, else the base.
  std::string_view getActivityMClass(int64_t type) const;
  // A new data object of the type's class built with the rows.
  std::unique_ptr<ActivityObjBase> makeDataObj(int64_t type, std::vector<ActivityDataRow> rows) const;
  // The name of the panel class that serves the type: its own when
  // registered, else the common text panel.
  std::string_view getActivityCClass(int64_t type) const;
  // The factory registered for that panel, or null when neither it nor the
  // common text panel is registered (or it is of another type than F).
  template <typename F>
  const F* panelFactory(int64_t type) const {
    auto it = panels_.find(std::string(getActivityCClass(type)));
    return it == panels_.end() ? nullptr : std::any_cast<F>(&it->second);
  }

 private:
  std::map<std::string, DataFactory, std::less<>> data_;
  std::map<std::string, std::any, std::less<>> panels_;
};

}  // namespace orv::app
