#include "DatabasePasswords.h"
#include "DatabaseSettings.h"
#include "PasswordPrompt.h"
#include "PasswordStore.h"
#include "ScriptedMessages.h"
#include "SecurityModule.h"
#include "TestDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// A secret store in memory; `available` false is a desktop without one.
struct MemoryStore : IPasswordStore {
    bool available = true;
    std::map<QString, QString> kept;
    std::optional<QString> Read(const QString& key) override {
        const auto it = kept.find(key);
        return available && it != kept.end() ? std::optional(it->second) : std::nullopt;
    }
    bool Write(const QString& key, const QString& password) override {
        if (available)
            kept[key] = password;
        return available;
    }
};

// The user's answers to the password question, counted.
struct Typist {
    std::optional<QString> answer;
    int asked = 0;
    TDatabasePasswords::Ask ask() {
        return [this](const QString& shown) {
            EXPECT_FALSE(answer && !answer->isEmpty() && shown.contains(*answer)) << "the question shows no password";
            ++asked;
            return answer;
        };
    }
};

const DbUrl Server = *DbUrl::parse(QStringLiteral("mysql://ana@db.local:3306/plate"));

}  // namespace

TEST(DatabasePasswords, TheSettingsFileNeverHoldsThePasswordTheSecretStoreDoes) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("zarade.ini"));
    MemoryStore store;
    Typist typist;
    TDatabasePasswords passwords(store, typist.ask());
    {
        QSettings settings(ini, QSettings::IniFormat);
        RememberDatabaseChoice(settings, passwords, QStringLiteral("mysql://ana:tajna%40123@db.local:3306/plate?ssl=1"));
        // An older version's settings with the password in them are cleaned the same way.
        SaveDatabaseUrl(settings, QStringLiteral("mysql://ana:tajna%40123@db.local:3306/plate?ssl=1"));
    }
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("tajna")) << text.constData();
    EXPECT_TRUE(text.contains("db.local")) << text.constData();
    QSettings settings(ini, QSettings::IniFormat);
    const auto saved = DbUrl::parse(ChooseDatabaseUrl(QString(), settings).url);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->ssl);
    EXPECT_EQ(QStringLiteral("tajna@123"), store.kept[TDatabasePasswords::KeyOf(*saved)]);
    // The next session finds it in the store without asking.
    TDatabasePasswords next(store, typist.ask());
    EXPECT_EQ(QStringLiteral("tajna@123"), next.WithPassword(*saved)->password);
    EXPECT_EQ(0, typist.asked);
}

TEST(DatabasePasswords, WithoutASecretStoreTheUserIsAskedOncePerSessionAndNothingIsKept) {
    MemoryStore none;
    none.available = false;
    Typist typist;
    typist.answer = QStringLiteral("tajna");
    TDatabasePasswords passwords(none, typist.ask());
    EXPECT_EQ(QStringLiteral("tajna"), passwords.WithPassword(Server)->password);
    EXPECT_EQ(QStringLiteral("tajna"), passwords.WithPassword(Server)->password);
    EXPECT_EQ(1, typist.asked);
    EXPECT_TRUE(none.kept.empty());

    // A password that did not open the database is asked for again, and a cancel gives none.
    passwords.Forget(Server);
    typist.answer.reset();
    EXPECT_FALSE(passwords.WithPassword(Server));
    EXPECT_EQ(2, typist.asked);
    // An address that carries its password, or a file, is not asked about.
    EXPECT_EQ(QStringLiteral("x"), passwords.WithPassword(*DbUrl::parse(QStringLiteral("mysql://a:x@h/d")))->password);
    EXPECT_TRUE(passwords.WithPassword(*DbUrl::parse(QStringLiteral("/tmp/z.db"))));
    EXPECT_EQ(2, typist.asked);
}

TEST(DatabasePasswords, TheSecurityModuleAsksForAMissingPasswordAndAgainAfterAWrongOne) {
    REQUIRE_TEST_DATABASE();
    if (!TestDatabase::UsesMysql())
        GTEST_SKIP() << "a MariaDB matter";
    TestDatabase db;
    db.open(false);
    const DbUrl full = *DbUrl::parse(db.url());
    MemoryStore none;
    none.available = false;
    Typist typist;
    typist.answer = QStringLiteral("pogrešna-lozinka");
    TDatabasePasswords passwords(none, typist.ask());
    ScriptedMessages messages;
    TSecurityModule security(full.withoutPassword().toString(), messages, &passwords);
    EXPECT_FALSE(security.Connect());
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_FALSE(messages.shown[0].text.contains(QStringLiteral("pogrešna-lozinka")));

    typist.answer = full.password;
    EXPECT_TRUE(security.Connect());
    EXPECT_TRUE(security.Connect());
    EXPECT_EQ(2, typist.asked);
}

TEST(DatabasePasswords, TheDesktopStoreWithoutASecretServiceAnswersInTimeAndKeepsNothing) {
    // No session bus here (as on CI): the store must give up, not hang.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zarade-test-bus");
    TKeychainPasswordStore store(QStringLiteral("Zarade-test"), 2000);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(store.Read(QStringLiteral("nobody@nowhere:1/none")));
    EXPECT_LT(timer.elapsed(), 3000);
    if (!store.Available()) {
        timer.restart();
        EXPECT_FALSE(store.Write(QStringLiteral("nobody@nowhere:1/none"), QStringLiteral("tajna")));
        EXPECT_LT(timer.elapsed(), 100) << "a store found missing is not asked again";
    }
}

TEST(DatabasePasswords, ThePromptHidesWhatIsTyped) {
    const auto prompt = MakePasswordPrompt(nullptr, Server.displayText());
    EXPECT_EQ(QLineEdit::Password, prompt->textEchoMode());
    EXPECT_TRUE(prompt->labelText().contains(QStringLiteral("mysql://ana@db.local:3306/plate")));
    if (const QString shots = qEnvironmentVariable("ZARADE_SCREENSHOT_DIR"); !shots.isEmpty()) {
        prompt->show();
        prompt->grab().save(shots + QStringLiteral("/password-prompt.png"));
    }
}
