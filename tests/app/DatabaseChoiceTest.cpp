#include "ConnectionDialog.h"
#include "DatabaseSettings.h"
#include "QStringPrinter.h"
#include "ScriptedMessages.h"
#include "SecurityModule.h"
#include "TestDatabase.h"
#include "db/DefaultDatabase.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DatabaseChoice, TheCommandLineWinsOverTheSavedChoiceWhichWinsOverTheEmbeddedFile) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("zarade.ini")), QSettings::IniFormat);

    DatabaseUrlChoice choice = ChooseDatabaseUrl(QString(), settings);
    EXPECT_EQ(DatabaseUrlSource::Default, choice.source) << "the first run";
    EXPECT_EQ(DefaultDatabaseUrl(), choice.url);

    SaveDatabaseUrl(settings, QStringLiteral("mysql://zarade:pw@dbserver:3306/zarade"));
    choice = ChooseDatabaseUrl(QStringLiteral("  "), settings);
    EXPECT_EQ(DatabaseUrlSource::Configuration, choice.source);
    EXPECT_EQ(QStringLiteral("mysql://zarade@dbserver:3306/zarade"), choice.url) << "saved without its password";

    choice = ChooseDatabaseUrl(QStringLiteral("/tmp/other.db"), settings);
    EXPECT_EQ(DatabaseUrlSource::CommandLine, choice.source);
    EXPECT_EQ(QStringLiteral("/tmp/other.db"), choice.url);
}

TEST(SecurityModule, ConnectsAndPreparesTheDatabaseOrSaysWhyNot) {
    REQUIRE_TEST_DATABASE();
    TestDatabase db;
    db.open(false);
    ScriptedMessages messages;

    TSecurityModule security(db.url(), messages);
    EXPECT_FALSE(security.DatabaseConnection()->isConnected());
    EXPECT_TRUE(security.Connect());
    EXPECT_TRUE(security.DatabaseConnection()->tableExists(QStringLiteral("salary")));
    EXPECT_TRUE(security.Connect()) << "an open connection stays as it is";
    EXPECT_TRUE(messages.shown.empty());

    TSecurityModule unreachable(QStringLiteral("mysql://zarade:tajna@127.0.0.1:1/zarade"), messages);
    EXPECT_FALSE(unreachable.Connect());
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(MessageKind::Error, messages.shown[0].kind);
    EXPECT_FALSE(messages.shown[0].text.contains(QStringLiteral("tajna"))) << "passwords are not shown";
    EXPECT_EQ(QStringLiteral("mysql://zarade@127.0.0.1:1/zarade"), unreachable.DisplayUrl());
}

TEST(ConnectionDialog, DescribesTheChosenDatabaseAsAUrl) {
    TConnectionDialog server(QStringLiteral("mysql://zarade:p%40ss@dbserver:3307/plate"));
    EXPECT_TRUE(server.ServerRB->isChecked());
    EXPECT_EQ(QStringLiteral("dbserver"), server.HostE->text());
    EXPECT_EQ(3307, server.PortSE->value());
    EXPECT_EQ(QStringLiteral("p@ss"), server.PasswordE->text());
    EXPECT_FALSE(server.FileE->isEnabled());
    const auto url = DbUrl::parse(server.Url());
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(QStringLiteral("p@ss"), url->password);
    EXPECT_EQ(QStringLiteral("plate"), url->database);
    EXPECT_FALSE(server.SslCB->isChecked());

    // TLS and its certificate stay as the address had them.
    TConnectionDialog tls(QStringLiteral("mysql://zarade@dbserver/plate?ssl-ca=/etc/zarade/ca.pem"));
    EXPECT_TRUE(tls.SslCB->isChecked());
    EXPECT_EQ(QStringLiteral("/etc/zarade/ca.pem"), DbUrl::parse(tls.Url())->sslCa);
    tls.SslCB->setChecked(false);
    EXPECT_FALSE(DbUrl::parse(tls.Url())->ssl);

    TConnectionDialog embedded{QString()};
    EXPECT_TRUE(embedded.EmbeddedRB->isChecked()) << "the first run offers the embedded file";
    EXPECT_EQ(DefaultDatabaseUrl(), embedded.Url());
    embedded.ServerRB->setChecked(true);
    EXPECT_TRUE(embedded.HostE->isEnabled());
    EXPECT_TRUE(embedded.Url().startsWith(QStringLiteral("mysql://")));
}

TEST(ConnectionDialog, TriesTheConnectionAndClosesWithOkOnlyWhenItWorks) {
    REQUIRE_TEST_DATABASE();
    TestDatabase db;
    db.open(false);

    TConnectionDialog working(db.url());
    EXPECT_TRUE(working.TestConnection());
    EXPECT_EQ(QStringLiteral("Veza je uspešno uspostavljena."), working.ResultL->text());
    working.OKButton->click();
    EXPECT_EQ(QDialog::Accepted, working.result());

    TConnectionDialog failing(QStringLiteral("mysql://zarade:x@127.0.0.1:1/zarade"));
    failing.OKButton->click();
    EXPECT_NE(QDialog::Accepted, failing.result()) << "a choice that does not work is not saved";
    EXPECT_TRUE(failing.ResultL->text().contains(QStringLiteral("127.0.0.1:1")));

    failing.HostE->clear();
    EXPECT_FALSE(failing.TestConnection());
    EXPECT_FALSE(failing.ResultL->text().isEmpty());
}
