// Facts about this computer. What cannot be found out is empty or 0.
#pragma once

#include <QString>

namespace platform {

struct MachineInfo {
  QString system_name;
  QString kernel_release;  // "6.1.0-18-amd64"
  QString login_name;
  QString machine_name;
  QString system_dir;
  QString library_dir;
  QString temp_dir;
  int processor_count = 0;     // those that programs may use
  quint64 processor_mask = 0;  // the first 64 of them
  QString processor_name;
  // In bytes. Virtual memory is physical memory and swap together.
  quint64 total_physical = 0;
  quint64 available_physical = 0;
  quint64 total_virtual = 0;
  quint64 available_virtual = 0;
};

MachineInfo ReadMachineInfo();

}  // namespace platform
