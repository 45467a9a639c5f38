// Where each kind of skin value keeps its fields, counted from 1 as `Fields` counts them. A numbered entry starts with
// its name, its kind and its place, and the kind's own fields follow; some keyed values have forms of their own. A
// field is read by these names, never by its number.
#pragma once

namespace framework::field {

// Every numbered entry. With fewer than `kCount` fields it has no place.
namespace entry {
enum : int { kName = 1, kKind, kX, kY, kWidth, kHeight, kCount = kHeight };
}

// A look, counted from its first field: back colour, text colour, font name, font size; a colour is three fields.
// `kBackOnly`, `kColours` and `kWhole` are how many of them a kind reads.
namespace look {
enum : int { kBack = 0, kFore = 3, kFontName = 6, kFontSize, kBackOnly = kFore, kColours = kFontName, kWhole };
}

// A control of any kind: the look follows the place.
namespace control {
enum : int { kLook = entry::kHeight + 1 };
}

// A button, "B". The command runs to the end of the line, commas included.
namespace button {
enum : int { kHoverSound = entry::kHeight + 1, kClickSound, kPasswordFlag, kCommand, kCount = kCommand };
}

// daverize.skn [STARTUP]: a picture entry without its kind; the place runs to the end.
namespace startup_picture {
enum : int { kName = 1, kPlace };
}

// A box under a named key, such as [INPUT] `InputBox` or the bar's `datetray`: a place, then a look. `kThroughBack` is
// the count of the place and the back colour.
namespace box {
enum : int {
  kPlace = 1,
  kLook = 5,
  kFontSize = kLook + look::kFontSize,
  kThroughBack = kLook + look::kBackOnly - 1,
};
}

// The mail editor's buttons, "emailbut0" and on: a picture between the kind and the place. From the kind on, the
// fields read as an ordinary entry's.
namespace editor_button {
enum : int { kFromKind = entry::kKind, kPicture };
}

// The browser's [DEFAULT] `LiHi`: the side panel, the page beside it, the list with its look, and the delete image.
// The list and the delete image lie within the panel.
namespace browser_panel {
enum : int {
  kPanel = 1,
  kPage = 5,
  kList = 9,
  kListLook = 13,
  kListFontSize = kListLook + look::kFontSize,
  kDeleteImage = 21,
  kCount = 24,
};
}

// The system information's [VOLUME] `volume0` to `volume9`: the places of a line's level bar, label and mute button.
namespace mixer_line {
enum : int { kLevel = 1, kLabel = 5, kMute = 9, kCount = 12 };
}

}  // namespace framework::field
