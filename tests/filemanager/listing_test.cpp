#include "filemanager/listing.h"

#include <sys/fsuid.h>
#include <sys/stat.h>

#include "filemanager/cargo_bay.h"
#include "filemanager/item_order.h"
#include "filemanager/uri_list.h"
#include "support/support.h"

namespace filemanager {
namespace {

namespace fs = std::filesystem;

QString Rows(Listing listing, Qt::SortOrder order = Qt::AscendingOrder) {
  SortItems(listing, order);
  QStringList rows;
  for (const Item& item : listing.items) rows += (NameText(item) + ' ' + ExtensionText(item)).trimmed();
  return rows.join(", ");
}

TEST(Listing, KeepsTheParentAndTheFoldersInPlaceInBothOrders) {
  const test::Scratch scratch;
  for (const char* name : {"b.txt", "B.doc", "é", "f", "_x", "9", "a.].txt", "zzzz", "z.d/x", "(y/x", "Y/x"}) {
    scratch.Write(name, "");
  }
  const Listing folder = *ReadFolder(scratch.Folder() / "");
  EXPECT_EQ(Rows(folder), "[..], [(y], [Y], [z.d], _x, 9, a.] txt, B doc, b txt, é, f, zzzz");
  EXPECT_EQ(Rows(folder, Qt::DescendingOrder), "[..], zzzz, f, é, b txt, B doc, a.] txt, 9, _x, [z.d], [Y], [(y]");
  EXPECT_EQ(folder.Tag(folder.items.front()), scratch.Folder().parent_path());

  const Listing root{"/", {{"..", ItemKind::Parent}, {"a", ItemKind::Folder}, {"b"}}};
  EXPECT_EQ(Rows(root, Qt::DescendingOrder), "b, [a], [..]");
  EXPECT_EQ(root.Tag(root.items.front()), Path());
  EXPECT_EQ(Rows(MainPanel({{"/"}, {"/z/a"}, {"/m"}}, "/home/Docs/")), "/, /m, /z/a, [Docs]");
}

TEST(Listing, ShowsEveryKindOfEntry) {
  const test::Scratch scratch;
  chmod(scratch.Write(".profile", QByteArray(1536, 'x')).c_str(), 0444);
  fs::resize_file(scratch.Write("a\\|\n\xFF.tar.gz", ""), 5LL << 30);
  scratch.Write("half.", QByteArray(2560, 'x'));
  fs::create_symlink("nowhere", scratch / "lost");
  fs::create_symlink("loop", scratch / "loop");
  fs::create_symlink(".", scratch / "here");
  mkfifo((scratch / "pipe").c_str(), 0600);

  Listing listing = *ReadFolder(scratch.Folder());
  SortItems(listing, Qt::AscendingOrder);
  QStringList rows;
  for (const Item& item : listing.items) {
    rows += QStringList{NameText(item), ExtensionText(item), SizeText(item), GetAttributeString(item)}.join(';');
  }
  EXPECT_EQ(rows, QStringList({"[..]; ; ;", "[here]; ; ;----", ".profile;;2 kB;--hr", "a\\|↵�.tar;gz;5242880 kB;----",
                               "half.;;2 kB;----", "loop;;0 kB;----", "lost;;0 kB;----", "pipe;;0 kB;-s--"}));
  EXPECT_FALSE(ReadFolder(scratch / "pipe"));
}

// Sorted by the names themselves: a written-out code would come before the letters.
TEST(Listing, WritesOutTheMarksOfWritingDirectionButSortsByTheNames) {
  const test::Scratch scratch;
  for (const char* name :
       {"invoice\u202Egpj.exe", "invoicez.txt", "a\u2067b\u2069.txt", "x\u200F.pdf", "\u05E9.txt", "\u00E9.doc"}) {
    scratch.Write(name, "");
  }
  EXPECT_EQ(
      Rows(*ReadFolder(scratch.Folder())),
      "[..], a<U+2067>b<U+2069> txt, \u00E9 doc, invoicez txt, invoice<U+202E>gpj exe, x<U+200F> pdf, \u05E9 txt");
  EXPECT_EQ(ShownText("caption \u202E/\u200E"), "caption <U+202E>/<U+200E>");
  // A message keeps its own lines.
  EXPECT_EQ(ShownMessage(u"Nothing was moved.\n/a/x\u202Egpj.exe\t: It is read-only"),
            u"Nothing was moved.\n/a/x<U+202E>gpj.exe\u2409: It is read-only");
}

TEST(Listing, ActsOnNothingThatTheFolderHolds) {
  const test::Scratch scratch;
  test::Planted planted(scratch / "VICTIM");
  planted.In(scratch / "Favorites/Evil");
  ASSERT_TRUE(ReadFolder(scratch / "Favorites/Evil"));
  EXPECT_TRUE(planted.Untouched());
}

TEST(Listing, NamesTheEntriesThatItMayNotExamine) {
  const test::Scratch scratch;
  scratch.Write("closed/inner/x", "");
  scratch.Write("closed/a.txt", "");
  chmod(scratch.Folder().c_str(), 0755);
  chmod((scratch / "closed").c_str(), 0444);
  // Root may examine anything.
  const uid_t nobody = 65534;
  setfsuid(nobody);
  const auto listing = ReadFolder(scratch / "closed");
  setfsuid(getuid());
  chmod((scratch / "closed").c_str(), 0700);
  if (!listing) GTEST_SKIP() << "others cannot reach the folder for temporary files";
  EXPECT_EQ(Rows(*listing), "[..], [inner], a txt");
  EXPECT_EQ(SizeText(listing->items.back()) + DateText(listing->items.back()), " ");
}

TEST(CargoBay, HoldsEachFullPathOnceAndLetsGoOfWhatLayInARemovedFolder) {
  CargoBay cargo;
  for (const char* path : {"/a/x", "/a/X", "/a//x/", "", "NULL", "b/c", "/a/link/..", "/ab.txt", "/a"}) cargo.Add(path);
  EXPECT_EQ(cargo.Paths(), (std::vector<Path>{"/a/x", "/a/X", "/ab.txt", "/a"}));
  cargo.Remove({"/a"});
  cargo.Add("/a/x");
  EXPECT_EQ(cargo.Paths(), (std::vector<Path>{"/ab.txt", "/a/x"}));
}

TEST(UriList, CarriesAnyByteAndTakesOnlyFilesOfThisMachine) {
  const std::vector<Path> paths = {"/a b/%41#?\r\n\xFF\\|é ", "/"};
  EXPECT_EQ(DecodeUriList(EncodeUriList(paths)), paths);
  EXPECT_EQ(DecodeUriList("# note\nfile:/a\nfile://localhost/b\r\nfile://far.example/c\nhttp://x/d\nfile://"),
            (std::vector<Path>{"/a", "/b"}));
}

// The system would open a shorter path, cut at the NUL.
// A save of another process in a folder on show, which dies once its new file has taken the old one's place.
TEST(Listing, DISABLED_Child) { test::DieOnceReplaced(test::KilledFolder() / "Mars\u202Egpj.txt"); }

// Also where the listing is called off after the tidying, which has then settled the save for good.
TEST(Listing, GivesWhatItsTidyingFoundForTheUserToKnow) {
  for (const bool called_off : {false, true}) {
    const test::Scratch scratch;
    scratch.Write("Mars.txt", "old\r\n");
    test::SaveOverAChangeCutShort(scratch / "Mars.txt", "mine\r\n");
    QStringList notes;
    const Progress progress = [&](double) -> Result<void> {
      if (called_off) return Error{"called off", ECANCELED};
      return {};
    };
    EXPECT_EQ(bool(ReadFolder(scratch.Folder(), progress, &notes)), !called_off);
    EXPECT_EQ(scratch.Read("Mars.txt"), "mine\r\n");
    test::ExpectToldOfTheOldFile(notes, scratch / "Mars.txt");
  }
}

TEST(UriList, RefusesAPathWithANul) {
  constexpr char kList[] = "file:///a%00b\nfile:///c\0d\nfile:///e";
  EXPECT_EQ(DecodeUriList(QByteArray(kList, sizeof kList - 1)), (std::vector<Path>{"/e"}));
}

}  // namespace
}  // namespace filemanager
