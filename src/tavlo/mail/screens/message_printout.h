// A message on paper: the suite's name and a rule on the first page, then the text in a typewriter font.
#pragma once

#include "platform/print/printer.h"

namespace tavlo {

Result<void> PrintMessagePage(QPrinter& printer, const QString& text);

}  // namespace tavlo
