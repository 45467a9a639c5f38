#include "security/settings_window.h"

#include <QKeyEvent>

#include "framework/command_trust.h"
#include "framework/input_box.h"
#include "framework/label_text.h"
#include "framework/messages.h"
#include "framework/row_text.h"
#include "platform/base/log.h"
#include "security/program_chooser.h"

namespace security {

using namespace framework;

namespace {

// Rewrites the rows in place, so that the list keeps its scroll position.
void SetRows(QListWidget* list, const QStringList& rows) {
  if (!list) return;
  while (list->count() > rows.size()) delete list->takeItem(list->count() - 1);
  while (list->count() < rows.size()) list->addItem(QString());
  for (int row = 0; row < rows.size(); ++row) list->item(row)->setText(rows[row]);
}

bool Choosable(const QListWidget& list, int row) { return list.item(row)->flags() & Qt::ItemIsSelectable; }

// The row that a key leads to from `from`, past the rows that cannot be chosen: `from` where none is left that way,
// nothing for a key that moves nothing.
std::optional<int> RowAfterKey(const QListWidget& list, int from, int key) {
  const int last = list.count() - 1;
  const int page = std::max(1, list.viewport()->height() / std::max(1, list.sizeHintForRow(0)));
  int start = 0;
  int step = 1;
  switch (key) {
    case Qt::Key_Up: start = from - 1, step = -1; break;
    case Qt::Key_Down: start = from + 1; break;
    case Qt::Key_PageUp: start = std::max(0, from - page), step = -1; break;
    case Qt::Key_PageDown: start = std::min(last, from + page); break;
    case Qt::Key_Home: break;
    case Qt::Key_End: start = last, step = -1; break;
    default: return std::nullopt;
  }
  for (int row = start; row >= 0 && row <= last; row += step) {
    if (Choosable(list, row)) return row;
  }
  return from;
}

}  // namespace

frmMain::frmMain(Suite& suite)
    : MainWindow(suite, {.requests = RequestWatch::Kinds::Exit}), words_(suite.ThemeFolder()) {
  AddKinds({
      {"L", [this](const LayoutEntry& entry) { return AddList(entry); }},
      {"T", [this](const LayoutEntry& entry) { return AddLabel(entry); }},
      {"P", [this](const LayoutEntry& entry) { return AddPicture(entry); }},
  });
  const auto on_button = [this](auto change) { return [this, change] { ChangeButton(change); }; };
  AddCommands({
      {"PASSWORD", [this] { ChangePassword(); }},
      {"CHANGETHEME", [this] { ChangeTheme(); }},
      {"CHANGECOMMAND", on_button([this](auto& button) { return ChangeCommand(button); })},
      {"CHANGESECURITY", on_button([](auto& button) { return button.ToggleProtection(); })},
      {"CHANGESOUNDOVER", on_button([this](auto& button) { return ChangeSound(button, ButtonField::HoverSound); })},
      {"CHANGESOUNDCLICK", on_button([this](auto& button) { return ChangeSound(button, ButtonField::ClickSound); })},
      {"CHANGEVOCARA", on_button([this](auto& button) { return ChangeVoiceWord(button); })},
      {"CHANGEDEFAULT", on_button([this](auto& button) { return ResetButtonSettings(button); })},
  });
}

Result<void> frmMain::AddList(const LayoutEntry& entry) {
  auto [list, clicked] = entry.Name() == "secinfo"   ? std::pair(&button_list_, &frmMain::SelectButton)
                         : entry.Name() == "secturn" ? std::pair(&switch_list_, &frmMain::ToggleSwitch)
                                                     : std::pair(&theme_list_, &frmMain::SelectTheme);
  if (*list) return Error{"that list is there already"};
  *list = TRY(TheLayout().AddControl<QListWidget>(entry));
  // The chosen button and theme stay marked, since the commands act on them; a switch changes at once.
  (*list)->setSelectionMode(list == &switch_list_ ? QAbstractItemView::NoSelection
                                                  : QAbstractItemView::SingleSelection);
  // The arrow keys move the choice as a click does, and Space or Return turns the switch that has the keyboard.
  (*list)->installEventFilter(this);
  (*list)->setUniformItemSizes(true);
  (*list)->setItemDelegate(new RowTextDelegate(*list));
  connect(*list, &QListWidget::clicked, this, [this, action = clicked](const QModelIndex& index) {
    RunExclusively([&] { (this->*action)(index.row()); });
  });
  // A heading cannot be chosen: a click on one would clear the mark, which stays on the chosen button instead.
  if (list == &button_list_) {
    connect((*list)->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
      if (selected_row_ >= 0 && button_list_->selectedItems().isEmpty()) button_list_->setCurrentRow(selected_row_);
    });
  }
  return {};
}

