// A control's properties as its container keeps them, by name. What has its default value is not kept.
#pragma once

#include <QVariantMap>

namespace taskora {

using SavedProperties = QVariantMap;

inline SavedProperties WithoutDefaults(SavedProperties values, const SavedProperties& defaults) {
  values.removeIf([&](SavedProperties::iterator each) { return each.value() == defaults[each.key()]; });
  return values;
}

inline SavedProperties WithDefaults(const SavedProperties& saved, SavedProperties defaults) {
  defaults.insert(saved);
  return defaults;
}

}  // namespace taskora
