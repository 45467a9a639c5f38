#include "filemanager/file_view.h"

#include <QHeaderView>
#include <QScrollBar>

#include "framework/flat_style.h"

namespace filemanager {
namespace {

// Keeps the right-aligned sizes clear of the dates beside them.
class SpacedColumns : public framework::FlatStyle {
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_FocusFrameHMargin || metric == PM_HeaderMargin) return 6;
    return FlatStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

FileView::FileView(QWidget* form, ItemIcons& icons, const ViewHandlers& handlers)
    : QStackedWidget(form),
      model_(icons, ItemModel::Naming::Listed),
      details_style_(std::make_unique<SpacedColumns>()),
      icons_(this, model_, handlers),
      details_(this, model_, handlers) {
  details_.SetMode(ViewMode::Details);
  details_.setStyle(details_style_.get());
  details_.horizontalHeader()->setStyle(details_style_.get());
  details_.setShowGrid(false);
  details_.setTabKeyNavigation(false);
  details_.setSelectionBehavior(QAbstractItemView::SelectRows);
  details_.verticalHeader()->hide();
  details_.verticalHeader()->setMinimumSectionSize(0);
  details_.verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  details_.horizontalHeader()->setSectionsClickable(false);
  details_.horizontalHeader()->setHighlightSections(false);
  details_.horizontalHeader()->setStretchLastSection(true);
  for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{&icons_, &details_}) {
    addWidget(view);
    connect(view, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { Q_EMIT ItemOpened(model_.TagAt(index.row())); });
  }
  icons_.SetMode(mode_);
  Present(icons_);
}

// Only the view on show holds the model. Screen readers walk hidden widgets too, and the other view's cells would
// claim the places that they had in another mode.
void FileView::Present(QAbstractItemView& shown) {
  for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{&icons_, &details_}) {
    QAbstractItemModel* wanted = view == &shown ? &model_ : nullptr;
    if (view->model() == wanted) continue;
    // The view makes a selection for each model and leaves the old one to its caller.
    const std::unique_ptr<QItemSelectionModel> old(view->selectionModel());
    view->setModel(wanted);
  }
  SizeColumns();
  setCurrentWidget(&shown);
}

void FileView::Show(Listing listing) {
  QAbstractItemView& view = Active();
  const QPoint scrolled = listing.folder == Tag()
                              ? QPoint(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value())
                              : QPoint();
  model_.Show(std::move(listing), mode_ >= ViewMode::List);
  view.doItemsLayout();
  view.horizontalScrollBar()->setValue(scrolled.x());
  view.verticalScrollBar()->setValue(scrolled.y());
}

void FileView::SwitchView(ViewMode mode) {
  mode_ = mode;
  if (mode == ViewMode::Details) {
    Present(details_);
  } else {
    icons_.SetMode(mode);
    Present(icons_);
  }
  Active().scrollToTop();
  Active().setFocus();
}

void FileView::SetSortOrder(Qt::SortOrder order) {
  order_ = order;
  model_.Sort(order);
}

std::optional<int> FileView::CurrentRow() const {
  const QModelIndex current = Active().currentIndex();
  return current.isValid() ? std::optional(current.row()) : std::nullopt;
}

void FileView::StartLabelEdit() {
  const auto row = CurrentRow();
  if (!row) return;
  Active().setCurrentIndex(model_.index(*row, ItemModel::kName));
  Active().edit(Active().currentIndex());
}

void FileView::resizeEvent(QResizeEvent* event) {
  QStackedWidget::resizeEvent(event);
  SizeColumns();
}

// A column is an inch wide, but a date needs two and the names take what is left.
void FileView::SizeColumns() {
  constexpr int kInch = 96;
  const int inside = width() - 2 * details_.frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int widths[] = {std::max(kInch, inside - 5 * kInch), kInch, kInch, 2 * kInch, kInch};
  for (int column = 0; column < ItemModel::kColumnCount; ++column) details_.setColumnWidth(column, widths[column]);
}

}  // namespace filemanager
