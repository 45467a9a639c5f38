#include "tavlo/mail/screens/editor_toolbar.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMenu>
#include <QMimeDatabase>
#include <QPainter>

#include "framework/layout.h"
#include "framework/messages.h"
#include "framework/picture.h"
#include "platform/files/file_io.h"

namespace tavlo {

using namespace framework;

namespace {

enum { kBlockFormat = 0, kColour = 4, kRule = 12, kLink = 13, kPicture = 14, kAttach = 16 };

struct Action {
  const char* hint;
  const char* command = nullptr;  // the one whose state the button shows
};
constexpr Action kActions[] = {
    {"Paragraph style"},
    {"Bold", "bold"},
    {"Italic", "italic"},
    {"Underline", "underline"},
    {"Text colour"},
    {"Numbered list", "insertOrderedList"},
    {"Bulleted list", "insertUnorderedList"},
    {"Decrease indent", "outdent"},
    {"Increase indent", "indent"},
    {"Align left", "justifyLeft"},
    {"Centre", "justifyCenter"},
    {"Align right", "justifyRight"},
    {"Horizontal rule"},
    {"Link", "createLink"},
    {"Picture"},
    {""},
    {"Attach a file"},
};

constexpr std::pair<const char*, const char*> kBlockFormats[] = {
    {"Normal", "p"},     {"Formatted", "pre"}, {"Address", "address"}, {"Quotation", "blockquote"}, {"Heading 1", "h1"},
    {"Heading 2", "h2"}, {"Heading 3", "h3"},  {"Heading 4", "h4"},    {"Heading 5", "h5"},         {"Heading 6", "h6"},
};

}  // namespace

class EditorToolbar::Button : public QAbstractButton {
 public:
  Button(QWidget* form, QPixmap picture, const Look& look)
      : QAbstractButton(form), picture_(std::move(picture)), off_(look.back), on_(*look.fore) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
  }

  void SetLatched(bool latched) {
    if (std::exchange(latched_, latched) != latched) update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Blend(latched_ ? on_ : off_, Qt::white, underMouse() && isEnabled() ? 0.1 : 0));
    painter.drawRoundedRect(rect(), 4, 4);
    painter.setOpacity(isEnabled() ? 1 : 0.4);
    painter.drawPixmap(rect().center() - QRect({}, ShownSize(picture_)).center(), picture_);
  }

 private:
  QPixmap picture_;
  QColor off_;
  QColor on_;
  bool latched_ = false;
};

Result<void> PlaceComboBox(QComboBox& box, const LayoutEntry& entry) {
  return Layout::PlaceControl(box, entry, kPicturePlacement, field::look::kBackOnly);
}

EditorToolbar::EditorToolbar(QWidget& form, const Suite& suite, std::function<void()> add_attachment)
    : form_(form),
      suite_(suite),
      add_attachment_(std::move(add_attachment)),
      FontCombo_(new QComboBox(&form)),
      FontSizeCombo_(new QComboBox(&form)) {
  FontCombo_->addItems(QFontDatabase::families());
  int arial = FontCombo_->findText("Arial", Qt::MatchFixedString);
  // The message starts in it all the same, for the recipient's sake.
  if (arial < 0) FontCombo_->insertItem(arial = 0, "Arial");
  FontCombo_->setCurrentIndex(arial);
  FontSizeCombo_->addItems({"1", "2", "3", "4", "5", "6", "7"});
  FontSizeCombo_->setCurrentText("3");
  for (const auto& [box, command] : {std::pair{FontCombo_, "fontName"}, std::pair{FontSizeCombo_, "fontSize"}}) {
    box->hide();
    box->setFocusPolicy(Qt::ClickFocus);
    QObject::connect(box, &QComboBox::textActivated, box,
                     [this, command = command](const QString& choice) { Execute(command, choice); });
  }
}

Result<void> EditorToolbar::Place(const LayoutEntry& entry) {
  const QString name = entry.Name();
  if (name == "emailfontname") return PlaceComboBox(*FontCombo_, entry);
  if (name == "emailfontsize") return PlaceComboBox(*FontSizeCombo_, entry);
  const QString prefix = "emailbut";
  const int number = name.startsWith(prefix) ? LeadingWholeNumber(name.sliced(prefix.size())) : -1;
  if (number < 0 || number >= std::ssize(kActions) || buttons_.contains(number)) return Error{"no such field here"};
  return PlaceButton(entry, number);
}

