// The layout builder: fills a form from the numbered entries of a skin section, and empties it again. It knows
// pictures ("P"), buttons ("B") and animations ("A"); a program adds its own kinds, or replaces these.
//
// Elements are deleted when their section is removed: keep them in a QPointer, which then clears itself.
#pragma once

#include <QPointer>
#include <functional>
#include <map>

#include "framework/layout_entry.h"
#include "framework/skin_animation.h"
#include "framework/skin_button.h"

namespace framework {

struct LayoutOptions {
  Placement pictures = kPicturePlacement;
  bool busy_animation = false;         // the kind "AB" exists
  bool pause_for_every_frame = false;  // a paced removal also pauses for an animation's frames and timer
};

class Layout : public QObject {
  Q_OBJECT

 public:
  // A failure skips the entry, which is named on standard error.
  using Kind = std::function<Result<void>(const LayoutEntry&)>;
  using Kinds = std::vector<std::pair<QString, Kind>>;

  Layout(QWidget& form, Suite& suite, const LayoutOptions& options = {});

  void AddKinds(const Kinds& kinds);

  // Lays the section over whatever stands already. Places refer to `area`, or else to the form's size.
  void LoadLayout(const Skin& skin, const QString& section, Pacing pacing = {}, std::optional<QSize> area = {});
  // Removes the section that was laid last, newest element first.
  void ClearSection(Pacing pacing = {});
  void ClearLayout(Pacing pacing = {});
  // Changes whenever a section is laid or removed.
  int Revision() const { return revision_; }
  // Stops the animations and the hover highlighting for good.
  void Freeze();

  // The elements of the standing sections, in the order they were made.
  template <typename Element>
  std::vector<Element*> Elements() const;
  std::vector<SkinButton*> Buttons() const { return Elements<SkinButton>(); }
  // The last "AB" animation; may be null.
  SkinAnimation* BusyAnimation() const { return busy_animation_; }

  // What kinds are made of. Each shows the element and gives it the entry's name as its accessible name.
  Result<SkinPicture*> AddPicture(const LayoutEntry& entry);
  Result<SkinPicture*> AddPicture(const LayoutEntry& entry, QPixmap picture);
  Result<SkinButton*> AddButton(const LayoutEntry& entry, const Placement& placement = kButtonPlacement);
  Result<SkinAnimation*> AddAnimation(const LayoutEntry& entry);
  // A new control with the entry's place, colours and font.
  template <typename Control>
  Result<Control*> AddControl(const LayoutEntry& entry, const Placement& placement = kControlPlacement,
                              int look_fields = field::look::kWhole);
  // The same for a control that the form owns, which a removal leaves standing.
  static Result<void> PlaceControl(QWidget& control, const LayoutEntry& entry,
                                   const Placement& placement = kControlPlacement,
                                   int look_fields = field::look::kWhole);
  // Makes a child of the form an element of the section being laid, and shows it.
  void Adopt(QWidget* element);
  // The theme's picture or animation of that name. While a section is laid, each file is read once however many
  // entries name it; the next section reads it again, and so shows any change.
  Result<QPixmap> ThemePicture(const QString& name);
  Result<std::vector<GifFrame>> ThemeAnimation(const QString& name);

 Q_SIGNALS:
  // Sent from the event loop, so a command may remove the button that started it.
  void ButtonClicked(framework::SkinButton* button);

 private:
  using Section = std::vector<QPointer<QWidget>>;
  template <typename Value>
  using Reads = std::map<platform::Path, Result<Value>>;

  void Build(const LayoutEntry& entry, const QString& skin_name);
  int RemovalPauses(const QWidget& element) const;

  QWidget& form_;
  Suite& suite_;
  LayoutOptions options_;
  QHash<QString, Kind> kinds_;
  std::vector<Section> sections_;
  QPointer<SkinAnimation> busy_animation_;
  int revision_ = 0;
  // What the section being laid has read so far.
  std::optional<std::pair<Reads<QPixmap>, Reads<std::vector<GifFrame>>>> reads_;
};

template <typename Element>
std::vector<Element*> Layout::Elements() const {
  std::vector<Element*> found;
  for (const Section& section : sections_) {
    for (QWidget* element : section) {
      if (auto* wanted = qobject_cast<Element*>(element)) found.push_back(wanted);
    }
  }
  return found;
}

template <typename Control>
Result<Control*> Layout::AddControl(const LayoutEntry& entry, const Placement& placement, int look_fields) {
  auto control = std::make_unique<Control>(&form_);
  TRY(PlaceControl(*control, entry, placement, look_fields));
  Adopt(control.get());
  return control.release();
}

}  // namespace framework
