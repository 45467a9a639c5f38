#include "science/database_window.h"

#include "framework/messages.h"
#include "framework/pause.h"
#include "science/export_dialog.h"
#include "science/import_dialog.h"
#include "science/item_editor.h"

namespace science {

using namespace framework;

frmMain::frmMain(Suite& suite) : ItemScreen(suite, {}) {
  AddCommands({
      {"CLEAR", [this] { ClearSearch(); }},
      {"SEARCH", [this] { Search(Categories()); }},
      {"SEARCHCURRENT",
       [this] { Search(selected_category_.isEmpty() ? QStringList() : QStringList{selected_category_}); }},
      {"ITEMNEW", [this] { NewItem(); }},
      {"ITEMEDIT", [this] { EditShownItem(); }},
      {"NEXT", [this] { ShowItemMedia(1); }},
      {"PREV", [this] { ShowItemMedia(-1); }},
      {"MUSICNEXT", [this] { PlayItemSound(1); }},
      {"MUSICPREV", [this] { PlayItemSound(-1); }},
      {"MUSICPLAY", [this] { PlayItemSound(0); }},
      {"EXPORT", [this] { frmExport(*this).exec(); }},
      {"IMPORT", [this] { frmImport(*this, unzip_password_refused_).exec(); }},
  });
  connect(&txtSearch_, &QLineEdit::returnPressed, this, [this] { RunExclusively([this] { Search(Categories()); }); });
  connect(
      &lstBox_, &ItemList::Chosen, this, [this] { RunExclusively([this] { ShowSelectedItem(); }); },
      Qt::QueuedConnection);
}

namespace {

QString RefusalText(const Error& refused) {
  return refused.message + ", so it is no folder in the item database: nothing is listed or written for it.";
}

}  // namespace

void frmMain::AfterLayout() {
  ItemScreen::AfterLayout();
  txtSearch_.setFocus();
  if (!RefusedCategories().empty()) {
    QStringList lines;
    for (const Error& refused : RefusedCategories()) lines << RefusalText(refused);
    QTimer::singleShot(0, this, [this, text = lines.join("\n\n")] { ShowMessage(this, text, QMessageBox::Warning); });
  }
  if (FolderFailure()) {
    QTimer::singleShot(0, this, [this] {
      ShowMessage(this,
                  "A folder of the item database could not be made, so its category cannot keep items.\n\n" +
                      FolderFailure()->message,
                  QMessageBox::Warning);
    });
  }
}

void frmMain::RunCommand(const ButtonEntry& button) {
  const auto category = LoadedCategory(button.command);
  if (!category) return ItemScreen::RunCommand(button);
  if (const Result<void> plain = CheckCategoryName(*category); !plain) {
    return ShowMessage(this, RefusalText(plain.Failure()), QMessageBox::Warning);
  }
  for (SkinButton* other : TheLayout().Buttons()) {
    other->SetRestingPicture(other->Entry().number == button.number ? "b" : "");
  }
  selected_category_ = *category;
  LoadSelectedCategory();
}

void frmMain::LoadSelectedCategory() {
  if (selected_category_.isEmpty()) return;
  const Result<void> listed = ListCategory(selected_category_);
  if (!listed) {
    ShowMessage(this, "The category " + selected_category_ + " cannot be listed.\n\n" + listed.Failure().message,
                QMessageBox::Warning);
  }
  PlayOutcome();
  txtSearch_.setFocus();
  if (lstBox_.Count() == 0) return ShowNoItem();
  lstBox_.Select(0);
  ShowSelectedItem();
}

void frmMain::ClearSearch() {
  txtSearch_.clear();
  txtSearch_.setFocus();
}

void frmMain::Search(const QStringList& categories) {
  constexpr int kFullMeter = 202;
  constexpr int kTextsPerStep = 45;
  const QString query = txtSearch_.text();
  if (query.isEmpty() || categories.isEmpty()) return PlaySearchSound("SearchNone");

  PlaySearchSound("SearchStart");
  Paths folders;
  for (const QString& category : categories) {
    if (auto folder = CategoryFolder(category)) folders.push_back(folder.Take());
  }
  // The meter starts again whenever it is full: nobody knows beforehand how many texts there are.
  const auto set_meter = [this](int scanned) {
    picMeter1_.resize((scanned - 1) % kFullMeter + 1, picMeter1_.height());
  };
  set_meter(1);
  picMeter1_.show();
  lstBox_.SetIndex(RunInBackground([&] {
    Index found = SearchWords(folders, query, [&](int scanned) {
      if (scanned % kTextsPerStep == 0) QMetaObject::invokeMethod(this, [=] { set_meter(scanned); });
    });
    QMetaObject::invokeMethod(this, [=] { set_meter(kFullMeter); });
    return found;
  }));
  picMeter1_.hide();

  TheSuite().StopSounds();
  StopPlaying();
  PlayOutcome();
}

void frmMain::NewItem() {
  if (selected_category_.isEmpty()) return ShowMessage(this, "Choose a category for the new item first.");
  QString name = "New Item";
  while (true) {
    name = AskText(this, {.text = "Enter name for the item:", .suggestion = name});
    if (name.isEmpty()) return;
    auto draft = [&]() -> Result<Draft> { return NewDraft(TRY(CategoryFolder(selected_category_)), name); }();
    if (draft) return Edit(draft.Take());
    ShowMessage(this, draft.Failure().message, QMessageBox::Warning);
  }
}

void frmMain::EditShownItem() {
  if (!CurrentItem().text.isEmpty()) Edit(DraftOf(CurrentItem()));
}

void frmMain::Edit(Draft draft) {
  if (frmAddEditItem(*this, std::move(draft)).exec() != QDialog::Accepted) return;
  if (!selected_category_.isEmpty()) return LoadSelectedCategory();
  // The item came from a search, and its files are no longer what is shown.
  ShowItem(CurrentItem().text_file);
}

void frmMain::PlayOutcome() { PlaySearchSound(lstBox_.Count() > 0 ? "SearchFound" : "SearchNone"); }

void frmMain::PlaySearchSound(const QString& key) { TheSuite().PlaySkinSound(TheSkin().Text("DEFAULT", key)); }

}  // namespace science
