#include "tavlo/main/screen_elements.h"

#include <QCheckBox>
#include <QRadioButton>

#include "platform/base/text.h"

namespace tavlo {

using namespace framework;

namespace {

constexpr int kOptionButtons = 2;
constexpr int kOptions = 9;

// Its caption is a picture of the skin beneath it, and a click on that counts too.
template <typename Button>
class WholeAreaButton : public Button {
 public:
  using Button::Button;

 protected:
  bool hitButton(const QPoint& at) const override { return this->rect().contains(at); }
};

}  // namespace

ScreenElements::ScreenElements(QWidget& form, Layout& layout) : form_(form), layout_(layout) {
  Layout::Kinds kinds = {
      {"L", [this](const LayoutEntry& entry) { return PlaceList(entry); }},
      {"T", [this](const LayoutEntry& entry) { return PlaceTextBox(entry); }},
      {"M", [this](const LayoutEntry& entry) { return PlaceMemo(entry); }},
      {"LB", [this](const LayoutEntry& entry) { return PlaceLabel(entry); }},
  };
  for (const QChar role : QStringView(u"01234567ABCDEF")) {
    kinds.emplace_back(QString("B") + role, [this](const LayoutEntry& entry) { return PlaceRoleButton(entry); });
  }
  for (int number = 0; number < kOptions; ++number) {
    kinds.emplace_back("S" + QString::number(number),
                       [this, number](const LayoutEntry& entry) { return PlaceOption(entry, number); });
  }
  layout_.AddKinds(kinds);
}

QAbstractButton& ScreenElements::Option(int number) {
  QAbstractButton*& option = made_.options[number];
  if (!option) AdoptHidden(option = NewOption(number));
  return *option;
}

void ScreenElements::AdoptHidden(QWidget* control) {
  layout_.Adopt(control);
  control->hide();
}

QAbstractButton* ScreenElements::NewOption(int number) {
  if (number < kOptionButtons) return new WholeAreaButton<QRadioButton>(&form_);
  return new WholeAreaButton<QCheckBox>(&form_);
}

Result<void> ScreenElements::PlaceList(const LayoutEntry& entry) {
  const bool overview = entry.Name() == "overview";
  if (overview ? !overview_.isNull() : made_.list != nullptr) return Error{"there is such a list already"};
  RecordList* list = TRY(layout_.AddControl<RecordList>(entry));
  list->ShareRowTexts(row_texts_);
  if (overview) {
    overview_ = list;
  } else {
    made_.list = list;
  }
  return {};
}

Result<void> ScreenElements::PlaceRoleButton(const LayoutEntry& entry) {
  SkinButton* button = TRY(layout_.AddButton(entry));
  made_.buttons[entry.Kind()] = button;
  return {};
}

Result<void> ScreenElements::PlaceTextBox(const LayoutEntry& entry) {
  // An entry that fails keeps its number, so that the boxes after it keep their meaning.
  QLineEdit*& box = made_.text_boxes[static_cast<int>(made_.text_boxes.size()) + 1];
  box = TRY(layout_.AddControl<QLineEdit>(entry, kPicturePlacement));
  box->setMaxLength(kLongestTyped);
  return {};
}

Result<void> ScreenElements::PlaceMemo(const LayoutEntry& entry) {
  QPlainTextEdit* memo = TRY(layout_.AddControl<QPlainTextEdit>(entry, kPicturePlacement));
  memo->setTabChangesFocus(true);
  if (!made_.memo) made_.memo = memo;
  return {};
}

Result<void> ScreenElements::PlaceLabel(const LayoutEntry& entry) {
  QLabel* label = TRY(layout_.AddControl<QLabel>(entry, kPicturePlacement));
  label->setAlignment(Qt::AlignCenter);
  made_.labels[entry.Name().toUpper()] = label;
  if (!made_.first_label) made_.first_label = label;
  return {};
}

Result<void> ScreenElements::PlaceOption(const LayoutEntry& entry, int number) {
  const QRect place = TRY(entry.Place(kPicturePlacement));
  QAbstractButton& option = Option(number);
  option.setGeometry(place);
  option.setAccessibleName(entry.Name());
  option.show();
  return {};
}

void AddPictureKind(Layout& layout, const Suite& suite) {
  const auto place = [&](const LayoutEntry& entry) -> Result<void> {
    if (!platform::EqualsIgnoringCase(entry.Name(), u"themepic")) return layout.AddPicture(entry);
    return layout.AddPicture(entry, TRY(LoadPicture(suite.ThemePreview())));
  };
  layout.AddKinds({{"P", place}});
}

void ShowText(QLineEdit& box, const QString& text) {
  box.setMaxLength(std::max(kLongestTyped, static_cast<int>(text.size())));
  box.setText(text);
  box.setCursorPosition(0);
}

QString TextOf(const QPlainTextEdit& memo) {
  // toPlainText would turn no-break spaces into blanks.
  return memo.document()->toRawText().replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
}

}  // namespace tavlo