Result<void> frmMain::AddLabel(const LayoutEntry& entry) {
  static const QHash<QString, Label> kLabels = {
      {"seclb", Title}, {"secso", Protection}, {"secsc", Command}, {"secov", HoverSound}, {"secwd", SpokenWord}};
  QPointer<QLabel>& label = lblInfo_[kLabels.value(entry.Name(), ClickSound)];
  if (label) return Error{"that label is there already"};
  label = TRY(TheLayout().AddControl<QLabel>(entry));
  return {};
}

Result<void> frmMain::AddPicture(const LayoutEntry& entry) {
  if (entry.Name().toLower() != "themepic") return TheLayout().AddPicture(entry);
  selected_theme_ = CurrentThemeName(TheSuite());
  // The element stays even without this theme's preview, for the previews of the others.
  const auto preview = LoadPicture(TheSuite().ThemePreview());
  theme_picture_ = TRY(TheLayout().AddPicture(entry, preview.ValueOr({})));
  platform::WarnOnFailure(preview);
  return {};
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  auto* list = qobject_cast<QListWidget*>(watched);
  if (event->type() != QEvent::KeyPress || !list || list->count() == 0) return MainWindow::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  const int current = list->currentRow();
  if (list == switch_list_) {
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (current >= 0) RunExclusively([&] { ToggleSwitch(current); });
    return true;
  }
  const auto row = RowAfterKey(*list, list == button_list_ ? selected_row_ : current, key);
  if (!row) return false;
  if (*row >= 0 && *row != current) {
    list->setCurrentRow(*row);
    RunExclusively([&] { list == button_list_ ? SelectButton(*row) : SelectTheme(*row); });
  }
  return true;
}

void frmMain::keyPressEvent(QKeyEvent* event) {
  // Return clicks the button that has the keyboard, as Space does.
  auto* button = qobject_cast<SkinButton*>(focusWidget());
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter || !button) return MainWindow::keyPressEvent(event);
  button->click();
}

void frmMain::AfterLayout() {
  // By Tab, in the order of the entries, and the list of buttons first.
  for (SkinButton* button : TheLayout().Buttons()) button->setFocusPolicy(Qt::TabFocus);
  if (button_list_) button_list_->setFocus();
  LoadSecurityLists();
  SetRows(theme_list_, ThemeNames(TheSuite()));
  // The theme command acts on the current theme until another is chosen.
  const auto current =
      theme_list_ ? theme_list_->findItems(selected_theme_, Qt::MatchFixedString) : QList<QListWidgetItem*>();
  if (!current.isEmpty()) current.first()->setSelected(true);
}

void frmMain::LoadSecurityLists() {
  button_rows_.clear();
  for (const ProgramSkins& program : GroupByProgram(ThemeSkins(TheSuite()).ValueOr({}))) {
    const auto lists = [](const Skin& skin) { return skin.ReadIniValue("SECURITY", "01").has_value(); };
    if (std::ranges::any_of(program.skins, lists)) button_rows_.emplace_back(program.header);
    for (ButtonSettings& button : ButtonSettings::Of(program)) button_rows_.emplace_back(std::move(button));
  }
  switches_ = ReadGlobalSwitches(TheSuite().DaverizeSkin());
  ShowRows();
}

void frmMain::ShowRows() {
  QStringList buttons;
  for (const auto& row : button_rows_) {
    const auto* button = std::get_if<ButtonSettings>(&row);
    buttons +=
        button ? (button->IsProtected() ? "  True  : " : "  False : ") + button->Entry().text : std::get<QString>(row);
  }
  SetRows(button_list_, buttons);
  for (int row = 0; button_list_ && row < button_list_->count(); ++row) {
    QListWidgetItem& item = *button_list_->item(row);
    const bool button = std::holds_alternative<ButtonSettings>(button_rows_[row]);
    item.setFlags(button ? item.flags() | Qt::ItemIsSelectable : item.flags() & ~Qt::ItemIsSelectable);
  }
  QStringList switches;
  for (const auto& entry : switches_)
    switches += (entry.IsOn(TheSuite().DaverizeSkin()) ? "  ON    : " : "  OFF   : ") + entry.text;
  SetRows(switch_list_, switches);
}

