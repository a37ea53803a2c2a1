#pragma once

#include "SqlDialect.h"

#include <QString>

#include <optional>

// Where the data lives, named by one string:
//   /path/to/file.db  or  sqlite:/path/to/file.db      embedded SQLite file
//   mysql://user[:password]@host:port/database[?socket=PATH][&ssl=1][&ssl-ca=PATH]...
// The password may be left out of the address; the programs then ask for it
// (zarade-cli also reads ZARADE_DB_PASSWORD), so that it is not visible in
// the process list or kept in a settings file.
struct DbUrl {
    SqlDialect dialect = SqlDialect::SQLite;
    QString path;      // SQLite file
    QString host;      // MySQL
    int port = 3306;
    QString user;
    QString password;
    QString database;
    QString socket;
    bool ssl = false;  // TLS to the server; refused when the server offers none
    QString sslCa;     // certificate files for TLS, when the server wants them
    QString sslCert;
    QString sslKey;

    // nullopt with `error` set when the text is not a usable URL; the
    // message never repeats the password.
    static std::optional<DbUrl> parse(const QString& text, QString* error = nullptr);

    // The URL without the password, for messages and logs.
    QString displayText() const;
    // The URL that parse() turns back into this value.
    QString toString() const;
    // The same address without its password, for whatever is stored in plain text.
    DbUrl withoutPassword() const;
    // Whether the server will ask for a password that the address does not have.
    bool needsPassword() const { return dialect == SqlDialect::MySQL && password.isEmpty(); }

    // Any address text, even one that does not parse, with its password
    // replaced by "***".
    static QString maskedText(const QString& text);
};
