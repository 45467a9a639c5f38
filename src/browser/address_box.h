// The box for addresses and search words, with the history as its list.
#pragma once

#include <QComboBox>

namespace browser {

class AddressBox : public QComboBox {
  Q_OBJECT

 public:
  explicit AddressBox(QWidget* form);

  void SetList(const QStringList& addresses);
  void SetAddress(const QString& address);
  // As SetAddress, but what the user is typing is spared.
  void FollowAddress(const QString& address);

 Q_SIGNALS:
  void Entered(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool IsBeingTyped() const;
};

}  // namespace browser
