#include "platform/tray/notifier_item.h"

#include <QDBusArgument>
#include <QDBusObjectPath>

#include "platform/tray/notifier_icon.h"
#include "platform/tray/notifier_menu.h"

namespace platform {

namespace {

// A tool tip is an icon's name, its pictures, a title and a text with markup.
QString TipOf(const QVariantMap& properties) {
  QString title;
  if (const auto tip = properties["ToolTip"].value<QDBusArgument>();
      properties["ToolTip"].canConvert<QDBusArgument>() && tip.currentSignature() == "(sa(iiay)ss)") {
    tip.beginStructure();
    tip.asVariant();
    tip.asVariant();
    tip >> title;
    tip.endStructure();
  }
  if (title.isEmpty()) title = properties["Title"].toString();
  return title.isEmpty() ? properties["Id"].toString() : title;
}

}  // namespace

NotifierItem::NotifierItem(BusObject item, quint32 owner, TraySender& sender)
    : item_(std::move(item)), owner_(owner), sender_(sender) {
  // Every one of its signals says that some property has changed.
  item_.Listen({}, this, SLOT(Refresh()));
  Refresh();
}

NotifierItem::~NotifierItem() {
  if (menu_) menu_->deleteLater();
  sender_.Remove(owner_);
}

void NotifierItem::Activate(QPoint at) {
  if (only_a_menu_) return ShowMenu(at);
  item_.Ask("Activate", {at.x(), at.y()}, BusObject::kClickTimeout, this, [this, at](const QDBusMessage& reply) {
    const QDBusError error(reply);
    if (error.isValid() && error.type() != QDBusError::NoReply) ShowMenu(at);
  });
}

void NotifierItem::ShowMenu(QPoint at) {
  if (menu_path_.size() <= 1 || menu_path_ == "/NO_DBUSMENU") return item_.Tell("ContextMenu", {at.x(), at.y()});
  if (menu_) menu_->deleteLater();
  menu_ = PopUpNotifierMenu(item_.service, menu_path_, at);
}

// One question at a time, however fast the item changes.
void NotifierItem::Refresh() {
  stale_ = asking_;
  if (std::exchange(asking_, true)) return;
  item_.Properties().Ask("GetAll", {item_.interface}, BusObject::kNoTimeout, this, [this](const QDBusMessage& reply) {
    asking_ = false;
    if (reply.signature() == "a{sv}") Take(qdbus_cast<QVariantMap>(reply.arguments().front()));
    if (stale_) Refresh();
  });
}

void NotifierItem::Take(const QVariantMap& properties) {
  if (properties["Status"] == "Passive") return sender_.Remove(owner_);
  only_a_menu_ = properties["ItemIsMenu"].toBool();
  menu_path_ = properties["Menu"].value<QDBusObjectPath>().path();
  icon_ = NotifierIcon(properties);
  sender_.Show(owner_, TipOf(properties));
}

}  // namespace platform
