#include "tones.h"

#include <QDataStream>
#include <QIODevice>
#include <cmath>
#include <numbers>

namespace theme {

QByteArray EncodeTones(double volume, const QStringList& notes) {
  constexpr quint32 kRate = 22050;
  std::vector<qint16> samples;
  for (const QString& note : notes) {
    const double step = 2 * std::numbers::pi * note.section('/', 0, 0).toDouble() / kRate;
    const int count = note.section('/', 1).toInt() * kRate / 1000;
    for (int at = 0; at < count; ++at) {
      const double rise = std::min(at / (count * 0.08), 1.0);
      const double fade = std::pow(1 - static_cast<double>(at) / count, 2);
      const double wave = 0.85 * std::sin(step * at) + 0.15 * std::sin(2 * step * at);
      samples.push_back(static_cast<qint16>(32767 * volume * rise * fade * wave));
    }
  }

  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  stream.setByteOrder(QDataStream::LittleEndian);
  const auto size = static_cast<quint32>(samples.size() * sizeof(qint16));
  stream.writeRawData("RIFF", 4);
  stream << size + 36;
  stream.writeRawData("WAVEfmt ", 8);
  stream << quint32{16} << quint16{1} << quint16{1} << kRate << kRate * 2 << quint16{2} << quint16{16};
  stream.writeRawData("data", 4);
  stream << size;
  for (const qint16 sample : samples) stream << sample;
  return bytes;
}

}  // namespace theme
