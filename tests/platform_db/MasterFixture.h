#pragma once

// Local desktop databases and master databases for the linked-table tests: a master file made
// by the shipped database's generator, or a throw-away PostgreSQL cluster with the shipped
// PostgreSQL master schema behind an ODBC data source.

#include "EngineFixture.h"
#include "PgCluster.h"

#include "hvdb/DaoDatabase.h"

#include <QProcessEnvironment>

namespace mastertest {

// The local rows: two users, lists, and entries of user 1 with every kind of value.
// 45306.375 = 2024-01-15 09:00, 45323.5 = 2024-02-01 12:00.
inline const char *const kLocalRows = R"SQL(
INSERT INTO tblUserPref (UserPrefId, RoundTime) VALUES (1, 15), (2, 0);
INSERT INTO tblUser (UserId, UserName, FullName, UserHHDevice, UserPrefId) VALUES
  (1, 'alice', 'Alice A', 'Palm A', 1), (2, 'bob', NULL, NULL, 2);
INSERT INTO tblClient (ClientId, ClientName, ClientCode, Rate) VALUES
  (1, 'Acme', 'AC', 80.5), (2, 'Beta', 'BE', NULL);
INSERT INTO tblProject (ProjectId, ProjectName, ClientId, Rate) VALUES (1, 'Proj X', 1, 120.25);
INSERT INTO tblActivity (ActivityId, ActivityName, ActivityCode) VALUES (1, 'Design', 'DE');
INSERT INTO tblCurrency (CurrencyId, CurrencyName, CurrencySymbol, ExchangeRate) VALUES
  (1, 'US Dollar', '$', 1.0);
INSERT INTO tblExpenseType (ExpenseTypeId, ExpenseTypeName) VALUES (1, 'Meals');
INSERT INTO tblSync (SyncId, TableId, HpcId, DirtyBits, Deleted, ModTime, Archived, UserId)
  VALUES (1, 27, 21, 1, 0, 45306.5, 0, 1), (2, 10, 31, 0, 1, NULL, 1, 1);
INSERT INTO tblTimeAux (TimeAuxId, NoTimeSpan, TimerLastStoppedAt, FlatFee)
  VALUES (1, 1, 45306.4375, 50.1234);
INSERT INTO tblTime (TimeId, UserId, StartTime, EndTime, TimerOn, Reference, Notes, ClientId,
                     ProjectId, ActivityId, Private, ChargeCode, SyncId, TimeAuxId) VALUES
  (1, 1, 45306.375, 45306.416666666664, 0, 'Kickoff', 'Ärger „quoted" ; {x}', 1, 1, 1, 0, 2, 1, 1),
  (2, 1, 45323.5, 45323.625, 1, NULL, NULL, 2, NULL, NULL, 1, NULL, NULL, NULL),
  (3, 2, 45306.5, 45306.75, 0, 'Bob''s', NULL, 1, NULL, NULL, 0, NULL, NULL, NULL);
INSERT INTO tblExpenseAux (ExpenseAuxId, BeginOdometer, EndOdometer) VALUES (1, 100.5, 150.25);
INSERT INTO tblExpense (ExpenseId, UserId, ExpenseTime, ExpenseAmount, ExchangeRate, CurrencyId,
                        ExpenseTypeId, ClientId, BusinessPurpose, IsReceipt, SyncId, ExpenseAuxId)
  VALUES (1, 1, 45311.0, 12.35, 1.1, 1, 1, 1, 'lunch', 1, 2, 1);
)SQL";

// A local desktop database with kLocalRows.
inline QString makeLocal(const hvtest::TempDir &dir,
                         const QString &name = QStringLiteral("local.mdb"))
{
    const QString path = hvtest::makeDatabase(dir, name, hvmkdb::SchemaLevel::Current, false);
    enginetest::rawExec(path, QString::fromUtf8(kLocalRows));
    return path;
}

