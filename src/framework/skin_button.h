// A layout's button. It lights up under the mouse, showing its hover picture and playing its hover sound. In a dialog
// it also takes the keyboard by Tab, and then shows a line inside its edge.
#pragma once

#include <QAbstractButton>
#include <QMap>

#include "framework/suite.h"

namespace framework {

struct ButtonEntry {
  QString section;
  int number;  // of the entry, not of the button
  QString picture;
  QString hover_sound;
  QString click_sound;
  QString command;
};

class SkinButton : public QAbstractButton {
  Q_OBJECT

 public:
  SkinButton(QWidget* form, Suite& suite, ButtonEntry entry, QPixmap picture);

  const ButtonEntry& Entry() const { return entry_; }
  const QString& Command() const { return entry_.command; }
  bool IsLit() const { return lit_; }

  // What it shows while the mouse is elsewhere: "" its picture, "a" the hover picture, "b" the selected picture. The
  // letter goes before the extension of the picture's name.
  void SetRestingPicture(const QString& letter);
  // A frozen button ignores the mouse coming and going.
  void SetFrozen(bool frozen) { frozen_ = frozen; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Where the mouse is, in the button's pixels.
  void Follow(QPoint at);
  bool OnOuterBorder(QPoint at) const;
  void Watch(bool watching);
  void UpdateHover(bool inside);
  const QPixmap& Variant(const QString& letter);

  Suite& suite_;
  ButtonEntry entry_;
  QMap<QString, QPixmap> variants_;
  QString resting_;
  bool lit_ = false;
  bool frozen_ = false;
  bool watching_ = false;
};

}  // namespace framework
