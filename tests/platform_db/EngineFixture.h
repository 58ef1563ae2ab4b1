#pragma once

#include "RawDb.h"
#include "TestSupport.h"

// A small database of desktop shape, written with raw sqlite3 so that the engine's tests do
// not depend on the shipped database's generator: the engine's two catalog tables, users with
// preferences, clients with foreign keys from entries, time entries with extras, handheld rows.

#include "TestSupport.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/DaoWorkspace.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace enginetest {

inline const char *const kSchema = R"SQL(
CREATE TABLE MSysHvProperties (
  Name VARCHAR(64) NOT NULL PRIMARY KEY COLLATE NOCASE, Type INTEGER NOT NULL, Value);
CREATE TABLE MSysHvQueryDefs (
  Name VARCHAR(64) NOT NULL PRIMARY KEY COLLATE NOCASE, Type INTEGER NOT NULL DEFAULT 0,
  SQL TEXT NOT NULL, Options TEXT);
CREATE TABLE tblUserPref (
  UserPrefId INTEGER PRIMARY KEY AUTOINCREMENT,
  AliasClient VARCHAR(50) COLLATE NOCASE DEFAULT 'Client',
  LockAfterSync BOOLEAN NOT NULL DEFAULT 0 CHECK (LockAfterSync IN (0,1)),
  RoundTime INTEGER);
CREATE TABLE tblUser (
  UserId INTEGER PRIMARY KEY AUTOINCREMENT,
  UserName VARCHAR(80) COLLATE NOCASE, FullName VARCHAR(80) COLLATE NOCASE,
  UserPrefId INTEGER);
CREATE TABLE tblSync (
  SyncId INTEGER PRIMARY KEY AUTOINCREMENT, TableId INTEGER, HpcId INTEGER,
  DirtyBits INTEGER, Deleted BOOLEAN NOT NULL DEFAULT 0 CHECK (Deleted IN (0,1)),
  ModTime DATETIME, UserId INTEGER REFERENCES tblUser (UserId));
CREATE TABLE tblClient (
  ClientId INTEGER PRIMARY KEY AUTOINCREMENT,
  ClientName VARCHAR(64) COLLATE NOCASE CHECK (length(ClientName) <= 64),
  ClientCode VARCHAR(16) COLLATE NOCASE, Rate FLOAT,
  Private BOOLEAN NOT NULL DEFAULT 0 CHECK (Private IN (0,1)), SyncId INTEGER);
CREATE TABLE tblClientInfo (
  ClientInfoId INTEGER PRIMARY KEY AUTOINCREMENT,
  ClientId INTEGER NOT NULL UNIQUE REFERENCES tblClient (ClientId),
  CityName VARCHAR(64) COLLATE NOCASE);
CREATE TABLE tblTimeAux (
  TimeAuxId INTEGER PRIMARY KEY AUTOINCREMENT,
  NoTimeSpan BOOLEAN NOT NULL DEFAULT 0 CHECK (NoTimeSpan IN (0,1)),
  TimerLastStoppedAt DATETIME, FlatFee CURRENCY);
CREATE TABLE tblTime (
  TimeId INTEGER PRIMARY KEY AUTOINCREMENT,
  UserId INTEGER REFERENCES tblUser (UserId),
  StartTime DATETIME, EndTime DATETIME,
  Reference VARCHAR(255) COLLATE NOCASE, Notes TEXT COLLATE NOCASE,
  ClientId INTEGER REFERENCES tblClient (ClientId),
  Private BOOLEAN NOT NULL DEFAULT 0 CHECK (Private IN (0,1)),
  SyncId INTEGER, TimeAuxId INTEGER);
INSERT INTO MSysHvProperties (Name, Type, Value) VALUES ('SchemaVersion', 4, 2020);
)SQL";

// Two clients, two users (the second without preferences), four time entries: one with
// extras and a handheld row, one without extras, one of the second client, one of nobody.
inline const char *const kRows = R"SQL(
INSERT INTO tblUserPref (UserPrefId, LockAfterSync, RoundTime) VALUES (1, 0, 15);
INSERT INTO tblUser (UserId, UserName, FullName, UserPrefId) VALUES
  (1, 'alice', 'Alice A', 1), (2, 'bob', NULL, NULL);
INSERT INTO tblSync (SyncId, TableId, HpcId, DirtyBits, Deleted) VALUES
  (1, 5, 11, 0, 0), (2, 27, 21, 0, 0);
INSERT INTO tblClient (ClientId, ClientName, ClientCode, Rate, SyncId) VALUES
  (1, 'Acme', 'AC', 80.0, 1), (2, 'Beta', 'BE', NULL, NULL);
INSERT INTO tblTimeAux (TimeAuxId, NoTimeSpan, FlatFee) VALUES (1, 1, 50.0);
INSERT INTO tblTime (TimeId, UserId, StartTime, EndTime, Reference, ClientId, SyncId, TimeAuxId)
  VALUES (1, 1, 45306.375, 45306.5, 'Kickoff', 1, 2, 1),
         (2, 1, 45323.5, 45323.625, 'Build', 1, NULL, NULL),
         (3, 2, 45324.5, 45324.625, 'Review', 2, NULL, NULL),
         (4, NULL, 45325.5, 45325.625, NULL, NULL, NULL, NULL);
)SQL";

// Runs SQLite text on a raw connection of the test's own (creating the file when asked).
inline void rawExec(const QString &path, const QString &sql, bool create = false)
{
    hvtest::RawDb(path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0)).exec(sql);
}

// The first column of the first row of a query on a raw connection, as text ("" for none).
inline QString rawValue(const QString &path, const QString &sql)
{
    return hvtest::RawDb(path, SQLITE_OPEN_READONLY).text(sql).value_or(QString());
}

inline long rawCount(const QString &path, const QString &sql)
{
    return rawValue(path, sql).toLong();
}

using hvtest::fileBytes;

// The engine error code a call raises, 0 when it raises none.
inline int errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const hvdb::CDaoException &e) {
        return e.code();
    }
    return 0;
}

// A fresh fixture database, open in `db`.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.file(QStringLiteral("fixture.mdb"));
        rawExec(path, QString::fromUtf8(kSchema) + QString::fromUtf8(kRows), true);
        db.Open(path);
    }

    QString value(const QString &sql) const { return rawValue(path, sql); }
    long count(const QString &sql) const { return rawCount(path, sql); }

    hvtest::TempDir dir;
    QString path;
    hvdb::CDaoDatabase db;
};

} // namespace enginetest
