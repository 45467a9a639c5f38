// Drawing the rows of a list of plain text. The toolkit's own drawing lays out and shapes a row's text several times at
// every paint; here each row is shaped once for its width and font, and kept until one of them changes.
#pragma once

#include <QCache>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <memory>

namespace framework {

// The laid-out texts of rows as shown: cut to their width with an ellipsis where they do not fit.
class RowTexts {
 public:
  // Shares its glyphs with the kept one.
  QStaticText Shown(const QString& text, const QFont& font, int width, Qt::TextElideMode elide);

 private:
  struct Key {
    QString text;
    QString font;
    int width;
    Qt::TextElideMode elide;
    friend bool operator==(const Key&, const Key&) = default;
    friend size_t qHash(const Key& key, size_t seed) { return qHashMulti(seed, key.text, key.font, key.width); }
  };

  // The shown rows of some screens, so that a list that comes back finds them still laid out; each holds a kilobyte or
  // so.
  QCache<Key, QStaticText> shown_{600};
};

// For rows of text alone, drawn as the toolkit draws them; a row with a picture, a check box or wrapped lines is left
// to the toolkit. Lists that come and go can share one RowTexts.
class RowTextDelegate : public QStyledItemDelegate {
 public:
  explicit RowTextDelegate(QObject* parent, std::shared_ptr<RowTexts> texts = std::make_shared<RowTexts>());

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  void DrawText(QPainter* painter, const QStyleOptionViewItem& row, const QString& text) const;

  std::shared_ptr<RowTexts> texts_;
};

}  // namespace framework
