// Runs against servers that misbehave on purpose. The well-behaved ones are in desktop/test_mail.py.

#include <QProcess>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <future>

#include "mail/fixture.h"
#include "tavlo/mail/transfer/intake.h"
#include "tavlo/mail/transfer/phases.h"

namespace mail {
namespace {

// A certificate for 127.0.0.1, which the client is told to trust.
struct Certificate : test::Scratch {
  Certificate() {
    const QString key = platform::PathText(*this / "key.pem"), certificate = platform::PathText(*this / "cert.pem");
    QProcess::execute("openssl",
                      QStringList{"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                                  "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key,
                                  "-out", certificate, "-days", "2"});
    qputenv("SSL_CERT_FILE", certificate.toLocal8Bit());
    configuration.setLocalCertificate(QSslCertificate::fromPath(certificate).value(0));
    configuration.setPrivateKey(QSslKey(Read("key.pem"), QSsl::Ec));
  }

  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
};

const QSslConfiguration& ServerTls() {
  static const Certificate certificate;
  return certificate.configuration;
}

// Answers a line by the longest key that it starts with; "" keeps silent, and "hang up" does. A yes to STLS or
// STARTTLS starts TLS.
class ScriptedServer : QTcpServer {
 public:
  using Script = QMap<QByteArray, QByteArray>;

  ScriptedServer(const QByteArray& greeting, Script script, const Script& changes)
      : greeting_(greeting), script_(std::move(script)) {
    script_.insert(changes);
    ServerTls();
    listen(QHostAddress::LocalHost);
  }

  QString Address() const { return "127.0.0.1:" + QString::number(serverPort()); }

  QByteArray heard;

 private:
  void incomingConnection(qintptr descriptor) override {
    auto* client = new QSslSocket(this);
    client->setSocketDescriptor(descriptor);
    client->setSslConfiguration(ServerTls());
    client->write(greeting_ + "\r\n");
    connect(client, &QSslSocket::readyRead, [=, this] {
      while (client->canReadLine()) Answer(*client);
    });
  }

  void Answer(QSslSocket& client) {
    const QByteArray line = client.readLine();
    heard += line;
    QByteArray answer;
    for (const QByteArray& key : script_.keys()) {
      if (line.startsWith(key)) answer = script_[key];
    }
    if (answer == "hang up") return client.disconnectFromHost();
    if (!answer.isEmpty()) client.write(answer + "\r\n");
    const bool yes_to_tls =
        (line.startsWith("STLS") && answer == "+OK") || (line.startsWith("STARTTLS") && answer.startsWith("220"));
    if (yes_to_tls) client.startServerEncryption();
  }

