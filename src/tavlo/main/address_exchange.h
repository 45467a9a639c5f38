// Importing and exporting the address book: the questions, the wait and the message of a failure.
#pragma once

#include "framework/main_window.h"

namespace tavlo {

void AddressImport(framework::MainWindow& window, const platform::Path& address_folder);
void AddressExport(framework::MainWindow& window, const platform::Path& address_folder);

}  // namespace tavlo