void frmMain::ShowSelectedButton() {
  const ButtonSettings& button = *selected_button_;
  const auto after = [this](const char* key, const QString& text) {
    return TheSkin().Text("DEFAULT", key) + ' ' + text;
  };
  const std::array<QString, LabelCount> texts = {
      button.SkinHeader() + " - " + button.Entry().text,
      after("changepassword", button.IsProtected() ? "True" : "False"),
      after("changecommand", button.Read(ButtonField::Command)),
      after("changesoundover", button.Read(ButtonField::HoverSound)),
      after("changesoundclick", button.Read(ButtonField::ClickSound)),
      button.Word(words_),
  };
  for (size_t label = 0; label < texts.size(); ++label) {
    if (lblInfo_[label]) framework::ShowLabelText(*lblInfo_[label], texts[label], Qt::ElideMiddle);
  }
}

void frmMain::SelectButton(int row) {
  const auto* button = std::get_if<ButtonSettings>(&button_rows_[row]);
  if (!button) return;
  selected_button_ = *button;
  selected_row_ = row;
  ShowSelectedButton();
}

void frmMain::SelectTheme(int row) {
  selected_theme_ = theme_list_->item(row)->text();
  if (theme_picture_) theme_picture_->SetPicture(LoadPicture(ThemePreview(TheSuite(), selected_theme_)).ValueOr({}));
}

void frmMain::ToggleSwitch(int row) {
  Succeeded(this, switches_[row].Toggle(TheSuite().DaverizeSkin()), "The switch is not changed.");
  ShowRows();
}

void frmMain::ChangePassword() {
  Suite& suite = TheSuite();
  suite.PlayGlobalSound("PassStartSound");
  const auto ask = [&](const char* key) {
    return AskPassword(suite, this, Manner(), suite.DaverizeSkin().Text("DEFAULT", key));
  };
  // The sound may be off, so a change that does not happen says why; a cancelled box needs no answer.
  const auto refuse = [&](const QString& reason) {
    suite.PlayGlobalSound("PassFailSound");
    if (!reason.isEmpty()) ShowMessage(this, "The password is not changed: " + reason, QMessageBox::Warning);
  };
  const auto first = ask("Text-Pass1");
  if (!first) return refuse({});
  if (first->isEmpty()) return refuse("a new password cannot be empty. The old password still holds.");
  const auto second = ask("Text-Pass2");
  if (!second) return refuse({});
  if (*second != *first) return refuse("the two entries differ. The old password still holds.");
  if (!Succeeded(this, suite.SavePassword(*second), "The password is not changed.")) return refuse({});
  suite.PlayGlobalSound("PassOkSound");
  ShowMessage(this, "The password is changed. Every program asks for the new one from now on.");
}

void frmMain::ChangeTheme() { Succeeded(this, SaveTheme(TheSuite(), selected_theme_), "The theme is not changed."); }

void frmMain::ChangeButton(const std::function<Result<void>(ButtonSettings&)>& change) {
  if (!selected_button_) return;
  Succeeded(this, change(*selected_button_), "The button is not changed.");
  LoadSecurityLists();
  ShowSelectedButton();
}

Result<void> frmMain::ChangeCommand(ButtonSettings& button) {
  frmSelect chooser(TheSuite(), this, button.Read(ButtonField::Command));
  chooser.ShowModal();
  if (chooser.InputText().isEmpty()) return {};
  TRY(button.Write(ButtonField::Command, chooser.InputText()));
  // The override file lies in the theme, where anyone's file can pass for the user's: the store tells which is.
  return TrustCommand(TheSuite(), chooser.InputText());
}

Result<void> frmMain::ChangeSound(ButtonSettings& button, ButtonField field) {
  const QString answer = AskText(this, {TheSkin().Text("DEFAULT", "msgboxsoundclick"), button.Read(field)});
  return answer.isEmpty() ? Result<void>() : button.Write(field, answer);
}

Result<void> frmMain::ChangeVoiceWord(const ButtonSettings& button) {
  const QString answer = AskText(this, {TheSkin().Text("DEFAULT", "msgboxvocara"), button.Word(words_)});
  return answer.isEmpty() ? Result<void>() : button.SetWord(words_, answer);
}

Result<void> frmMain::ResetButtonSettings(ButtonSettings& button) { return button.Reset(words_); }

}  // namespace security
