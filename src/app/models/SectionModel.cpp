/*
 * Runs each life event in one order: count it, update the kept section where the event touches it,
 * then call the subclass hook, which therefore sees the new state in section().
 */
#include "app/models/SectionModel.h"

namespace orv::app {

void SectionModel::init(const nlohmann::json& section) {
  ++counts_.init;
  if (raw_ == RawSection::Kept) section_ = section;
  onInit(&section);
}

void SectionModel::init() {
  ++counts_.init;
  onInit(nullptr);
}

void SectionModel::clear() {
  ++counts_.clear;
  section_.reset();
  onClear();
}

void SectionModel::passToday() {
  ++counts_.passToday;
  onPassToday();
}

void SectionModel::reEnterGsinit(const nlohmann::json* section) {
  ++counts_.reEnterGsinit;
  if (section && raw_ == RawSection::Kept) section_ = *section;
  onReEnter(section);
}

}  // namespace orv::app
