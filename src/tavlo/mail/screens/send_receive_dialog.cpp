#include "tavlo/mail/screens/send_receive_dialog.h"

#include <thread>

#include "framework/pause.h"

namespace tavlo {
namespace {

constexpr auto kSection = "EMAILSENDRECEIVE";

}  // namespace

frmEmailSendReceive::frmEmailSendReceive(framework::MainWindow& window)
    : MailDialog(window, "Email Send/Receive", kSection) {
  // The reason for a failure is often a long line.
  List().setUniformItemSizes(false);
  List().setWordWrap(true);
  List().setFocusPolicy(Qt::NoFocus);
}

Result<void> frmEmailSendReceive::Run(const mail::MailStore& store, const mail::Accounts& accounts) {
  const mail::SendAndReceive send_and_receive = TRY(mail::LoadSendAndReceive());
  const auto on_our_thread = [this](auto function) {
    return [this, function](const auto&... values) {
      QMetaObject::invokeMethod(
          this, [function, values...] { function(values...); }, Qt::QueuedConnection);
    };
  };
  std::stop_source stop;
  const mail::SendReceiveRun run{
      .store = store,
      .accounts = accounts,
      .texts = {SkinText("textL"), SkinText("textM"), SkinText("textN"), SkinText("textO"), SkinText("textP"),
                SkinText("textQ"), SkinText("textS")},
      .clock = TheSuite().Clock(),
      .status = on_our_thread([this](const QStringList& lines) { StatusUpdate(lines); }),
      .log = on_our_thread([this](const QString& text) { TheSuite().WriteDebugLog(text); }),
      .mail_waiting = on_our_thread([this] { TheSuite().PlaySkinSound(SkinText("sndEmailIncomming")); }),
      .sending = on_our_thread([this] { TheSuite().PlaySkinSound(SkinText("sndEmailoutgoing")); }),
      .stop = stop.get_token(),
  };
  std::thread worker(send_and_receive, std::cref(run));
  ShowModal();
  stop.request_stop();
  framework::RunInBackground([&] { worker.join(); });
  return {};
}

QString frmEmailSendReceive::SkinText(const QString& key) const { return TheSkin().Text(kSection, key); }

void frmEmailSendReceive::StatusUpdate(const QStringList& lines) {
  List().addItems(lines);
  List().setCurrentRow(List().count() - 1);
}

}  // namespace tavlo
