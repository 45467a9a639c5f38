#include "engineering/system_report.h"

#include <QFileInfo>
#include <QLocale>

#include "platform/files/file_io.h"
#include "platform/system/program_version.h"

namespace engineering {

using platform::Drive;
using platform::DriveType;

namespace {

constexpr int kFirstDriveCount = 16;
constexpr int kFirstDriveName = 27;

QString FormatThousands(quint64 number, const QString& separator = ".") {
  QString digits = QString::number(number);
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, separator);
  return digits;
}

QString Kilobytes(quint64 bytes) {
  return (bytes < 1024 ? "" : FormatThousands(bytes / 1024, QLocale().groupSeparator())) + 'K';
}

QString VersionText(const SuiteProgram& program) {
  if (!program.version.endsWith(".0.0.0")) return program.version;
  return "Version " + program.version.section('.', 0, 0) + ".0.0.0 " + program.modified.toString("yyyyMMdd");
}

class Report {
 public:
  Report(const framework::Skin& skin, Columns columns) : labels_(skin.File().Read()), columns_(columns) {}

  void AddMachine(const platform::MachineInfo& machine) {
    Add(1, machine.system_name.isEmpty() ? "Unknown" : machine.system_name);
    Add(2, machine.kernel_release.section('.', 0, 1));
    Add(3, machine.kernel_release);
    Add(4, machine.login_name);
    Add(5, machine.system_dir);
    Add(6, machine.library_dir);
    Add(7, machine.temp_dir);
    Add(8, machine.machine_name);
    Add(9, QString::number(machine.processor_count));
    Add(10, '#' + QString::number(machine.processor_mask));
    Add(11, machine.processor_name.isEmpty() ? "(unknown)" : machine.processor_name);
    int key = 12;
    for (const quint64 bytes :
         {machine.total_physical, machine.available_physical, machine.total_virtual, machine.available_virtual}) {
      lines_ += columns_.Line(Label(key++), Kilobytes(bytes), false);
    }
  }

  void AddPrograms(const std::vector<SuiteProgram>& programs) {
    lines_ += "";
    for (const SuiteProgram& program : programs) lines_ += columns_.Line(program.name, VersionText(program));
  }

  void AddDrives(const std::vector<Drive>& drives) {
    lines_ += "";
    for (int type = 0; type <= static_cast<int>(DriveType::Remote); ++type) {
      Add(kFirstDriveCount + type,
          QString::number(std::ranges::count(drives, static_cast<DriveType>(type), &Drive::type)));
    }
    for (const Drive& drive : drives) AddDrive(drive);
  }

  const QStringList& Lines() const { return lines_; }

 private:
  QString Label(int key) const { return labels_->ReadIniValue("INFO", platform::NumberedKey(key)).value_or(QString()); }
  void Add(int key, const QString& value) { lines_ += columns_.Line(Label(key), value); }

  void AddDrive(const Drive& drive) {
    lines_ += "";
    lines_ += PadColumn(Label(21) + ' ' + platform::PathText(drive.root), columns_.width);
    lines_ += PadColumn(Label(22), columns_.width) + ' ' + Label(kFirstDriveName + static_cast<int>(drive.type));
    const QString total = FormatThousands(drive.space.total);
    Add(23, total + " Bytes");
    Add(24, PadColumn(FormatThousands(drive.space.free), total.size(), false) + " Bytes");
    const bool no_medium = drive.space.total == 0 && drive.space.free == 0;
    Add(25, no_medium ? Label(32) : drive.label.isEmpty() ? "NoName" : drive.label);
    Add(26, QString::asprintf("%08X", no_medium ? 0 : drive.serial).insert(4, '-'));
  }

  platform::IniFile::Snapshot labels_;
  Columns columns_;
  QStringList lines_;
};

}  // namespace

std::vector<SuiteProgram> ListSuitePrograms(const platform::Path& folder) {
  std::vector<SuiteProgram> programs;
  for (const auto& file : platform::ListFiles(folder).ValueOr({})) {
    // A link is only a second name of a program.
    const QFileInfo info(file.path);
    if (info.isSymLink() || file.name.section('-', 0, 0) != "daverize") continue;
    programs.push_back(
        {file.name.section('-', -1) + ".exe", platform::GetFileVersion(file.path), info.lastModified().date()});
  }
  std::ranges::sort(programs, {}, &SuiteProgram::name);
  return programs;
}

QStringList SystemReport(const SystemFacts& facts, const framework::Skin& skin, Columns columns) {
  Report report(skin, columns);
  report.AddMachine(facts.machine);
  report.AddPrograms(facts.programs);
  report.AddDrives(facts.drives);
  return report.Lines();
}

}  // namespace engineering
