#pragma once

#include "SqlDialect.h"

#include <QString>

#include <optional>

// Where the data lives, named by one string:
//   /path/to/file.db  or  sqlite:/path/to/file.db      embedded SQLite file
//   mysql://user:password@host:port/database[?socket=/path/mysqld.sock]
struct DbUrl {
    SqlDialect dialect = SqlDialect::SQLite;
    QString path;      // SQLite file
    QString host;      // MySQL
    int port = 3306;
    QString user;
    QString password;
    QString database;
    QString socket;

    // nullopt with `error` set when the text is not a usable URL.
    static std::optional<DbUrl> parse(const QString& text, QString* error = nullptr);

    // The URL without the password, for messages and logs.
    QString displayText() const;
    // The URL that parse() turns back into this value.
    QString toString() const;
};
