#include "science/item_changes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QSet>

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_changes.h"
#include "science/ownership.h"

namespace science {
namespace {

using platform::EqualsIgnoringCase;
using platform::FileChanges;
using platform::PathFromText;

Path OwnSound(const Path& text_file) {
  return platform::SuitePath(text_file.parent_path(), ItemName(FileName(text_file)) + ".wav").Resolve();
}

bool IsSameFolder(const Path& a, const Path& b) {
  std::error_code ignored;
  return std::filesystem::equivalent(a, b, ignored);
}

// One run of SaveItem.
class Saving {
 public:
  Saving(const Draft& draft, Listing files, FileChanges& changes)
      : draft_(draft),
        folder_(draft.text_file.parent_path()),
        files_(std::move(files)),
        ownership_(FileName(draft.text_file), files_),
        base_(ItemName(FileName(draft.text_file))),
        moves_(changes) {
    // "St. Louis" beside "St. Paul" cannot have St.jpg for itself.
    if (!ownership_.Owns(base_ + ".jpg")) base_ = Stem(FileName(draft.text_file)).toString();
  }

  Result<void> Run() {
    TRY(PlanMedia());
    TRY(PlaceSound());
    TRY(PlaceMedia());
    return PlaceText();
  }

 private:
  struct Medium {
    Path file;  // in the item's folder: its own file, or the copy of another
    QString name;
  };

  // Numbers that are another item's name are passed over.
  Result<QString> NextName(QStringView extension) {
    if (!ownership_.Owns(base_ + ".jpg")) return Error{"Another item has the same name."};
    while (true) {
      const QString stem = number_ == 0 ? base_ : base_ + QString::asprintf("-%08d", number_);
      ++number_;
      const QString name = stem + '.' + extension.toString();
      if (ownership_.Owns(name)) return name;
    }
  }

  bool IsListed(const Path& file) const { return std::ranges::find(media_, file, &Medium::file) != media_.end(); }

  Result<void> PlanMedia() {
    for (const Path& source : draft_.media) {
      const QString source_name = FileName(source);
      const QString name = TRY(NextName(MediumExtension(source_name)));
      if (!IsMediumOf(base_, name)) return Error{source_name + " is neither a picture nor a film."};
      const Path here = folder_ / source.filename();
      const bool own = IsSameFolder(source.parent_path(), folder_) && ownership_.Owns(source_name) &&
                       platform::FileExists(here) && !IsListed(here);
      const Path file = own ? here : TRY(moves_.CopyIn(source));
      media_.push_back({file, name});
    }
    return {};
  }

  Result<void> PlaceSound() {
    const Path target = OwnSound(draft_.text_file);
    if (draft_.sound == target) return {};
    const Path copy = TRY(moves_.CopyIn(draft_.sound));
    if (platform::FileExists(target)) {
      if (!ownership_.Owns(FileName(target))) return Error{FileName(target) + " is another item's sound."};
      TRY(moves_.SetAside(target));
    }
    return moves_.Move(copy, target);
  }

  Result<void> PlaceText() {
    struct stat status;
    const bool exists = stat(draft_.text_file.c_str(), &status) == 0;
    const Path text = TRY(moves_.HiddenName());
    const auto saved = platform::SaveTextFile(
        text, draft_.text + '\n',
        {.mode = exists ? std::optional(status.st_mode & 0777) : std::nullopt, .replace = false});
    if (!saved) return Error::FromCode(platform::PathText(draft_.text_file), saved.Failure().code);
    return moves_.Replace(draft_.text_file, text);
  }

  // A file that is no longer listed but holds a name that is needed goes to the next free number.
  Result<void> MakeRoom() {
    QSet<QString> needed, stems;
    for (const Medium& medium : media_) needed << medium.name.toCaseFolded();
    for (const auto& file : files_) stems << Stem(file.name).toString().toCaseFolded();
    for (const auto& file : files_) {
      if (!needed.contains(file.name.toCaseFolded()) || IsListed(file.path) || !ownership_.Owns(file.name)) continue;
      QString name;
      do {
        name = TRY(NextName(Extension(file.name)));
      } while (stems.contains(Stem(name).toString().toCaseFolded()));
      TRY(moves_.Move(file.path, folder_ / PathFromText(name)));
    }
    return {};
  }

  Result<void> PlaceMedia() {
    TRY(MakeRoom());
    std::erase_if(media_, [](const Medium& medium) { return medium.file.filename() == PathFromText(medium.name); });
    // All step aside first, so that they can change places freely.
    for (Medium& medium : media_) medium.file = TRY(moves_.SetAside(medium.file));
    for (const Medium& medium : media_) TRY(moves_.Move(medium.file, folder_ / PathFromText(medium.name)));
    return {};
  }

