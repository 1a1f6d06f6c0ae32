#pragma once

// A SQLite database in a file of a temporary folder, on a connection of its own. Datasets made
// over Db() must be gone before the fixture ends: it then closes and removes the connection.

#include "support/temp_files.h"

#include <QSqlDatabase>
#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>

namespace qdx::test {

class TSqliteFile {
public:
    explicit TSqliteFile(const QString& aName = QStringLiteral("data.db"));
    ~TSqliteFile();
    TSqliteFile(const TSqliteFile&) = delete;
    TSqliteFile& operator=(const TSqliteFile&) = delete;

    // Opens the file and runs aStatements in order; fails naming the first that fails.
    ::testing::AssertionResult Create(std::initializer_list<const char*> aStatements);
    // Runs one more statement on the open file.
    ::testing::AssertionResult Exec(const QString& aStatement);
    QSqlDatabase& Db() { return fDb; }

private:
    TTempFiles fFiles;
    QString fPath;
    QString fConnection;
    QSqlDatabase fDb;
};

} // namespace qdx::test
