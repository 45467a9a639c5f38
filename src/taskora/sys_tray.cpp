#include "taskora/sys_tray.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QtEndian>

namespace taskora {

using namespace platform;

namespace {

constexpr QPoint kFirstPlace(4, 2);
constexpr int kGap = 5;

SavedProperties Defaults() { return {{"IconWidth", 16}, {"BackColor", QPalette().color(QPalette::Button)}}; }

void SetWindowColour(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, colour);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

}  // namespace

class SysTray::Picture : public QWidget {
 public:
  explicit Picture(SysTray& tray) : QWidget(&tray), tray_(tray) { setMouseTracking(true); }

  Content content;
  QImage icon;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, icon);
  }
  void mouseMoveEvent(QMouseEvent*) override { tray_.Post(content.key, WM_MOUSEMOVE); }
  void mousePressEvent(QMouseEvent* event) override {
    tray_.Post(content.key, event->button() == Qt::LeftButton ? WM_LBUTTONDOWN : WM_RBUTTONDOWN);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    tray_.Post(content.key, event->button() == Qt::LeftButton ? WM_LBUTTONUP : WM_RBUTTONUP);
  }
  void mouseDoubleClickEvent(QMouseEvent*) override { tray_.Post(content.key, WM_LBUTTONDBLCLK); }

 private:
  SysTray& tray_;
};

QString TrayIconKey(quint32 owner, qint32 id) {
  return QString("K%1-%2").arg(QString::number(owner, 16).toUpper()).arg(id);
}

SysTray::SysTray(TrayOwners& owners, Clock clock, QWidget* parent)
    : QWidget(parent), owners_(owners), clock_(std::move(clock)) {
  resize(151, 20);
  setMouseTracking(true);
  ReadProperties({});
}

SysTray::~SysTray() { UnLoadSysTrayHandler(); }

void SysTray::SetBackColor(const QColor& colour) { SetWindowColour(*this, colour); }

void SysTray::ReadProperties(const SavedProperties& saved) {
  const SavedProperties values = WithDefaults(saved, Defaults());
  SetIconWidth(values["IconWidth"].toInt());
  SetBackColor(values["BackColor"].value<QColor>());
}

SavedProperties SysTray::WriteProperties() const {
  return WithoutDefaults({{"IconWidth", IconWidth()}, {"BackColor", BackColor()}}, Defaults());
}

void SysTray::LoadSysTrayHandler() {
  loaded_ = true;
  owners_.Connect([this](const TrayCopyData& data) {
    if (data.dwData != 1) return 0;
    if (loaded_) ProcessTrayMessage(data.block);
    return 1;
  });
}

void SysTray::UnLoadSysTrayHandler() {
  if (!std::exchange(loaded_, false)) return;
  icon_collection_.clear();
  owners_.Disconnect();
}

void SysTray::ProcessTrayMessage(QByteArrayView block) {
  if (block.size() < qsizetype{sizeof(TrayHeader)}) return;
  const auto message = qFromLittleEndian<quint32>(block.data() + offsetof(TrayHeader, message));
  const QByteArrayView record = block.sliced(sizeof(TrayHeader));
  const auto head = ReadRecordHead(record, RecordLayout::C);
  if (!head) return;

  const QString key = TrayIconKey(head->hWnd, head->uID);
  if (message == NIM_DELETE) return Remove(key);
  const bool known = icon_collection_.contains(key);
  if (message != NIM_ADD && !(message == NIM_MODIFY && known)) return;
  CTrayIcon& icon = icon_collection_.try_emplace(key, owners_, clock_).first->second;
  icon.ModifyFromNID(record);
  known ? UpdateIcon(icon.hIcon(), key, icon.ToolTipText()) : AddIcon(icon.hIcon(), key, icon.ToolTipText());
}

void SysTray::AddIcon(quint32 hIcon, const QString& sKey, const QString& sToolTip) {
  if (FindPicture(sKey) != pictures_.end()) return UpdateIcon(hIcon, sKey, sToolTip);
  const QPoint place =
      pictures_.empty() ? kFirstPlace : pictures_.back()->pos() + QPoint(pictures_.back()->width() + kGap, 0);
  Picture& picture = *pictures_.emplace_back(new Picture(*this));
  picture.setGeometry({place, QSize(icon_width_, icon_width_)});
  Draw(picture, {hIcon, sKey, sToolTip});
  picture.show();
}

void SysTray::UpdateIcon(quint32 hIcon, const QString& sKey, const QString& sToolTip) {
  if (const auto picture = FindPicture(sKey); picture != pictures_.end()) Draw(**picture, {hIcon, sKey, sToolTip});
}

void SysTray::DeleteIcon(const QString& sKey) {
  auto picture = FindPicture(sKey);
  if (picture == pictures_.end()) return;
  for (; picture + 1 != pictures_.end(); ++picture) Draw(**picture, picture[1]->content);
  // It may be handling the very mouse event that found its owner gone.
  pictures_.back()->hide();
  pictures_.back()->deleteLater();
  pictures_.pop_back();
}

void SysTray::mouseMoveEvent(QMouseEvent* event) {
  Q_EMIT MouseMove(event->buttons(), event->modifiers(), event->position());
}

void SysTray::Draw(Picture& picture, const Content& content) {
  picture.content = content;
  picture.setAccessibleName(content.tip);
  picture.setToolTip(content.tip.isEmpty() ? QString() : Qt::convertFromPlainText(content.tip));
  SetWindowColour(picture, BackColor());
  picture.icon = owners_.RealizeIcon(content.icon, picture);
  if (!picture.icon.isNull()) {
    const QSize size = QSize(icon_width_, icon_width_) * devicePixelRatio();
    picture.icon = picture.icon.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.icon.setDevicePixelRatio(devicePixelRatio());
  }
  picture.update();
}

std::vector<SysTray::Picture*>::iterator SysTray::FindPicture(const QString& key) {
  return std::ranges::find(pictures_, key, [](const Picture* picture) { return picture->content.key; });
}

// The key is a copy, because a removal gives the picture its neighbour's.
void SysTray::Post(QString key, MouseMessages message) {
  const auto icon = icon_collection_.find(key);
  if (icon != icon_collection_.end() && !icon->second.PostCallbackMessage(message)) Remove(key);
}

void SysTray::Remove(const QString& key) {
  icon_collection_.erase(key);
  DeleteIcon(key);
}

}  // namespace taskora
