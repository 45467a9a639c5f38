#include "browser/addresses.h"

#include <QRegularExpression>
#include <QUrl>

namespace browser {
namespace {

QString Setting(framework::Suite& suite, const QString& name, const QString& fallback) {
  const QString stored = suite.Store().Read("Browser", name);
  return stored.isEmpty() ? fallback : stored;
}

bool IsWebAddress(const QString& text) {
  const QString address = text.trimmed();
  const bool web =
      address.startsWith("http://", Qt::CaseInsensitive) || address.startsWith("https://", Qt::CaseInsensitive);
  return web && !QUrl(address).host().isEmpty();
}

// A name of the local network: no dot, no blank.
bool IsAddressWithoutDot(const QString& text) {
  static const QRegularExpression kAddress(
      R"(^(?:(?<local>localhost|\[[0-9a-f:]+\])|(?<name>[\p{L}\p{N}][\p{L}\p{N}_-]*))(?::(?<port>[0-9]{1,5}))?(?<rest>[/?#]\S*)?$)",
      QRegularExpression::CaseInsensitiveOption);
  const auto match = kAddress.match(text);
  if (!match.hasMatch()) return false;
  const QString port = match.captured("port");
  if (!port.isEmpty() && (port.toInt() < 1 || port.toInt() > 65535)) return false;
  if (match.hasCaptured("local")) return true;
  // Digits alone are a number: "10:30", "1/2".
  static const QRegularExpression kDigits("^[0-9]+$");
  if (kDigits.match(match.captured("name")).hasMatch()) return false;
  return !port.isEmpty() || match.captured("rest").startsWith('/');
}

}  // namespace

QString HomeAddress(framework::Suite& suite) { return Setting(suite, "Home", kBlankPage); }

QString SupportAddress(framework::Suite& suite) {
  return Setting(suite, "Support", FileAddress(DocumentFolder(suite) / "index.htm"));
}

platform::SuitePath DocumentFolder(const framework::Suite& suite) { return suite.ProgramDir() / "Kartevo"; }

QString FileAddress(const platform::SuitePath& file) {
  return "file://" + QByteArray(file.Resolve().c_str()).toPercentEncoding("/");
}

SearchPage ChooseSearchPage(const QStringList& pages) {
  SearchPage chosen{.prefix = kShippedSearchPage};
  for (const QString& page : pages) {
    if (page.isEmpty()) continue;
    if (IsWebAddress(page)) return {page, chosen.refused};
    if (chosen.refused.isEmpty()) chosen.refused = page;
  }
  return chosen;
}

SearchPage SearchAddress(framework::Suite& suite, const QString& theme_page) {
  return ChooseSearchPage({theme_page, suite.Store().Read("Browser", "Search")});
}

std::optional<QString> TypedAddress(const QString& typed) {
  if (typed.contains('.')) return typed;
  const QString trimmed = typed.trimmed();
  // A file or folder of this computer is never a question for the search page on the web.
  if (trimmed.startsWith('/') || trimmed.startsWith("file:", Qt::CaseInsensitive)) return trimmed;
  if (IsAddressWithoutDot(trimmed)) return "http://" + trimmed;
  return std::nullopt;
}

QString SearchFor(const QString& words, const QString& search_prefix) {
  QString query = words;
  query.replace('%', "%25").replace('&', "%26").replace('#', "%23").replace('+', "%2B").replace(' ', '+');
  return search_prefix + query;
}

}  // namespace browser
