#include "framework/dispatcher.h"

#include "framework/messages.h"
#include "framework/password_gate.h"

namespace framework {

Dispatcher::Dispatcher(Suite& suite, QWidget& owner, const Skin& skin, DialogManner manner, DispatchOptions options,
                       Hooks hooks)
    : suite_(suite), owner_(owner), skin_(skin), manner_(manner), options_(options), hooks_(std::move(hooks)) {}

void Dispatcher::Serve(const Layout& layout) {
  QObject::connect(&layout, &Layout::ButtonClicked, &owner_,
                   [this](const SkinButton* button) { Click(button->Entry()); });
}

void Dispatcher::Click(ButtonEntry button) {
  Run([&] {
    if (options_.password_gate && !PassPasswordGate(suite_, &owner_, skin_, button, manner_)) return;
    // The password box may have outlived the window's wish to stay.
    if (!hooks_.open()) return;
    if (options_.click_sound) suite_.PlaySkinSound(button.click_sound);
    hooks_.command(button);
  });
}

void Dispatcher::RunWord(const QString& command) const {
  if (commands_.Run(command)) return;
  const platform::Opener& opener = suite_.Opener();
  ShowRefusal(&owner_,
              options_.opening == Opening::Open ? opener.OpenCommand(command) : opener.StartCommandLine(command));
}

bool Dispatcher::Run(const std::function<void()>& work) {
  if (!hooks_.open() || (options_.exclusive && busy_)) return false;
  if (!options_.exclusive) {
    work();
    return true;
  }
  busy_ = true;
  if (hooks_.busy_changed) hooks_.busy_changed(true);
  work();
  busy_ = false;
  if (hooks_.busy_changed) hooks_.busy_changed(false);
  return true;
}

}  // namespace framework
