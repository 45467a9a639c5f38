#include "platform/speech/recogniser.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/speech/grammar.h"
#include "platform/speech/phrase_decoding.h"

namespace platform {

using namespace std::chrono_literals;

// The thread may outlive the recogniser, when a frozen sound server holds it.
struct Recogniser::Link {
  std::mutex mutex;
  std::condition_variable ended;
  Recogniser* owner = nullptr;
  bool running = false;

  bool IsWanted() {
    const std::scoped_lock lock(mutex);
    return owner != nullptr;
  }

  void Report(void (Recogniser::*signal)(const QString&), const QString& text) {
    const std::scoped_lock lock(mutex);
    if (owner)
      QMetaObject::invokeMethod(
          owner, [to = owner, signal, text] { (to->*signal)(text); }, Qt::QueuedConnection);
  }
};

Recogniser::Recogniser() : link_(std::make_shared<Link>()) { link_->owner = this; }

Recogniser::~Recogniser() {
  std::unique_lock lock(link_->mutex);
  link_->owner = nullptr;
  link_->ended.wait_for(lock, 2s, [this] { return !link_->running; });
}

void Recogniser::Listen(const Path& grammar) {
  link_->running = true;
  std::thread([link = link_, grammar] {
    if (const auto listened = Run(*link, grammar); !listened)
      link->Report(&Recogniser::Failed, listened.Failure().message);
    const std::scoped_lock lock(link->mutex);
    link->running = false;
    link->ended.notify_all();
  }).detach();
}

Result<void> Recogniser::Run(Link& link, const Path& grammar) {
  const QStringList phrases = TRY(ReadGrammar(grammar));
  PhraseDecoding* decoding = TRY(PhraseDecoding::Load());
  const PhraseDecoding::Decode decode = TRY(decoding->Create(phrases));

  // A tenth of a second at a time: few wake-ups, and still a prompt answer.
  std::array<int16_t, 5 * UtteranceCutter::kBlock> samples;
  const pa_sample_spec format{PA_SAMPLE_S16NE, kSpeechRate, 1};
  const pa_buffer_attr buffer{UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, sizeof samples};
  int code = 0;
  const std::unique_ptr<pa_simple, void (*)(pa_simple*)> microphone(
      pa_simple_new(nullptr, "QORIN Daverize", PA_STREAM_RECORD, nullptr, "Voice commands", &format, nullptr, &buffer,
                    &code),
      pa_simple_free);

  UtteranceCutter cutter;
  while (link.IsWanted()) {
    if (!microphone || pa_simple_read(microphone.get(), samples.data(), sizeof samples, &code) < 0) {
      return Error{QString("The microphone cannot be used: ") + pa_strerror(code)};
    }
    for (size_t at = 0; at < samples.size(); at += UtteranceCutter::kBlock) {
      const auto utterance = cutter.Feed(std::span(samples).subspan(at, UtteranceCutter::kBlock));
      for (const QString& phrase : utterance ? decode(*utterance) : QStringList())
        link.Report(&Recogniser::PhraseHeard, phrase);
    }
  }
  return {};
}

}  // namespace platform
