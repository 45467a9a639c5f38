#include "filemanager/item_model.h"

#include <QFont>

#include "filemanager/item_order.h"

namespace filemanager {
namespace {

QVariant AlignmentOf(int column) {
  return int(Qt::AlignVCenter | (column == ItemModel::kSize ? Qt::AlignRight : Qt::AlignLeft));
}

QFont BoldFont() {
  QFont font;
  font.setBold(true);
  return font;
}

}  // namespace

void ItemModel::Show(Listing listing, bool bold) {
  beginResetModel();
  listing_ = std::move(listing);
  bold_ = bold;
  row_icons_.clear();
  endResetModel();
}

void ItemModel::Sort(Qt::SortOrder order) {
  Listing sorted = listing_;
  SortItems(sorted, order);
  Show(std::move(sorted), bold_);
}

int ItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : listing_.items.size(); }

int ItemModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant ItemModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Item& item = ItemAt(index.row());
  if (role == Qt::DisplayRole) return Text(item, index.column());
  if (index.column() != kName) return role == Qt::TextAlignmentRole ? AlignmentOf(index.column()) : QVariant();
  switch (role) {
    case Qt::EditRole: return QString::fromStdString(std::string(SplitName(item).base));
    case Qt::FontRole: return bold_ && item.kind != ItemKind::File ? BoldFont() : QVariant();
    // A cell may cut the name short. A tip guesses at markup, so it is given as such.
    case Qt::ToolTipRole: return "<p style='white-space:pre'>" + ShownText(item.name).toHtmlEscaped();
    case Qt::DecorationRole: {
      QIcon& icon = row_icons_[index.row()];
      if (icon.isNull()) icon = icons_.IconOf(item, listing_.Tag(item));
      return icon;
    }
    default: return {};
  }
}

QVariant ItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
  constexpr const char* kTitles[kColumnCount] = {"Name", "Ext", "Size", "Date & Time", "Attr"};
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  if (role == Qt::TextAlignmentRole) return AlignmentOf(section);
  return role == Qt::DisplayRole ? kTitles[section] : QVariant();
}

Qt::ItemFlags ItemModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
  return flags.setFlag(Qt::ItemIsEditable,
                       naming_ == Naming::Listed && index.column() == kName && ItemAt(index.row()).IsFileOrFolder());
}

bool ItemModel::setData(const QModelIndex& index, const QVariant& value, int) {
  Q_EMIT RenameAsked(listing_.folder, ItemAt(index.row()), value.toString());
  return true;
}

QString ItemModel::Text(const Item& item, int column) const {
  switch (column) {
    case kName: return naming_ == Naming::Listed ? NameText(item) : ShownText(item.FileName());
    case kExt: return ExtensionText(item);
    case kSize: return SizeText(item);
    case kDate: return DateText(item);
    default: return GetAttributeString(item);
  }
}

}  // namespace filemanager
