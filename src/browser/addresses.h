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

// A text with a dot is an address as it stands. Without one, `localhost`, a bracketed IPv6 address, a host with a
// port and a name followed by a path are addresses too, which get "http://". Nothing for any other text, which is
// searched for.
std::optional<QString> TypedAddress(const QString& typed);
// The words as a query: a blank is "+", and what would end the query or change its meaning is escaped.
QString SearchFor(const QString& words, const QString& search_prefix);

}  // namespace browser
