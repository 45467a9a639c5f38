// The addresses that the user can set, in the settings store's section `Browser`, and what typed text stands for.
#pragma once

#include "framework/suite.h"

namespace browser {

inline constexpr auto kBlankPage = "about:blank";
// A query follows it directly.
inline constexpr auto kShippedSearchPage = "https://www.ecosia.org/search?q=";

QString HomeAddress(framework::Suite& suite);
QString SupportAddress(framework::Suite& suite);

// The tree that the document viewer shows.
platform::SuitePath DocumentFolder(const framework::Suite& suite);
QString FileAddress(const platform::SuitePath& file);

// Search words are appended to a search page, so one that is no web address could run a script in the page shown.
struct SearchPage {
  QString prefix;
  // A page that was set but is no http or https address, and so passed over; or "".
  QString refused;
};

// The first of the pages that is set and a web address, in the order given; else the shipped one.
SearchPage ChooseSearchPage(const QStringList& pages);
// A theme's page comes before the user's, the store's key `Search`.
SearchPage SearchAddress(framework::Suite& suite, const QString& theme_page = {});

// A text with a dot is an address as it stands. Without one, `localhost`, a bracketed IPv6 address, a host with a
// port and a name followed by a path are addresses too, which get "http://", and so are a full path and a `file:`
// address, which stay as they are. Nothing for any other text, which is searched for.
std::optional<QString> TypedAddress(const QString& typed);
// The words as a query: a blank is "+", and what would end the query or change its meaning is escaped.
QString SearchFor(const QString& words, const QString& search_prefix);

}  // namespace browser
