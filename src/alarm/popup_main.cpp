#include "alarm/notice.h"
#include "alarm/notice_window.h"
#include "framework/application.h"

int main(int argc, char** argv) {
  const framework::Application application(argc, argv);
  const auto text = alarms::NoticeText(framework::Application::CommandLine());
  if (!text) return 0;
  framework::Suite suite("Popup", framework::WithWindow());
  if (!framework::GoesOnAfterTheCopy(suite)) return 1;
  return alarms::frmMain(suite, *text).Run();
}
