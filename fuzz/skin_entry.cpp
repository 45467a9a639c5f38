// Skin entries: every numbered entry of every section is read as each kind of element reads it.
#include "framework/layout_entry.h"
#include "fuzz.h"

using namespace framework;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const platform::IniDocument skin(fuzz::Input(data, size));
  for (const QString& section : skin.Sections()) {
    const QStringList entries = skin.NumberedValues(section);
    for (qsizetype number = 0; number < entries.size(); ++number) {
      const LayoutEntry entry{section, static_cast<int>(number + 1), Fields(entries[number]), QSize(1024, 768)};
      for (const Placement& placement : {kControlPlacement, kPicturePlacement, kButtonPlacement}) {
        if (const auto place = entry.Place(placement)) {
          fuzz::Require(place->width() >= 0 && place->height() >= 0, "a place has no negative size");
        }
      }
      for (const int count : {field::look::kBackOnly, field::look::kColours, field::look::kWhole}) {
        (void)entry.ReadLook(count);
      }
      (void)IsProtectedEntry(entries[number]);
      (void)SizedOnScreen(entry.fields.Rectangle().value_or(QRect()), QSize(1920, 1080));
      for (int field = 1; field <= entry.fields.Count(); ++field) {
        const QString text = entry.fields.Text(field);
        (void)ParseSwitch(text);
        (void)ParseWholeNumber(text);
        (void)LeadingWholeNumber(text);
      }
    }
    for (const auto& [key, value] : skin.Entries(section)) {
      (void)ParseSwitch(value);
      (void)ParseWholeNumber(value);
    }
  }
  return 0;
}
