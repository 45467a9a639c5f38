#include "platform/system/machine.h"

#include <sched.h>
#include <sys/utsname.h>

#include <QDir>
#include <QSysInfo>

#include "platform/base/user.h"
#include "platform/files/file_io.h"

namespace platform {
namespace {

// The kernel's files have lines "name : value".
QByteArray ValueNamed(const QByteArray& lines, const QByteArray& name) {
  for (const QByteArray& line : lines.split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed() == name) return line.mid(colon + 1).simplified();
  }
  return {};
}

}  // namespace

MachineInfo ReadMachineInfo() {
  MachineInfo info{.system_name = QSysInfo::prettyProductName(),
                   .system_dir = "/usr",
                   .library_dir = "/usr/lib",
                   .temp_dir = QDir::tempPath()};
  if (utsname names; uname(&names) == 0) {
    info.kernel_release = names.release;
    info.machine_name = names.nodename;
  }
  if (const auto user = ThisUser()) info.login_name = QString::fromStdString(user->login_name);
  if (cpu_set_t usable; sched_getaffinity(0, sizeof usable, &usable) == 0) {
    info.processor_count = CPU_COUNT(&usable);
    for (int processor = 0; processor < 64; ++processor)
      info.processor_mask |= quint64{CPU_ISSET(processor, &usable) != 0} << processor;
  }
  info.processor_name = ValueNamed(ReadFileStart("/proc/cpuinfo", 4096).ValueOr({}), "model name");

  const QByteArray memory = ReadFile("/proc/meminfo").ValueOr({});
  const auto bytes = [&](const char* name) { return ValueNamed(memory, name).split(' ').front().toULongLong() * 1024; };
  info.total_physical = bytes("MemTotal");
  info.available_physical = bytes("MemAvailable");
  info.total_virtual = info.total_physical + bytes("SwapTotal");
  info.available_virtual = info.available_physical + bytes("SwapFree");
  return info;
}

}  // namespace platform
