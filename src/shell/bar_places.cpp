#include "shell/bar_places.h"

#include "framework/skin_fields.h"

namespace shell {

using namespace framework;

namespace {

Qt::Edge EdgeOf(const QRect& bar, const QRect& screen) {
  if (bar.width() > bar.height()) return bar.center().y() < screen.center().y() ? Qt::TopEdge : Qt::BottomEdge;
  return bar.center().x() < screen.center().x() ? Qt::LeftEdge : Qt::RightEdge;
}

}  // namespace

Fields BarFields(const QString& value, int count) {
  QStringList fields;
  for (qsizetype start = 0; fields.size() < count;) {
    fields.append(value.mid(start).section(',', 0, 0));
    start = value.indexOf(',', fields.size() == 1 ? 0 : start + 1) + 1;
  }
  return Fields(fields.join(','));
}

std::optional<QRect> PlaceWithin(const QRect& area, const QString& value) {
  if (Fields(value).Count() < field::box::kLook - 1) return std::nullopt;
  const QRect written = *BarFields(value, field::box::kLook - 1).Rectangle(field::box::kPlace);
  return SizedOnScreen(FromFarEdges(written, area.size()), area.size()).translated(area.topLeft());
}

QRect WorkAreaBeside(const QRect& bar, const QRect& screen) {
  QRect area = screen;
  switch (EdgeOf(bar, screen)) {
    case Qt::TopEdge: area.setTop(bar.bottom() + 1); break;
    case Qt::BottomEdge: area.setBottom(bar.top() - 1); break;
    case Qt::LeftEdge: area.setLeft(bar.right() + 1); break;
    case Qt::RightEdge: area.setRight(bar.left() - 1); break;
  }
  return area;
}

QRect ClearOf(std::span<const QRect> panels, QRect bar, const QRect& screen) {
  const Qt::Edge edge = EdgeOf(bar, screen);
  // A panel along another edge shares only a corner with the bar.
  const auto in_the_way = [&](const QRect& panel) { return panel.intersects(bar) && EdgeOf(panel, screen) == edge; };
  for (auto panel = panels.begin(); (panel = std::ranges::find_if(panels, in_the_way)) != panels.end();) {
    switch (edge) {
      case Qt::TopEdge: bar.moveTop(panel->bottom() + 1); break;
      case Qt::BottomEdge: bar.moveBottom(panel->top() - 1); break;
      case Qt::LeftEdge: bar.moveLeft(panel->right() + 1); break;
      case Qt::RightEdge: bar.moveRight(panel->left() - 1); break;
    }
  }
  return bar;
}

}  // namespace shell
