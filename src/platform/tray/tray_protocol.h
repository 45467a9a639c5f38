// What passes between the programs that own notification icons and the control that shows them.
#pragma once

#include <QImage>
#include <bit>
#include <functional>

class QWidget;

namespace platform {

// For the tray, dwData is 1 and the block is a TrayHeader followed by a record in one of the three layouts.
struct TrayCopyData {
  quint32 dwData;
  QByteArrayView block;
};

enum TrayMessage : quint32 { NIM_ADD, NIM_MODIFY, NIM_DELETE };
enum RecordFlags : quint32 { NIF_MESSAGE = 1, NIF_ICON = 2, NIF_TIP = 4, NIF_STATE = 8, NIF_INFO = 16 };
enum StateFlags : quint32 { NIS_HIDDEN = 1, NIS_SHAREDICON = 2 };

struct TrayHeader {
  quint32 signature;
  quint32 message;
};

struct RecordHead {
  quint32 cbSize;
  quint32 hWnd;
  qint32 uID;
  quint32 uFlags;
  quint32 uCallbackMessage;
  quint32 hIcon;
};

struct RecordA : RecordHead {
  char szTip[64];
};

struct RecordB : RecordHead {
  char16_t szTip[64];
};

struct RecordC : RecordHead {
  char16_t szTip[128];
  quint32 dwState;
  quint32 dwStateMask;
  char16_t szInfo[256];
  quint32 uTimeout;
  char16_t szInfoTitle[64];
  quint32 dwInfoFlags;
};

static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(RecordA) == 88 && sizeof(RecordB) == 152 && sizeof(RecordC) == 936);

enum MouseMessages {
  WM_MOUSEMOVE = 512,
  WM_LBUTTONDOWN,
  WM_LBUTTONUP,
  WM_LBUTTONDBLCLK,
  WM_RBUTTONDOWN,
  WM_RBUTTONUP,
  WM_RBUTTONDBLCLK,
  WM_MBUTTONDOWN,
  WM_MBUTTONUP,
  WM_MBUTTONDBLCLK,
};

// The owners of the icons, as the control sees them.
class TrayOwners {
 public:
  using Receiver = std::function<int(const TrayCopyData&)>;

  virtual ~TrayOwners() = default;

  // Their requests go to the receiver until Disconnect.
  virtual void Connect(Receiver receiver) = 0;
  virtual void Disconnect() = 0;
  // Never waits. False when the owner is gone.
  virtual bool PostMessage(quint32 owner, quint32 message, qint32 id, MouseMessages mouse) = 0;
  // What to paint in `picture`. An icon that is a window of its owner is laid over the picture instead.
  virtual QImage RealizeIcon(quint32 hIcon, QWidget& picture) = 0;
};

}  // namespace platform
