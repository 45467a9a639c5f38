// Starting the MIME library, and owning what it hands out.
#pragma once

#include <gmime/gmime.h>

#include <QByteArray>
#include <memory>
#include <mutex>

namespace mail {

struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename Object>
using Owned = std::unique_ptr<Object, Unref>;

inline void StartGMime() {
  static std::once_flag started;
  std::call_once(started, g_mime_init);
}

inline QByteArray TakeText(char* text) {
  QByteArray copy(text);
  g_free(text);
  return copy;
}

inline Owned<GMimeStream> StreamOf(QByteArrayView bytes) {
  return Owned<GMimeStream>(g_mime_stream_mem_new_with_buffer(bytes.isNull() ? "" : bytes.data(), bytes.size()));
}

// What `write` puts into the stream it is given.
template <typename Write>
QByteArray WrittenBytes(Write write) {
  const Owned<GMimeStream> stream(g_mime_stream_mem_new());
  write(stream.get());
  const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
  return {reinterpret_cast<const char*>(bytes->data), bytes->len};
}

inline QByteArray SourceOf(GMimeMessage* message) {
  const std::unique_ptr<GMimeFormatOptions, decltype(&g_mime_format_options_free)> options(g_mime_format_options_new(),
                                                                                           g_mime_format_options_free);
  g_mime_format_options_set_newline_format(options.get(), GMIME_NEWLINE_FORMAT_DOS);
  return WrittenBytes(
      [&](GMimeStream* out) { g_mime_object_write_to_stream(GMIME_OBJECT(message), options.get(), out); });
}

}  // namespace mail
