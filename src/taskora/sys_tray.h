// The tray host control: shows other programs' notification icons in a row, and hands them their mouse events.
#pragma once

#include <QWidget>
#include <map>

#include "taskora/saved_properties.h"
#include "taskora/tray_icon.h"

namespace taskora {

// "K1A2B-1" for the icon 1 of the window 0x1A2B.
QString TrayIconKey(quint32 owner, qint32 id);

class SysTray : public QWidget {
  Q_OBJECT

 public:
  SysTray(platform::TrayOwners& owners, platform::Clock clock, QWidget* parent = nullptr);
  ~SysTray() override;

  // Both reach an icon's picture only when that is next drawn.
  int IconWidth() const { return icon_width_; }
  void SetIconWidth(int width) { icon_width_ = width; }
  QColor BackColor() const { return palette().color(QPalette::Window); }
  void SetBackColor(const QColor& colour);
  QPaintDevice* hdc() { return this; }
  WId hwnd() const { return winId(); }

  void ReadProperties(const SavedProperties& saved);
  SavedProperties WriteProperties() const;

  void LoadSysTrayHandler();
  // The pictures stay, but no longer answer the mouse.
  void UnLoadSysTrayHandler();

  // The pictures alone; the owners' requests come through the handler.
  void AddIcon(quint32 hIcon, const QString& sKey, const QString& sToolTip);
  void UpdateIcon(quint32 hIcon, const QString& sKey, const QString& sToolTip);
  void DeleteIcon(const QString& sKey);

 Q_SIGNALS:
  // Part of the control's interface, but never sent.
  void DblClick();
  // Over the free surface only.
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPointF at);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  class Picture;
  struct Content {
    quint32 icon;
    QString key;
    QString tip;
  };

  void ProcessTrayMessage(QByteArrayView block);
  void Draw(Picture& picture, const Content& content);
  std::vector<Picture*>::iterator FindPicture(const QString& key);
  void Post(QString key, MouseMessages message);
  void Remove(const QString& key);

  platform::TrayOwners& owners_;
  platform::Clock clock_;
  int icon_width_;
  bool loaded_ = false;
  std::map<QString, CTrayIcon> icon_collection_;
  std::vector<Picture*> pictures_;
};

}  // namespace taskora
