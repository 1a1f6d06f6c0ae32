/*
 * Opens a SQLite file in the fixture's temporary folder under a random connection name, so several
 * fixtures can be open in one program, and runs statements on it. Create has to come before Exec,
 * since the constructor only settles the path and the name.
 */
#include "support/sqlite_file.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace qdx::test {

TSqliteFile::TSqliteFile(const QString& aName)
    : fPath(fFiles.Path(aName)), fConnection(QUuid::createUuid().toString()) {}

TSqliteFile::~TSqliteFile() {
    fDb.close();
    // Qt wants no handle left on a connection when it is removed, so fDb is emptied first. The
    // check covers a fixture whose Create never ran.
    fDb = QSqlDatabase();
    if (QSqlDatabase::contains(fConnection)) QSqlDatabase::removeDatabase(fConnection);
}

::testing::AssertionResult TSqliteFile::Create(std::initializer_list<const char*> aStatements) {
    fDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), fConnection);
    fDb.setDatabaseName(fPath);
    if (!fDb.open())
        return ::testing::AssertionFailure() << "cannot open " << fPath.toStdString() << ": "
                                             << fDb.lastError().text().toStdString();
    for (const char* statement : aStatements) {
        ::testing::AssertionResult done = Exec(QString::fromUtf8(statement));
        if (!done) return done;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TSqliteFile::Exec(const QString& aStatement) {
    QSqlQuery query(fDb);
    if (query.exec(aStatement)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << aStatement.toStdString() << ": " << query.lastError().text().toStdString();
}

} // namespace qdx::test
