// The agenda alarm: starts a notice window for every entry in the minute that it begins.

#include <QCoreApplication>

#include "alarm/minute_check.h"
#include "alarm/notice.h"
#include "framework/request_watch.h"
#include "platform/base/log.h"
#include "platform/system/wall_timer.h"
#include "tavlo/records/data_folders.h"

namespace alarms {
namespace {

using namespace std::chrono_literals;

class Alarm {
 public:
  explicit Alarm(framework::Suite& suite)
      : suite_(suite), check_(records::DataFolders(suite.ProgramDir()).AgendaFile()) {
    timer_.Start(0ms);
  }

 private:
  void Tick() {
    const QDateTime now = suite_.Clock()();
    timer_.Start(1min - std::chrono::milliseconds(now.time().msecsSinceStartOfDay()) % 1min);
    for (const QString& line : check_.DueLines(now)) {
      platform::WarnOnFailure(suite_.Opener().Open("popup.exe", NoticeCommandLine(line)));
    }
  }

  framework::Suite& suite_;
  MinuteCheck check_;
  platform::WallTimer timer_{[this] { Tick(); }};
};

}  // namespace
}  // namespace alarms

int main(int argc, char** argv) {
  using framework::RequestWatch;
  const QCoreApplication application(argc, argv);
  framework::Suite suite("Alert");
  if (!suite.ClaimSingleInstance()) return 0;
  const RequestWatch requests(suite, RequestWatch::Kinds::Exit, {.exit = [] { QCoreApplication::exit(); }});
  alarms::Alarm alarm(suite);
  return QCoreApplication::exec();
}
