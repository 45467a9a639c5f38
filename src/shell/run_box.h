// The run box: an edit line with the remembered commands always open below it.
#pragma once

#include <QLineEdit>
#include <QListWidget>

namespace shell {

class RunBox : public QWidget {
  Q_OBJECT

 public:
  explicit RunBox(QWidget* panel);

  QString Text() const { return line_.text(); }
  void SetHistory(const QStringList& commands) { history_.addItems(commands); }

 Q_SIGNALS:
  // By a double click or the Enter key.
  void Chosen();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit line_{this};
  QListWidget history_{this};
};

}  // namespace shell
