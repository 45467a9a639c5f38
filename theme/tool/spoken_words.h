// Keeps the guide's list of spoken words true, by making it from the theme.
#pragma once

#include "platform/files/path.h"

namespace theme {

// Replaces each line "<!-- spoken words of SKIN -->" of the page with a table of that skin's phrases and buttons.
Result<void> ListSpokenWords(const platform::Path& page, const platform::Path& theme_folder);

}  // namespace theme
