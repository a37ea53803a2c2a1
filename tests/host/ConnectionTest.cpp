#include "DatabaseErrorOf.h"
#include "TestDatabase.h"
#include "db/DbError.h"
#include "db/DbUrl.h"
#include "db/DefaultDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DbUrl, ParsesEveryFormAndRefusesBrokenOnes) {
    auto file = DbUrl::parse(QStringLiteral("/tmp/a.db"));
    ASSERT_TRUE(file);
    EXPECT_EQ(SqlDialect::SQLite, file->dialect);
    EXPECT_EQ(QStringLiteral("/tmp/a.db"), file->path);
    EXPECT_EQ(QStringLiteral("/tmp/b.db"), DbUrl::parse(QStringLiteral("sqlite:/tmp/b.db"))->path);

    auto server = DbUrl::parse(QStringLiteral("mysql://ana:p%40ss@db.local:3307/plate?socket=/run/m.sock"));
    ASSERT_TRUE(server);
    EXPECT_EQ(SqlDialect::MySQL, server->dialect);
    EXPECT_EQ(QStringLiteral("ana"), server->user);
    EXPECT_EQ(QStringLiteral("p@ss"), server->password);
    EXPECT_EQ(QStringLiteral("db.local"), server->host);
    EXPECT_EQ(3307, server->port);
    EXPECT_EQ(QStringLiteral("plate"), server->database);
    EXPECT_EQ(QStringLiteral("/run/m.sock"), server->socket);
    EXPECT_FALSE(server->displayText().contains(QStringLiteral("p@ss")));
    EXPECT_EQ(server->password, DbUrl::parse(server->toString())->password);

    QString error;
    EXPECT_FALSE(DbUrl::parse(QStringLiteral("mysql://ana@host"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(DbUrl::parse(QStringLiteral("  ")));
}

TEST(Connection, AFileThatIsNotADatabaseIsReportedAndLeftAloneAndAnUnreachableServerSaysSo) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray text(4096, 'x');
    file.write(text);
    file.close();
    Connection c;
    const QString refusal = DatabaseErrorOf([&] { c.open(*DbUrl::parse(path)); });
    EXPECT_TRUE(refusal.contains(QStringLiteral("baz"))) << refusal.toStdString();
    EXPECT_FALSE(c.isConnected());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(text, file.readAll());

    const QString unreachable =
        DatabaseErrorOf([&] { c.open(*DbUrl::parse(QStringLiteral("mysql://x:y@127.0.0.1:1/nothing"))); });
    EXPECT_TRUE(unreachable.startsWith(QStringLiteral("Ne mogu da otvorim bazu podataka"))) << unreachable.toStdString();
}

TEST(DbUrl, NoMessageOrTextShowsThePassword) {
    const QStringList broken = {
        QStringLiteral("mysql://ana:tajna@"),                      // no server
        QStringLiteral("mysql://ana:tajna@host:99999/plate"),      // no such port
        QStringLiteral("mysql://ana:ta@jna@host/"),                // no database, '@' in the password
        QStringLiteral("mysql://ana:tajna@host/plate?sll=1"),      // misspelt parameter
        QStringLiteral("mysql://ana:tajna@host/plate?ssl=možda"),  // not a flag
    };
    for (const QString& text : broken) {
        SCOPED_TRACE(text.toStdString());
        QString error;
        EXPECT_FALSE(DbUrl::parse(text, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(error.contains(QStringLiteral("tajna")) || error.contains(QStringLiteral("jna"))) << error.toStdString();
    }
    EXPECT_EQ(QStringLiteral("mysql://ana:***@host/x"), DbUrl::maskedText(QStringLiteral("mysql://ana:ta@j/na@host/x")));

    const auto url = DbUrl::parse(QStringLiteral("mysql://ana:tajna@db.local/plate?ssl=1&socket=/run/m.sock"));
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->ssl);
    EXPECT_EQ(QStringLiteral("mysql://ana@db.local:3306/plate?socket=/run/m.sock&ssl=1"), url->displayText());
    EXPECT_EQ(QString(), url->withoutPassword().password);
    EXPECT_TRUE(url->withoutPassword().needsPassword());
    const auto again = DbUrl::parse(url->toString());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->ssl) << "TLS survives the round trip through text";
    EXPECT_EQ(QStringLiteral("tajna"), again->password);
    const auto certified = DbUrl::parse(QStringLiteral("mysql://ana@db.local/plate?ssl-ca=/etc/ca.pem"));
    ASSERT_TRUE(certified);
    EXPECT_TRUE(certified->ssl) << "a certificate asks for TLS";
    EXPECT_EQ(QStringLiteral("/etc/ca.pem"), certified->sslCa);
}

namespace {

// Nobody but the owner may read, write or enter.
bool ownerOnly(const QString& path) {
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                      | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return QFileInfo::exists(path) && (QFile::permissions(path) & others) == 0
        && QFile::permissions(path).testFlag(QFileDevice::ReadOwner);
}

}  // namespace

TEST(Connection, AnEmbeddedDatabaseIsItsOwnersAndAMistypedFolderIsRefused) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("plate/2026/zarade.db"));
    Connection c;
    const QString refusal = DatabaseErrorOf([&] { c.open(*DbUrl::parse(missing)); });
    EXPECT_TRUE(refusal.contains(QStringLiteral("ne postoji"))) << refusal.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plate")))) << "no folder is made for a typing slip";

    // A new file, and the journal SQLite keeps beside it, are readable by their owner only.
    const QString path = dir.filePath(QStringLiteral("zarade.db"));
    c.open(*DbUrl::parse(path));
    c.execDirect(QStringLiteral("CREATE TABLE t (x INTEGER)"));
    for (const QString& file : {path, path + QStringLiteral("-wal")})
        EXPECT_TRUE(ownerOnly(file)) << file.toStdString();
    c.close();

    // The default location is made when missing, open to its owner only.
    const QByteArray savedHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    const QString defaultPath = DefaultDatabasePath();
    EXPECT_TRUE(defaultPath.startsWith(dir.path()));
    EXPECT_EQ(QString(), DatabaseErrorOf([&] { c.open(*DbUrl::parse(DefaultDatabaseUrl())); }));
    c.close();
    savedHome.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", savedHome);
    EXPECT_TRUE(ownerOnly(QFileInfo(defaultPath).path()));
    EXPECT_TRUE(ownerOnly(defaultPath));
}

TEST(Connection, TlsAskedOfAServerWithoutItIsRefusedNotDroppedSilently) {
    REQUIRE_TEST_DATABASE();
    if (!TestDatabase::UsesMysql())
        GTEST_SKIP() << "a MariaDB matter";
    // The test server runs without TLS.
    auto url = *DbUrl::parse(TestDatabase().url());
    url.ssl = true;
    Connection c;
    EXPECT_THROW(c.open(url), EDatabaseError);
    EXPECT_FALSE(c.isConnected());
}
