#include "TestDatabase.h"
#include "db/DbError.h"
#include "db/DbUrl.h"

#include <QFile>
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

TEST(Connection, AFileThatIsNotADatabaseIsReportedAndLeftAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray text(4096, 'x');
    file.write(text);
    file.close();
    Connection c;
    try {
        c.open(*DbUrl::parse(path));
        FAIL() << "opened a file that is not a database";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("baz"))) << e.message().toStdString();
    }
    EXPECT_FALSE(c.isConnected());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(text, file.readAll());
}

TEST(Connection, AnUnreachableServerGivesAClearMessage) {
    Connection c;
    try {
        c.open(*DbUrl::parse(QStringLiteral("mysql://x:y@127.0.0.1:1/nothing")));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Ne mogu da otvorim bazu podataka"))) << e.message().toStdString();
    }
}