  const Draft& draft_;
  Path folder_;
  Listing files_;
  Ownership ownership_;
  QString base_;
  FileChanges& moves_;
  std::vector<Medium> media_;
  int number_ = 0;
};

}  // namespace

Result<platform::HeldFolder> HoldCategory(const Path& folder, platform::Missing missing) {
  const Path database = folder.parent_path();
  return platform::HeldFolder::Open(database.parent_path(), {database.filename(), folder.filename()}, missing);
}

Result<Draft> NewDraft(const Path& folder, const QString& name) {
  TRY(HoldCategory(folder));
  if (name.contains(QRegularExpression(R"([\\/:*?"<>|.\p{Cc}])"))) {
    return Error{R"(A name cannot hold a control character or any of  \ / : * ? " < > | .)"};
  }
  const Listing texts = TRY(platform::ListFiles(folder, ".txt"));
  if (std::ranges::any_of(texts, [&](const auto& text) { return EqualsIgnoringCase(ItemName(text.name), name); })) {
    return Error{"This category already has an item named \"" + name + "\"."};
  }
  const Path text_file = folder / PathFromText(name + ".txt");
  // Better now than after the text has been typed.
  if (access(text_file.c_str(), F_OK) != 0 && errno == ENAMETOOLONG) return Error{"The name is too long."};
  return Draft{text_file, {}, OwnSound(text_file)};
}

Draft DraftOf(const Item& item) {
  Draft draft{item.text_file, item.text.left(item.text.size() - 2), OwnSound(item.text_file)};
  const Ownership ownership(FileName(item.text_file), platform::ListFiles(item.text_file.parent_path()).ValueOr({}));
  std::ranges::copy_if(item.media, std::back_inserter(draft.media),
                       [&](const Path& file) { return ownership.Owns(FileName(file)); });
  return draft;
}

Result<void> SaveItem(const Draft& draft) {
  const platform::HeldFolder folder = TRY(HoldCategory(draft.text_file.parent_path()));
  Draft held = draft;
  held.text_file = folder.Through() / draft.text_file.filename();
  if (draft.sound == OwnSound(draft.text_file)) held.sound = OwnSound(held.text_file);
  return folder.ShownAs([&]() -> Result<void> {
    Listing files = TRY(platform::ListFiles(folder.Through()));
    FileChanges changes = TRY(FileChanges::Begin(folder.Through()));
    return changes.Settle(Saving(held, std::move(files), changes).Run());
  }());
}

bool IsRecoveredName(const QString& name) {
  static const QRegularExpression recovered(R"(^Recovered [0-9]+\.)");
  return recovered.match(name).hasMatch();
}

Result<void> CheckCategoryName(const QString& name) {
  const auto is_control = [](QChar c) { return c.category() == QChar::Other_Control; };
  const auto refused = [&](const QString& why) {
    // A line break in the name would pass for a line of the message.
    QString shown = name;
    std::ranges::replace_if(shown, is_control, u'?');
    return Error{"The category \"" + shown + "\" " + why};
  };
  if (name.isEmpty()) return refused("has no name");
  if (name == "." || name == "..") return refused("names a folder that is no category");
  if (name.contains('/') || name.contains('\\')) return refused("holds a slash");
  if (name.size() > 1 && name[0].isLetter() && name[1] == ':') return refused("names a drive");
  if (std::ranges::any_of(name, is_control)) return refused("holds a control character");
  if (platform::IsLeftBySave(name.toStdString()) || IsRecoveredName(name))
    return refused("has a name that the suite keeps for its own files");
  return {};
}

Result<void> DeleteItem(const Path& text_file) {
  const platform::HeldFolder folder = TRY(HoldCategory(text_file.parent_path()));
  return folder.ShownAs([&]() -> Result<void> {
    const Listing files = TRY(platform::ListFiles(folder.Through()));
    const Ownership ownership(FileName(text_file), files);
    const QRegularExpression named(
        '^' + QRegularExpression::escape(ItemName(FileName(text_file))) + R"((-[0-9]{8})?\.)",
        QRegularExpression::CaseInsensitiveOption);
    FileChanges changes = TRY(FileChanges::Begin(folder.Through()));
    const auto set_aside = [&]() -> Result<void> {
      for (const auto& file : files) {
        if (file.name.contains(named) && ownership.Owns(file.name)) TRY(changes.SetAside(file.path));
      }
      return {};
    };
    return changes.Settle(set_aside());
  }());
}

}  // namespace science