  QByteArray greeting_;
  Script script_;
};

// The greeting invites APOP, which would give away what the password is to anyone who tries a list of words.
ScriptedServer Pop3(const ScriptedServer::Script& changes = {}) {
  return {"+OK ready <1896.697170952@x>",
          {{"", "+OK"},
           {"CAPA", "+OK\r\nSTLS\r\n."},
           {"STAT", "+OK 2 99"},
           {"RETR 1", "+OK\r\nSubject: one\r\n\r\n..dot\n.\r\nmore\r\n."},
           {"RETR 2", "+OK\r\nSubject: two\r\n\r\n."}},
          changes};
}

ScriptedServer Smtp(const ScriptedServer::Script& changes = {}) {
  return {"220 x",
          {{"EHLO", "250-x\r\n250-STARTTLS\r\n250 AUTH PLAIN"},
           {"STARTTLS", "220 go"},
           {"AUTH", "334 "},
           {"AHVz", "235 ok"},
           {"MAIL", "250 ok"},
           {"RCPT", "250 ok"},
           {"RCPT TO:<unknown", "550 No such user"},
           {"DATA", "354 go"},
           {".\r\n", "250 ok"},
           {"QUIT", "221 bye"}},
          changes};
}

struct Transfer : test::Mailbox, testing::Test {
  void AddAccount(const QString& pop3, const QString& smtp = {}) {
    accounts.emplace_back("  Home|" + pop3 + "|user|secret|1|1|" + smtp + "|a@x|Ann|");
  }
  void Queue(const QString& to, const QString& from = "\"Ann\" <a@x>") {
    Add(kOutbox, {.summary = {.subject = to, .from = from, .to = to}});
  }
  QString Run(std::chrono::seconds patience = std::chrono::seconds(30)) {
    QStringList lines;
    const SendReceiveRun run{.store = store,
                             .accounts = accounts,
                             .texts = {"L", "M", "N", "O", "P", "Q", "S"},
                             .status = [&](const QStringList& more) { lines += more; },
                             .patience = patience};
    const auto done = std::async(std::launch::async, [&] {
      FetchAccounts(run);
      SendOutbox(run);
    });
    EXPECT_TRUE(test::Eventually([&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    return lines.join('|');
  }

  Accounts accounts;
};

TEST_F(Transfer, AFailedAccountKeepsWhatArrivedDeletesNothingAndHoldsUpNobody) {
  const auto broken = Pop3({{"RETR 2", "-ERR gone"}}), sound = Pop3(), smtp = Smtp();
  AddAccount("", smtp.Address());
  AddAccount(broken.Address());
  AddAccount("host:port");
  AddAccount(sound.Address());
  Queue("b@x");
  EXPECT_EQ(Run(),
            "DS2: L UFCA-HOME|DS2: M|DS2: O (1)|DS2: AsyncError: -ERR gone( 71)|"
            "DS3: AsyncError: \"host:port\" has no valid port( 22)|"
            "DS4: L UFCA-HOME|DS4: M|DS4: O (1)|DS4: P|Q: M|Q: S (1)|Q: P");
  EXPECT_EQ(Read(kInbox, 1).text, ".dot\n.\r\nmore\r\n");
  EXPECT_FALSE(broken.heard.contains("DELE"));
  EXPECT_TRUE(sound.heard.endsWith("DELE 1\r\nDELE 2\r\nQUIT\r\n"));
}

TEST_F(Transfer, MailThatCannotBeStoredIsNeitherRegisteredNorDeleted) {
  const auto server = Pop3();
  AddAccount(server.Address());
  Write("Email/0/data.mdb", QByteArray(4096, 'x'));
  EXPECT_TRUE(Run().contains("AsyncError"));
  EXPECT_FALSE(server.heard.contains("DELE"));
  Write("Email/0/data.mdb", "");
  Run();
  EXPECT_EQ(Subjects(kInbox), "two,one");
}

TEST(Intake, DISABLED_Child) {
  const MailStore store(platform::SuitePath(test::KilledFolder().parent_path()));
  auto intake = Intake::Open(store);
  ASSERT_TRUE(intake);
  intake->StoreReceivedMessage("Message-ID: <one@x>\r\nSubject: one\r\n\r\nbody\r\n");
  ASSERT_TRUE(intake->Commit(QDateTime({2026, 1, 1}, {12, 0})));
}

TEST(Intake, KilledAtAnyStepHasTheMailRegisteredOnlyIfTheInboxHoldsIt) {
  const test::Mailbox box;
  const platform::Path email = box / "Email";
  const platform::IniFile register_file(box.store.RegisterFile());
  const std::vector<std::string> records = test::Records();
  std::set<bool> outcomes;
  test::KilledAtEachStep(
      "Intake.DISABLED_Child", email,
      [&] {
        std::filesystem::remove_all(email);
        EXPECT_TRUE(test::Ok(box.store.InitEmail()));
        box.Write("Email/incomming.ini", "[MESID]\r\nolder@x=1\r\n");
      },
      [&](int step, const std::string& call) {
        EXPECT_TRUE(test::Ok(box.store.InitEmail()));
        const bool stored = box.Subjects(kInbox) == "one";
        EXPECT_TRUE(stored || box.Subjects(kInbox).isEmpty()) << step << call;
        EXPECT_EQ(register_file.ReadIniValue("MESID", "one@x").has_value(), stored) << step << call;
        EXPECT_TRUE(register_file.ReadIniValue("MESID", "older@x")) << step << call;
        EXPECT_EQ(test::HiddenFiles(email), std::vector<std::string>()) << step << call;
        EXPECT_EQ(test::Journals(email), std::vector<std::string>()) << step << call;
        EXPECT_EQ(test::Records(), records) << step << call;
        outcomes.insert(stored);
      });
  EXPECT_EQ(outcomes.size(), 2);
}

// The register waits under a hidden name before it takes the place of incomming.ini.
TEST(Intake, AFullDiskIsToldFirstNamingTheRegisterOrTheMailFolder) {
  const test::Scratch scratch;
  test::WithOwnMounts([&] {
    const platform::Path suite_folder = test::MountSmallVolume(scratch / "suite", "1m");
    const MailStore store{platform::SuitePath(suite_folder)};
    ASSERT_TRUE(test::Ok(store.InitEmail()));
    auto intake = Intake::Open(store);
    ASSERT_TRUE(intake);
    intake->StoreReceivedMessage("Message-ID: <one@x>\r\nSubject: one\r\n\r\nbody\r\n");
    test::FillDisk(suite_folder);
    const QDateTime now({2026, 1, 1}, {12, 0});
    const Result<qsizetype> committed = intake->Commit(now);
    ASSERT_FALSE(committed);
    test::ExpectToldOfAFullDisk(committed.Failure().message, {platform::PathText(store.RegisterFile())});
    const Result<void> added = store.Add(kInbox, {{.summary = {.subject = "two"}, .text = "body"}}, now);
    ASSERT_FALSE(added);
    test::ExpectToldOfAFullDisk(added.Failure().message, {platform::PathText(suite_folder / "Email" / kInbox)});
    EXPECT_EQ(store.LoadMessageList(kInbox)->size(), 0);
  });
}

// Someone on the way can hide the offer of TLS, or take it back, as easily as a server that has none.
TEST_F(Transfer, NoPasswordGoesOverAConnectionThatIsNotEncrypted) {
  const QByteArray offer = "+OK\r\nSTLS\r\n.", hidden = "The server offers no encryption, so the password was not sent";
  const QString taken_back = "The server did not start the encryption that it offered ";
  const struct {
    ScriptedServer::Script pop3, smtp;
    QString pop3_says, smtp_says;
  } cases[] = {
      {{{"CAPA", "-ERR"}}, {{"EHLO", "250-x\r\n250 AUTH PLAIN"}}, hidden, hidden},
      {{{"CAPA", "+OK\r\nUSER\r\nSASL PLAIN\r\n."}}, {{"EHLO", "500 What?"}, {"HELO", "250 x"}}, hidden, hidden},
      {{{"CAPA", offer}, {"STLS", "-ERR"}},
       {{"STARTTLS", "454 Not now"}},
       taken_back + "(-ERR)",
       taken_back + "(454 Not now)"},
      {{{"CAPA", offer}, {"STLS", "+OK\r\n+OK"}},
       {{"STARTTLS", "454 Not now"}},
       taken_back + "(text was slipped in before it)",
       taken_back + "(454 Not now)"},
      {{{"CAPA", offer}, {"STLS", "-ERR"}}, {{"STARTTLS", "250 ok"}}, taken_back + "(-ERR)", taken_back + "(250 ok)"},
  };
  Queue("b@x");
  for (const auto& [pop3_script, smtp_script, pop3_says, smtp_says] : cases) {
    const auto pop3 = Pop3(pop3_script), smtp = Smtp(smtp_script);
    accounts.clear();
    AddAccount(pop3.Address(), smtp.Address());
    const QString lines = Run();
    EXPECT_TRUE(lines.startsWith("DS1: AsyncError: " + pop3_says)) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QRegularExpression("Q: Error [0-9]+ - " + QRegularExpression::escape(smtp_says))))
        << lines.toStdString();
    for (const QByteArray word : {"USER", "PASS", "APOP", "AUTH"}) {
      EXPECT_FALSE(pop3.heard.contains(word) || smtp.heard.contains(word))
          << word.data() << " in " << lines.toStdString();
    }
  }
  EXPECT_EQ(Subjects(kOutbox), "b@x");
  EXPECT_FALSE(Read(kOutbox, 1).summary.read);
}

TEST_F(Transfer, AnEmptyRefusalIsNamedAsSuch) {
  const auto server = Pop3({{"USER", "\r\n"}});
  AddAccount(server.Address());
  EXPECT_TRUE(Run().contains("AsyncError: The server gives an empty answer( 71)"));
}

TEST_F(Transfer, ASilentOrVanishingServerGivesAnErrorLine) {
  const auto silent = Pop3({{"PASS", ""}}), vanishing = Pop3({{"RETR 1", "hang up"}}), smtp = Smtp({{".\r\n", ""}});
  AddAccount(silent.Address(), smtp.Address());
  AddAccount(vanishing.Address());
  Queue("b@x");
  EXPECT_EQ(Run(std::chrono::seconds(1)).count("Error"), 3);
  EXPECT_EQ(Subjects(kOutbox), "b@x");
}

TEST_F(Transfer, OnlyAnAcceptedMessageLeavesTheOutbox) {
  const auto smtp = Smtp();
  AddAccount("", smtp.Address());
  Queue("stranger@x", "\"Bob\" <b@x>");
  Queue("b@x, unknown@x");
  Queue("b@x");
  EXPECT_EQ(Run(),
            "Q: Error 2 - No account has the sender \"Bob\" <b@x>|"
            "Q: M|Q: Error 55 - 550 No such user|Q: S (2)|Q: M|Q: S (3)|Q: P");
  EXPECT_EQ(Subjects(kSent), "b@x");
  EXPECT_FALSE(smtp.heard.contains("stranger"));
}

}  // namespace
}  // namespace mail
