#include "browser/addresses.h"

namespace browser {
namespace {

QString Setting(framework::Suite& suite, const QString& name, const QString& fallback) {
  const QString stored = suite.Store().Read("Browser", name);
  return stored.isEmpty() ? fallback : stored;
}

}  // namespace

QString HomeAddress(framework::Suite& suite) { return Setting(suite, "Home", kBlankPage); }

QString SearchAddress(framework::Suite& suite) { return Setting(suite, "Search", "https://www.ecosia.org/search?q="); }

QString SupportAddress(framework::Suite& suite) {
  return Setting(suite, "Support", FileAddress(DocumentFolder(suite) / "index.htm"));
}

platform::SuitePath DocumentFolder(const framework::Suite& suite) { return suite.ProgramDir() / "Kartevo"; }

QString FileAddress(const platform::SuitePath& file) {
  return "file://" + QByteArray(file.Resolve().c_str()).toPercentEncoding("/");
}

QString AddressOrSearch(const QString& typed, const QString& search_prefix) {
  if (typed.contains('.')) return typed;
  QString query = typed;
  query.replace('%', "%25").replace('&', "%26").replace('#', "%23").replace('+', "%2B").replace(' ', '+');
  return search_prefix + query;
}

}  // namespace browser
