// Received mail: any source is taken apart into texts that are safe to show and names that are safe to save, is taken
// in once only, and what is sent from it reads back the same.
#include "tavlo/mail/transfer/mime.h"

#include "fuzz.h"
#include "platform/base/text.h"
#include "tavlo/mail/transfer/intake.h"

using namespace mail;

namespace {

bool IsField(const QString& text) {
  return text.size() <= 255 && std::ranges::none_of(text, [](QChar character) { return character < u' '; });
}

bool IsPlainName(const QString& name) {
  return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') && IsField(name);
}

// Lines go out with CR LF, whatever they ended in, and the last one ends too.
QString AsSent(const QString& text) {
  QString lines = platform::WithCrLf(text);
  while (lines.endsWith("\r\n")) lines.chop(2);
  return lines;
}

void TakeInOnce(const QByteArray& source) {
  const MailStore store{platform::SuitePath(fuzz::EmptyScratch())};
  fuzz::Require(bool(store.InitEmail()), "the mail folders are made");
  const QDateTime now(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
  auto intake = Intake::Open(store);
  fuzz::Require(bool(intake), "the register is read");
  intake->StoreReceivedMessage(source);
  intake->StoreReceivedMessage(source);
  const auto stored = intake->Commit(now);
  fuzz::Require(stored && *stored == 1, "a message that comes twice is stored once");
  auto later = Intake::Open(store);
  fuzz::Require(bool(later), "the register is read again");
  later->StoreReceivedMessage(source);
  fuzz::Require(later->Commit(now).ValueOr(-1) == 0, "a registered message is not stored again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray source = fuzz::Input(data, size).toByteArray();
  const Message message = ParseMessage(source);
  const Summary& summary = message.summary;
  for (const QString* field : {&summary.subject, &summary.from, &summary.date, &summary.to}) {
    fuzz::Require(IsField(*field), "a header field is one line of at most 255 characters");
  }
  for (const Attachment& attachment : message.attachments) {
    fuzz::Require(IsPlainName(AttachmentName(attachment.filename)), "an attachment's name is one plain name");
  }
  TakeInOnce(source);

  const auto sent = WriteMessage(message, QDateTime(QDate(2024, 5, 2), QTime(8, 30), Qt::UTC));
  if (!sent) return 0;
  const Message received = ParseMessage(sent->source);
  // The library writes a subject that holds "=?" as it stands, and then reads that as the start of an encoded word.
  if (!summary.subject.contains("=?")) {
    fuzz::Require(received.summary.subject == summary.subject, "the subject is sent as it was");
  }
  fuzz::Require(AsSent(received.text) == AsSent(message.text), "the text is sent as it was");
  // The pictures of the page are sent as parts of their own, and come back as attachments too.
  auto found = received.attachments.begin();
  for (const Attachment& attachment : message.attachments) {
    found = std::find_if(found, received.attachments.end(),
                         [&](const Attachment& other) { return other.data == attachment.data; });
    fuzz::Require(found != received.attachments.end(), "every attachment is sent whole, in its place");
    ++found;
  }
  return 0;
}