// A master file of the shipped schema holding alice as user 1, the client Acme, its project and
// the activity, currency and expense type of the local entries (not the client Beta).
inline QString makeFileMaster(const hvtest::TempDir &dir,
                              const QString &name = QStringLiteral("master.mdb"))
{
    const QString path = hvtest::makeDatabase(dir, name, hvmkdb::SchemaLevel::Current, false);
    enginetest::rawExec(
        path,
        QStringLiteral("INSERT INTO tblUser (UserId, UserName) VALUES (1, 'alice');"
                       "INSERT INTO tblClient (ClientId, ClientName) VALUES (1, 'Acme');"
                       "INSERT INTO tblProject (ProjectId, ProjectName, ClientId) VALUES "
                       "(1, 'Proj X', 1);"
                       "INSERT INTO tblActivity (ActivityId, ActivityName) VALUES (1, "
                       "'Design');"
                       "INSERT INTO tblCurrency (CurrencyId, CurrencyName) VALUES (1, 'US "
                       "Dollar');"
                       "INSERT INTO tblExpenseType (ExpenseTypeId, ExpenseTypeName) VALUES (1, "
                       "'Meals');"));
    return path;
}

// The shipped PostgreSQL schema of a master database (embedded with the desktop's resources).
inline QString postgresSchema()
{
    return QStringLiteral(":/schema/master-postgresql.sql");
}

inline const QString kPassword = QStringLiteral("p;w}x");
inline const QString kDataSource = QStringLiteral("hvmaster_test");

// A PostgreSQL master: the role sa (password kPassword) owning the database "master" of the
// shipped schema, with the rows of makeFileMaster, behind the data source kDataSource.
class PgMaster
{
public:
    // False with the reason when the cluster cannot be made.
    bool start()
    {
        if (!m_pg.start())
            return false;
        bool ok = false;
        m_pg.psql(QStringLiteral("CREATE ROLE sa LOGIN PASSWORD 'p;w}x'"),
                  QStringLiteral("postgres"), &ok);
        if (ok)
            m_pg.psql(QStringLiteral("CREATE DATABASE master OWNER sa"), QStringLiteral("postgres"),
                      &ok);
        if (!ok || !m_pg.psqlFile(postgresSchema(), QStringLiteral("master"), QStringLiteral("sa")))
            return false;
        sql(QStringLiteral(
            "INSERT INTO tblUser (UserId, UserName) VALUES (1, 'alice');"
            "INSERT INTO tblClient (ClientId, ClientName) VALUES (1, 'Acme');"
            "INSERT INTO tblProject (ProjectId, ProjectName, ClientId) VALUES "
            "(1, 'Proj X', 1);"
            "INSERT INTO tblActivity (ActivityId, ActivityName) VALUES (1, 'Design');"
            "INSERT INTO tblCurrency (CurrencyId, CurrencyName) VALUES (1, 'US Dollar');"
            "INSERT INTO tblExpenseType (ExpenseTypeId, ExpenseTypeName) VALUES (1, 'Meals');"
            "SELECT setval(pg_get_serial_sequence('tbluser', 'userid'), 1);"
            "SELECT setval(pg_get_serial_sequence('tblclient', 'clientid'), 1);"));
        m_pg.addDataSource(kDataSource, QStringLiteral("master"));
        return true;
    }
    QString error() const { return m_pg.error(); }
    hvtest::PgCluster &cluster() { return m_pg; }
    // SQL on the master as the superuser; its output ("a|b" per row, rows on lines).
    QString sql(const QString &text) { return m_pg.psql(text, QStringLiteral("master")); }
    static QString connect(const QString &password = kPassword)
    {
        return hvdb::MakeOdbcConnect(kDataSource, QStringLiteral("sa"), password);
    }

private:
    hvtest::PgCluster m_pg;
};

// Skips the test when PostgreSQL is not installed; fails it when the cluster will not start.
#define HV_START_PG_MASTER(master)                                                                 \
    do {                                                                                           \
        const QString missing = hvtest::PgCluster::missingReason();                                \
        if (!missing.isEmpty())                                                                    \
            GTEST_SKIP() << missing.toStdString();                                                 \
        ASSERT_TRUE((master).start()) << (master).error().toStdString();                           \
    } while (false)

} // namespace mastertest
