#include "platform/tray/notifier_menu.h"

#include <QActionGroup>
#include <QDBusArgument>
#include <QDBusVariant>

#include "platform/desktop/icons.h"
#include "platform/tray/bus_object.h"

namespace platform {

namespace {

constexpr auto kNodeSignature = "(ia{sv}av)";

struct Node {
  int id = 0;
  QVariantMap properties;
  std::vector<Node> children;
  bool operator==(const Node&) const = default;
};

Node ReadNode(const QVariant& value) {
  Node node;
  const auto fields = value.value<QDBusArgument>();
  if (!value.canConvert<QDBusArgument>() || fields.currentSignature() != kNodeSignature) return node;
  QVariantList children;
  fields.beginStructure();
  fields >> node.id >> node.properties >> children;
  fields.endStructure();
  node.properties.remove("shortcut");
  for (const QVariant& child : children) node.children.push_back(ReadNode(child));
  return node;
}

// There an underscore marks the access key, and two stand for one. Here "&" marks it, and cannot be one itself: before
// "&" the mark is dropped, or it would fall on the next letter.
QString MenuText(const QString& label) {
  QString text;
  for (qsizetype at = 0; at < label.size(); ++at) {
    const QChar next = at + 1 < label.size() ? label[at + 1] : QChar();
    if (label[at] == '_' && next == '_') {
      text += label[at++];
    } else if (label[at] == '_') {
      if (next != '&') text += '&';
    } else {
      text += label[at] == '&' ? QString("&&") : QString(label[at]);
    }
  }
  return text;
}

QIcon IconOf(const QVariantMap& properties) {
  if (QPixmap picture; picture.loadFromData(properties["icon-data"].toByteArray(), "png")) return picture;
  const QString name = properties["icon-name"].toString();
  return name.isEmpty() ? QIcon() : DesktopIcon({name});
}

class NotifierMenu : public QMenu {
 public:
  NotifierMenu(BusObject remote, int id, QWidget* parent) : QMenu(parent), remote_(std::move(remote)), id_(id) {
    connect(this, &QMenu::aboutToShow, this, [this] { Report(id_, "opened"); });
    connect(this, &QMenu::aboutToHide, this, [this] { Report(id_, "closed"); });
  }

  // Many programs fill a menu only when they hear that it is about to open.
  void Fetch(const std::function<void()>& then = [] {}) {
    remote_.Ask("AboutToShow", {id_}, BusObject::kClickTimeout, this, [this, then](const QDBusMessage& heard) {
      if (QDBusError(heard).type() == QDBusError::NoReply) return then();
      remote_.Ask("GetLayout", {id_, -1, QStringList()}, BusObject::kClickTimeout, this,
                  [this, then](const QDBusMessage& reply) {
                    if (reply.type() == QDBusMessage::ReplyMessage) Fill(ReadNode(reply.arguments().value(1)).children);
                    then();
                  });
    });
  }

 private:
  void Fill(const std::vector<Node>& entries) {
    if (entries == entries_) return;
    entries_ = entries;
    clear();
    for (const Node& entry : entries) {
      if (const NotifierMenuEntry shown = ReadMenuEntry(entry.properties, !entry.children.empty()); shown.visible)
        AddEntry(entry, shown);
    }
  }

  void AddEntry(const Node& entry, const NotifierMenuEntry& shown) {
    QAction* action =
        shown.opens ? AddSubmenu(entry) : addAction(QString(), this, [this, id = entry.id] { Report(id, "clicked"); });
    action->setSeparator(shown.separator);
    action->setText(shown.text);
    action->setIcon(IconOf(entry.properties));
    action->setEnabled(shown.enabled);
    action->setCheckable(shown.checkable);
    action->setChecked(shown.checked);
    if (shown.radio) action->setActionGroup(new QActionGroup(this));
  }

  QAction* AddSubmenu(const Node& entry) {
    auto* submenu = new NotifierMenu(remote_, entry.id, this);
    submenu->Fill(entry.children);
    connect(submenu, &QMenu::aboutToShow, submenu, [submenu] { submenu->Fetch(); });
    return addMenu(submenu);
  }

  void Report(int id, const QString& event) const {
    remote_.Tell("Event", {id, event, QVariant::fromValue(QDBusVariant(0)), 0U});
  }

  BusObject remote_;
  int id_;
  std::vector<Node> entries_;
};

}  // namespace

NotifierMenuEntry ReadMenuEntry(const QVariantMap& properties, bool holds_entries) {
  return {.text = MenuText(properties["label"].toString()),
          .visible = properties.value("visible", true).toBool(),
          .separator = properties["type"] == "separator",
          .enabled = properties.value("enabled", true).toBool(),
          .checkable = !properties["toggle-type"].toString().isEmpty(),
          .checked = properties["toggle-state"].toInt() == 1,
          .radio = properties["toggle-type"] == "radio",
          .opens = properties["children-display"] == "submenu" || holds_entries};
}

QMenu* PopUpNotifierMenu(const QString& service, const QString& path, QPoint at) {
  auto* menu = new NotifierMenu({service, path, "com.canonical.dbusmenu"}, 0, nullptr);
  QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
  menu->Fetch([menu, at] { menu->isEmpty() ? menu->deleteLater() : menu->popup(at); });
  return menu;
}

}  // namespace platform
