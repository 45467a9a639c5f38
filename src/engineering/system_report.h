// The report on the computer, worded by the skin's [INFO] section.
#pragma once

#include <QDate>

#include "engineering/columns.h"
#include "framework/skin.h"
#include "platform/system/drives.h"
#include "platform/system/machine.h"

namespace engineering {

struct SuiteProgram {
  QString name;  // "tavlo.exe"
  QString version;
  QDate modified;
};

// In order of name.
std::vector<SuiteProgram> ListSuitePrograms(const platform::Path& folder);

struct SystemFacts {
  platform::MachineInfo machine;
  std::vector<SuiteProgram> programs;
  std::vector<platform::Drive> drives;
};

QStringList SystemReport(const SystemFacts& facts, const framework::Skin& skin, Columns columns);

}  // namespace engineering
