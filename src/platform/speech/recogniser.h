// The speech recogniser: listens to the sound server's default input on a thread of its own, entirely offline.
#pragma once

#include <QObject>
#include <memory>

#include "platform/files/path.h"

namespace platform {

class Recogniser : public QObject {
  Q_OBJECT

 public:
  Recogniser();
  ~Recogniser() override;

  // Listens for the phrases of the grammar file until it is destroyed.
  void Listen(const Path& grammar);

 Q_SIGNALS:
  // In the grammar's own spelling.
  void PhraseHeard(const QString& phrase);
  // It is no longer listening.
  void Failed(const QString& reason);

 private:
  struct Link;
  static Result<void> Run(Link& link, const Path& grammar);

  std::shared_ptr<Link> link_;
};

}  // namespace platform
