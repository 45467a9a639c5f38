// The addresses that the user can set, in the settings store's section `Browser`, and what typed text stands for.
#pragma once

#include "framework/suite.h"

namespace browser {

inline constexpr auto kBlankPage = "about:blank";

QString HomeAddress(framework::Suite& suite);
// A query follows it directly.
QString SearchAddress(framework::Suite& suite);
QString SupportAddress(framework::Suite& suite);

// The tree that the document viewer shows.
platform::SuitePath DocumentFolder(const framework::Suite& suite);
QString FileAddress(const platform::SuitePath& file);

// A text with a dot is an address as it stands; any other is searched for.
QString AddressOrSearch(const QString& typed, const QString& search_prefix);

}  // namespace browser