Result<void> EditorToolbar::PlaceButton(const LayoutEntry& entry, int number) {
  // The picture's name stands before the place, where other entries have nothing.
  LayoutEntry shifted = entry;
  shifted.fields = Fields(entry.fields.Rest(field::editor_button::kFromKind));
  const QRect place = TRY(shifted.Place(kPicturePlacement));
  const Look look = TRY(shifted.ReadLook(field::look::kColours));
  QPixmap picture = TRY(LoadScreenPicture(suite_.ThemeFile(entry.fields.Text(field::editor_button::kPicture))));
  Button* button = buttons_[number] = new Button(&form_, std::move(picture), look);
  button->setGeometry(place);
  button->setAccessibleName(entry.Name());
  button->setEnabled(!kActions[number].command);
  button->setToolTip(kActions[number].hint);
  QObject::connect(button, &Button::clicked, button, [this, number] { RunEditorButton(number); });
  return {};
}

QStringList EditorToolbar::WatchedCommands() {
  QStringList commands = {"formatBlock"};
  for (const Action& action : kActions) {
    if (action.command) commands += action.command;
  }
  return commands;
}

void EditorToolbar::SetEditorDefaults(platform::HtmlEditor& editor) {
  editor_ = &editor;
  Execute("backColor", "#000000");
  Execute("foreColor", "#FFFFFF");
  Execute("fontName", "Arial");
  Execute("fontSize", "3");
}

void EditorToolbar::UpdateEditorButtons(const platform::EditorState& state) {
  state_ = state;
  for (const auto& [number, button] : buttons_) {
    const char* command = kActions[number].command;
    if (!command) continue;
    button->setEnabled(state.enabled.contains(command));
    button->SetLatched(button->isEnabled() && state.latched.contains(command));
  }
}

void EditorToolbar::RunEditorButton(int number) {
  switch (number) {
    case kBlockFormat: ChooseBlockFormat(); break;
    case kColour: ChooseColour(); break;
    case kRule: Execute("insertHorizontalRule"); break;
    case kLink: InsertLink(); break;
    case kPicture: InsertPicture(); break;
    case kAttach: add_attachment_(); break;
    default:
      if (kActions[number].command) Execute(kActions[number].command);
  }
  if (editor_) editor_->setFocus();
}

void EditorToolbar::Execute(const QString& command, const QString& value) {
  if (!editor_) return;
  editor_->setFocus();
  editor_->Execute(command, value);
}

void EditorToolbar::ChooseBlockFormat() {
  QMenu formaat(&form_);
  const bool enabled = state_.enabled.contains("formatBlock");
  const QString current = state_.block_format.isEmpty() || state_.block_format == "div" ? "p" : state_.block_format;
  for (const auto& [caption, tag] : kBlockFormats) {
    QAction* item = formaat.addAction(caption);
    item->setData(tag);
    item->setCheckable(true);
    item->setChecked(enabled && current == tag);
    item->setEnabled(enabled);
  }
  if (const QAction* chosen = formaat.exec(QCursor::pos())) Execute("formatBlock", chosen->data().toString());
}

void EditorToolbar::ChooseColour() {
  const QColor colour = QColorDialog::getColor(Qt::black, &form_);
  if (colour.isValid()) Execute("foreColor", colour.name().toUpper());
}

void EditorToolbar::InsertLink() {
  const QString start = "https://";
  const QString address = AskText(&form_, {"Address of the link", start}).trimmed();
  if (!address.isEmpty() && address != start) Execute("createLink", QUrl::fromUserInput(address).toString());
}

// The picture is written into the page, which may read no files.
void EditorToolbar::InsertPicture() {
  const QString file =
      QFileDialog::getOpenFileName(&form_, "Picture", {}, "Pictures (*.png *.jpg *.jpeg *.gif *.webp)");
  if (file.isEmpty()) return;
  const Result<QByteArray> bytes = platform::ReadFile(platform::PathFromText(file));
  if (!Succeeded(&form_, bytes, "The picture cannot be read.")) return;
  Execute("insertImage", "data:" + QMimeDatabase().mimeTypeForData(*bytes).name() + ";base64," + bytes->toBase64());
}

}  // namespace tavlo
