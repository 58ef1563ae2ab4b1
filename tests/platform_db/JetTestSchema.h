/*
 * Holds two pieces of constant data that depend on each other: a SQLite script that builds and
 * seeds a database, and an array of Jet-dialect queries written against the tables in that script.
 * Nothing here executes; the script has to have run before a query's translation can resolve its
 * tables and columns. The queries repeat names as plain text, so renaming a column in one place
 * and not the other shows up only at run time. The ids seeded into tblTable are repeated as
 * literals too: tblClient is 5 there, in qryGetClientByIds and in the options of
 * qryGetClientIdByName.
 */
#pragma once

// The desktop schema and stored-query texts the translator's tests run against.

namespace jettest {

// Many statements in one string, so a caller using sqlite3_prepare must loop over the tail, while
// sqlite3_exec runs them all. No CREATE has IF NOT EXISTS, so a second run on the same database
// fails at the first table. The INSERTs come last because their tables must exist. SQLite ignores
// the n in VARCHAR(n), so the length CHECKs do the limiting: a 65-character ClientName is
// rejected, a null passes. REFERENCES clauses are enforced only on connections with foreign_keys
// on, which this script does not set. The raw string ends at the first parenthesis followed by SQL
// and a quote, so the text must not contain that sequence.
inline const char *const kDesktopSchema = R"SQL(-- Horavant desktop database, SQLite form (draft). Types: INTEGER = Jet Long, TINYINT = Byte,
-- BOOLEAN = Yes/No (0/1), FLOAT = Single, DOUBLE = Double, CURRENCY = Currency (REAL, 4 decimals),
-- DATETIME = Date/Time (REAL, OLE automation date: days since 1899-12-30), VARCHAR(n) = Text(n), TEXT = Memo.

-- engine catalog (our layer's own objects)
CREATE TABLE MSysHvProperties (
  Name  VARCHAR(64) NOT NULL PRIMARY KEY COLLATE NOCASE,
  Type  INTEGER NOT NULL,            -- DAO type code: 1 bool, 2 byte, 3 int, 4 long, 5 currency, 6 single, 7 double, 8 date, 10 text
  Value                              -- typed value
);
CREATE TABLE MSysHvQueryDefs (
  Name     VARCHAR(64) NOT NULL PRIMARY KEY COLLATE NOCASE,
  Type     INTEGER NOT NULL DEFAULT 0,   -- 0 select, 32 delete, 48 update, 64 append
  SQL      TEXT NOT NULL,                -- Jet-dialect text, may start with PARAMETERS ...;
  Options  TEXT                          -- optional layer hints (insert defaults, primary table)
);

CREATE TABLE tblUserPref (
  UserPrefId            INTEGER PRIMARY KEY AUTOINCREMENT,
  AliasClient           VARCHAR(50) COLLATE NOCASE DEFAULT 'Client',
  AliasProject          VARCHAR(50) COLLATE NOCASE DEFAULT 'Project',
  AliasActivity         VARCHAR(50) COLLATE NOCASE DEFAULT 'Activity',
  AliasExpenseType      VARCHAR(50) COLLATE NOCASE DEFAULT 'Expense Type',
  AliasPaidby           VARCHAR(50) COLLATE NOCASE DEFAULT 'Account',
  AliasPayee            VARCHAR(50) COLLATE NOCASE DEFAULT 'Payee',
  DeleteAfterSync       BOOLEAN NOT NULL DEFAULT 0 CHECK (DeleteAfterSync IN (0,1)),
  LockAfterSync         BOOLEAN NOT NULL DEFAULT 0 CHECK (LockAfterSync IN (0,1)),
  MinimumTime           INTEGER,
  RoundTime             INTEGER,
  LastOdometer          FLOAT,
  RequireClient         BOOLEAN NOT NULL DEFAULT 0 CHECK (RequireClient IN (0,1)),
  RequireProject        BOOLEAN NOT NULL DEFAULT 0 CHECK (RequireProject IN (0,1)),
  RequireActivity       BOOLEAN NOT NULL DEFAULT 0 CHECK (RequireActivity IN (0,1)),
  RequireReference      BOOLEAN NOT NULL DEFAULT 0 CHECK (RequireReference IN (0,1)),
  RequireBusinessPurpose BOOLEAN NOT NULL DEFAULT 0 CHECK (RequireBusinessPurpose IN (0,1)),
  RequireExpenseType    BOOLEAN NOT NULL DEFAULT 0 CHECK (RequireExpenseType IN (0,1)),
  RequireOdometer       BOOLEAN NOT NULL DEFAULT 0 CHECK (RequireOdometer IN (0,1)),
  MaxTime               INTEGER,
  NothingOlderThan      INTEGER,
  NothingNewerThan      INTEGER,
  MustUseExistingItems  BOOLEAN NOT NULL DEFAULT 0 CHECK (MustUseExistingItems IN (0,1)),
  LastLogon             DATETIME,
  ShowPrivateRecords    BOOLEAN NOT NULL DEFAULT 0 CHECK (ShowPrivateRecords IN (0,1)),
  TimeAsDecimal         BOOLEAN NOT NULL DEFAULT 0 CHECK (TimeAsDecimal IN (0,1)),
  DefaultCurrencyId     INTEGER,
  OdometerCurrencyId    INTEGER,
  OdometerExpenseTypeId INTEGER
);

CREATE TABLE tblUser (
  UserId       INTEGER PRIMARY KEY AUTOINCREMENT,
  UserName     VARCHAR(80) COLLATE NOCASE,
  UserCode     VARCHAR(16) COLLATE NOCASE,
  FullName     VARCHAR(80) COLLATE NOCASE,
  UserHHDevice VARCHAR(80) COLLATE NOCASE,
  UserPrefId   INTEGER,
  LastSync     DATETIME
);
CREATE INDEX ixUserName ON tblUser(UserName);
CREATE INDEX ixUserHHDevice ON tblUser(UserHHDevice);

CREATE TABLE tblSync (
  SyncId    INTEGER PRIMARY KEY AUTOINCREMENT,
  TableId   INTEGER,
  HpcId     INTEGER,
  DirtyBits INTEGER,
  Deleted   BOOLEAN NOT NULL DEFAULT 0 CHECK (Deleted IN (0,1)),
  ModTime   DATETIME,
  Archived  BOOLEAN NOT NULL DEFAULT 0 CHECK (Archived IN (0,1)),
  UserId    INTEGER,
  CONSTRAINT UserRelationship FOREIGN KEY (UserId) REFERENCES tblUser (UserId)
);
CREATE INDEX ixSyncTable ON tblSync(TableId, HpcId);

CREATE TABLE tblTable (
  TableId   INTEGER NOT NULL PRIMARY KEY,
  TableName VARCHAR(64) COLLATE NOCASE
);

CREATE TABLE tblCurrency (
  CurrencyId     INTEGER PRIMARY KEY AUTOINCREMENT,
  CurrencyName   VARCHAR(64) COLLATE NOCASE CHECK (length(CurrencyName) <= 64),
  CurrencySymbol VARCHAR(16) COLLATE NOCASE,
  ExchangeRate   FLOAT,
  RateAsOf       DATETIME,
  Private        BOOLEAN NOT NULL DEFAULT 0 CHECK (Private IN (0,1)),
  SyncId         INTEGER
);

CREATE TABLE tblClient (
  ClientId   INTEGER PRIMARY KEY AUTOINCREMENT,
  ClientName VARCHAR(64) COLLATE NOCASE CHECK (length(ClientName) <= 64),
  ClientCode VARCHAR(16) COLLATE NOCASE,
  Rate       FLOAT,
  Private    BOOLEAN NOT NULL DEFAULT 0 CHECK (Private IN (0,1)),
  Inactive   BOOLEAN NOT NULL DEFAULT 0 CHECK (Inactive IN (0,1)),
  SyncId     INTEGER
);
CREATE INDEX ixClientName ON tblClient(ClientName);

CREATE TABLE tblClientInfo (
  ClientInfoId        INTEGER PRIMARY KEY AUTOINCREMENT,
  ClientId            INTEGER NOT NULL UNIQUE REFERENCES tblClient (ClientId),
  Address             VARCHAR(255) COLLATE NOCASE,
  CityName            VARCHAR(64) COLLATE NOCASE,
  CompanyName         VARCHAR(64) COLLATE NOCASE,
  CountryName         VARCHAR(64) COLLATE NOCASE,
  Email               VARCHAR(128) COLLATE NOCASE,
  FaxPhone            VARCHAR(32) COLLATE NOCASE,
  Phone1              VARCHAR(32) COLLATE NOCASE,
  Phone2              VARCHAR(32) COLLATE NOCASE,
  Phone3              VARCHAR(32) COLLATE NOCASE,
  PostalCode          VARCHAR(16) COLLATE NOCASE,
  StateOrProvinceName VARCHAR(64) COLLATE NOCASE,
  WWW                 VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE tblContact (
  ContactId   INTEGER PRIMARY KEY AUTOINCREMENT,
  ClientId    INTEGER,
  ContactName VARCHAR(64) COLLATE NOCASE
);

CREATE TABLE tblUserRole (
  UserRoleId INTEGER PRIMARY KEY AUTOINCREMENT,
  UserId     INTEGER,
  RoleName   VARCHAR(64) COLLATE NOCASE
);

CREATE TABLE tblProject (
  ProjectId   INTEGER PRIMARY KEY AUTOINCREMENT,
  ProjectName VARCHAR(64) COLLATE NOCASE CHECK (length(ProjectName) <= 64),
  ProjectCode VARCHAR(16) COLLATE NOCASE,
  ClientId    INTEGER,
  Private     BOOLEAN NOT NULL DEFAULT 0 CHECK (Private IN (0,1)),
  Inactive    BOOLEAN NOT NULL DEFAULT 0 CHECK (Inactive IN (0,1)),
  Rate        CURRENCY,
  SyncId      INTEGER
);
CREATE INDEX ixProjectName ON tblProject(ProjectName);

CREATE TABLE tblActivity (
  ActivityId   INTEGER PRIMARY KEY AUTOINCREMENT,
  ActivityName VARCHAR(64) COLLATE NOCASE CHECK (length(ActivityName) <= 64),
  ActivityCode VARCHAR(16) COLLATE NOCASE,
  Private      BOOLEAN NOT NULL DEFAULT 0 CHECK (Private IN (0,1)),
  Rate         CURRENCY,
  SyncId       INTEGER
);

CREATE TABLE tblExpenseType (
  ExpenseTypeId   INTEGER PRIMARY KEY AUTOINCREMENT,
  ExpenseTypeName VARCHAR(64) COLLATE NOCASE CHECK (length(ExpenseTypeName) <= 64),
  ExpenseTypeCode VARCHAR(16) COLLATE NOCASE,
  Private         BOOLEAN NOT NULL DEFAULT 0 CHECK (Private IN (0,1)),
  SyncId          INTEGER
);

CREATE TABLE tblPaidBy (
  PaidById   INTEGER PRIMARY KEY AUTOINCREMENT,
  PaidByName VARCHAR(64) COLLATE NOCASE CHECK (length(PaidByName) <= 64),
  PaidByCode VARCHAR(16) COLLATE NOCASE,
  Private    BOOLEAN NOT NULL DEFAULT 0 CHECK (Private IN (0,1)),
  SyncId     INTEGER
);

CREATE TABLE tblVendor (
  VendorId   INTEGER PRIMARY KEY AUTOINCREMENT,
  VendorName VARCHAR(64) COLLATE NOCASE CHECK (length(VendorName) <= 64),
  VendorCode VARCHAR(16) COLLATE NOCASE,
  Private    BOOLEAN NOT NULL DEFAULT 0 CHECK (Private IN (0,1)),
  SyncId     INTEGER
);

CREATE TABLE tblCategory (
  CategoryId   INTEGER PRIMARY KEY AUTOINCREMENT,
  CategoryName VARCHAR(64) COLLATE NOCASE,
  CategoryCode VARCHAR(1) COLLATE NOCASE,     -- 'T' time, 'E' expense (trip)
  SyncId       INTEGER
);

CREATE TABLE tblCity (
  CityId   INTEGER PRIMARY KEY AUTOINCREMENT,
  CityName VARCHAR(64) COLLATE NOCASE
);

CREATE TABLE tblShortcutPhrase (
  ShortcutPhraseId INTEGER PRIMARY KEY AUTOINCREMENT,
  Text             VARCHAR(255) COLLATE NOCASE CHECK (length(Text) <= 255),
  Shortcut         VARCHAR(10) COLLATE NOCASE CHECK (length(Shortcut) <= 10),
  SyncId           INTEGER
);

CREATE TABLE tblTimeAux (
  TimeAuxId          INTEGER PRIMARY KEY AUTOINCREMENT,
  NoTimeSpan         BOOLEAN NOT NULL DEFAULT 0 CHECK (NoTimeSpan IN (0,1)),
  TimerLastStoppedAt DATETIME,
  FlatFee            CURRENCY
);

CREATE TABLE tblTime (
  TimeId     INTEGER PRIMARY KEY AUTOINCREMENT,
  UserId     INTEGER REFERENCES tblUser (UserId),
  StartTime  DATETIME,
  EndTime    DATETIME,
  TimerOn    BOOLEAN NOT NULL DEFAULT 0 CHECK (TimerOn IN (0,1)),
  Reference  VARCHAR(255) COLLATE NOCASE CHECK (length(Reference) <= 255),
  Notes      TEXT COLLATE NOCASE,
  ClientId   INTEGER REFERENCES tblClient (ClientId),
  ProjectId  INTEGER REFERENCES tblProject (ProjectId),
  ActivityId INTEGER REFERENCES tblActivity (ActivityId),
  CategoryId INTEGER REFERENCES tblCategory (CategoryId),
  Private    BOOLEAN NOT NULL DEFAULT 0 CHECK (Private IN (0,1)),
  ChargeCode TINYINT CHECK (ChargeCode BETWEEN 0 AND 255),
  SyncId     INTEGER,
  TimeAuxId  INTEGER
);
CREATE INDEX ixTimeUserStart ON tblTime(UserId, StartTime);
CREATE INDEX ixTimeSync ON tblTime(SyncId);
CREATE INDEX ixTimeClient ON tblTime(ClientId);
CREATE INDEX ixTimeProject ON tblTime(ProjectId);
CREATE INDEX ixTimeActivity ON tblTime(ActivityId);
CREATE INDEX ixTimeCategory ON tblTime(CategoryId);

CREATE TABLE tblExpenseAux (
  ExpenseAuxId  INTEGER PRIMARY KEY AUTOINCREMENT,
  BeginOdometer FLOAT,
  EndOdometer   FLOAT,
  CityId        INTEGER
);

CREATE TABLE tblExpense (
  ExpenseId       INTEGER PRIMARY KEY AUTOINCREMENT,
  UserId          INTEGER REFERENCES tblUser (UserId),
  ExpenseTime     DATETIME,
  ExpenseAmount   CURRENCY,
  ExchangeRate    FLOAT,
  CurrencyId      INTEGER REFERENCES tblCurrency (CurrencyId),
  ExpenseTypeId   INTEGER REFERENCES tblExpenseType (ExpenseTypeId),
  PaidById        INTEGER REFERENCES tblPaidBy (PaidById),
  VendorId        INTEGER REFERENCES tblVendor (VendorId),
  ClientId        INTEGER REFERENCES tblClient (ClientId),
  ProjectId       INTEGER REFERENCES tblProject (ProjectId),
  CategoryId      INTEGER REFERENCES tblCategory (CategoryId),
  BusinessPurpose VARCHAR(255) COLLATE NOCASE CHECK (length(BusinessPurpose) <= 255),
  Notes           TEXT COLLATE NOCASE,
  IsReimburseable BOOLEAN NOT NULL DEFAULT 0 CHECK (IsReimburseable IN (0,1)),
  IsReceipt       BOOLEAN NOT NULL DEFAULT 0 CHECK (IsReceipt IN (0,1)),
  ReceiptNo       INTEGER,
  Private         BOOLEAN NOT NULL DEFAULT 0 CHECK (Private IN (0,1)),
  SyncId          INTEGER,
  ExpenseAuxId    INTEGER
);
CREATE INDEX ixExpenseUserTime ON tblExpense(UserId, ExpenseTime);
CREATE INDEX ixExpenseSync ON tblExpense(SyncId);

CREATE TABLE tblQuickBooks (
  QuickBooksId INTEGER PRIMARY KEY AUTOINCREMENT,
  TableId      INTEGER,
  EntryId      INTEGER,
  Refnum       VARCHAR(64) COLLATE NOCASE,
  Timestamp    VARCHAR(64) COLLATE NOCASE,
  LongName     VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX ixQuickBooksEntry ON tblQuickBooks(TableId, EntryId);

INSERT INTO tblTable (TableId, TableName) VALUES
 (1,'tblActivity'),(5,'tblClient'),(8,'tblCurrency'),(10,'tblExpense'),(13,'tblExpenseType'),
 (19,'tblPaidBy'),(20,'tblProject'),(27,'tblTime'),(32,'tblVendor');
INSERT INTO MSysHvProperties (Name, Type, Value) VALUES ('SchemaVersion', 4, 2020);
)SQL";

// One query definition, matching the Name, Options and SQL columns of MSysHvQueryDefs. That
// table's Type has no field here, but the first verb after any PARAMETERS clause decides it:
// qryDeleteSync starts with DELETE, so 32; the qryMark entries start with UPDATE, so 48; a SELECT
// is 0. It is an aggregate filled by position, and since the three members share one type,
// swapping two of them still compiles. The pointers own nothing; in the array below they point to
// string literals, which live as long as the program, so they must not be freed.
struct StoredQuery {
    // Must stay unique even when case is ignored, because the Name key of MSysHvQueryDefs is
    // COLLATE NOCASE: qryGetPhrases and QRYGETPHRASES would collide there. A name does not settle
    // what a parameter is compared with. EntryId is tblExpense.ExpenseId in
    // qryExpenseEntryGeneralById, tblSync.SyncId in qryGetSyncRecord, and tblSync.HpcId in
    // qryGetTimeCategoryById. The ByCode queries also compare with Like, so a wildcard in strCode
    // can match several rows, and qryGetCurrenciesLike searches CurrencySymbol, not CurrencyName.
    const char *name;
    // Three forms occur. A column name with a type, as in HHSync BOOLEAN, goes with queries that
    // compute HHSync from an Is Not Null test; SQLite reports no declared type for an expression,
    // so the result alone would look like a plain integer 0 or 1. The form
    // insert-defaults=tblSync.TableId=5 holds two equals signs: the first ends the keyword, the
    // second belongs to the assignment, so splitting at the last one gives the wrong parts. Its
    // number must equal the tblTable id of the query's main table, for example 20 for tblProject.
    // The form delete=tblSync names a table from the query's FROM clause.
    const char *options;
    // Not runnable as it stands in SQLite: the PARAMETERS clause, the Yes literal, UPDATE with a
    // join before SET and DELETE tblSync.* are Jet syntax. Square brackets mark parameters here,
    // but SQLite reads them as quoted identifiers, so [EntryId] must be recognised from the
    // declarations. One parameter can appear several times and needs the same value at each place.
    // Declaration order varies: qryGetClientByIds lists EntryId first, qryGetActivityByIds and
    // qryGetVendorByIds list HHId first, so binding by position needs care. Double quotes enclose
    // string values such as "T", not column names.
    const char *text;
};

// The array has no end marker, so loop over its bounds. The ByIds queries search two ways: EntryId
// 7 finds the row with that key, even without a sync row, thanks to the LEFT JOIN; EntryId 0 with
// HHId 42 finds the row whose tblSync.HpcId is 42, and the TableId test keeps other tables' ids
// out. In the category ById queries, IIf sorts an HpcId match (0) ahead of a match by name alone
// (1). In the project popups, FilterId 3 returns client 3's projects and those with no client;
// null returns all clients' projects. The qryMark updates only set a flag, and skip rows without a
// tblSync record.
inline const StoredQuery kStoredQueries[] = {
    {"qryGetSyncRecord", "",
     "PARAMETERS EntryId Long; SELECT tblSync.SyncId, tblSync.TableId, tblSync.ModTime, tblSync.DirtyBits, tblSync.Deleted FROM tblSync WHERE (tblSync.SyncId=[EntryId]);"},
    {"qryGetUserPrefsByName", "",
     "PARAMETERS strName Text(255); SELECT tblUser.UserName, tblUser.UserCode, tblUserPref.AliasClient, tblUserPref.AliasProject, tblUserPref.AliasActivity, tblUserPref.AliasExpenseType, tblUserPref.DeleteAfterSync, tblUserPref.LockAfterSync, tblUser.UserId, tblUserPref.MinimumTime, tblUserPref.RoundTime, tblUserPref.AliasPaidby, tblUserPref.AliasPayee, tblUser.LastSync, tblUserPref.LastOdometer, tblUserPref.RequireClient, tblUserPref.RequireProject, tblUserPref.RequireActivity, tblUserPref.RequireReference, tblUserPref.RequireBusinessPurpose, tblUserPref.RequireExpenseType, tblUserPref.RequireOdometer, tblUserPref.MaxTime, tblUserPref.NothingOlderThan, tblUserPref.NothingNewerThan, tblUserPref.MustUseExistingItems, tblUserPref.LastLogon, tblUserPref.ShowPrivateRecords, tblUserPref.TimeAsDecimal, tblUserPref.DefaultCurrencyId, tblUserPref.OdometerCurrencyId, tblUser.UserHHDevice, tblUserPref.OdometerExpenseTypeId FROM tblUser LEFT JOIN tblUserPref ON tblUser.UserPrefId = tblUserPref.UserPrefId WHERE (tblUser.UserName=[strName]);"},
    {"qryExpenseEntryGeneralById", "",
     "PARAMETERS EntryId Long; SELECT tblExpense.ExpenseTime, tblExpense.ExpenseAmount, tblExpense.IsReimburseable, tblExpense.IsReceipt, tblExpense.ReceiptNo, tblExpense.BusinessPurpose, tblClient.ClientName, tblClient.ClientCode, tblProject.ProjectName, tblProject.ProjectCode, tblPaidBy.PaidByName, tblPaidBy.PaidByCode, tblVendor.VendorName, tblVendor.VendorCode, tblUser.UserName, tblUser.UserCode, tblExpenseType.ExpenseTypeName, tblExpenseType.ExpenseTypeCode, tblCurrency.CurrencySymbol, tblExpense.ClientId, tblExpense.ProjectId, tblExpense.ExpenseTypeId, tblExpense.CategoryId, tblExpense.PaidById, tblCategory.CategoryName, tblExpense.SyncId, tblExpense.Private, tblExpenseAux.EndOdometer, tblExpenseAux.BeginOdometer, tblExpense.VendorId, tblExpense.ExpenseId, tblExpense.CurrencyId, tblExpense.ExchangeRate FROM ((((((((tblExpense LEFT JOIN tblClient ON tblExpense.ClientId = tblClient.ClientId) LEFT JOIN tblProject ON tblExpense.ProjectId = tblProject.ProjectId) LEFT JOIN tblPaidBy ON tblExpense.PaidById = tblPaidBy.PaidById) LEFT JOIN tblVendor ON tblExpense.VendorId = tblVendor.VendorId) LEFT JOIN tblUser ON tblExpense.UserId = tblUser.UserId) LEFT JOIN tblExpenseType ON tblExpense.ExpenseTypeId = tblExpenseType.ExpenseTypeId) LEFT JOIN tblCurrency ON tblExpense.CurrencyId = tblCurrency.CurrencyId) LEFT JOIN tblCategory ON tblExpense.CategoryId = tblCategory.CategoryId) LEFT JOIN tblExpenseAux ON tblExpense.ExpenseAuxId = tblExpenseAux.ExpenseAuxId WHERE (tblExpense.ExpenseId=[EntryId]);"},
    {"qryGetClientContactInfo", "",
     "PARAMETERS EntryId Long; SELECT tblClientInfo.Address, tblClientInfo.CityName, tblClientInfo.ClientId, tblClientInfo.CompanyName, tblClientInfo.CountryName, tblClientInfo.Email, tblClientInfo.FaxPhone, tblClientInfo.Phone1, tblClientInfo.Phone2, tblClientInfo.Phone3, tblClientInfo.PostalCode, tblClientInfo.StateOrProvinceName, tblClientInfo.WWW FROM tblClientInfo WHERE (tblClientInfo.ClientId=[EntryId]);"},
    {"qryGetClientsLike", "",
     "PARAMETERS strLike Text(255); SELECT tblClient.ClientId AS EntryId, tblClient.ClientName AS Name, tblClient.ClientCode AS Code, tblClient.SyncId, tblClient.Private FROM tblClient WHERE (tblClient.ClientName Like [strLike]) ORDER BY tblClient.ClientName;"},
    {"qryGetClientByCode", "",
     "PARAMETERS strCode Text(255); SELECT tblClient.ClientId AS EntryId, tblClient.ClientName AS Name, tblClient.ClientCode AS Code, tblClient.SyncId, tblClient.Private FROM tblClient WHERE (tblClient.ClientCode Like [strCode]) ORDER BY tblClient.ClientCode;"},
    {"qryGetActivitiesLike", "",
     "PARAMETERS strLike Text(255); SELECT tblActivity.ActivityId AS EntryId, tblActivity.ActivityName AS Name, tblActivity.ActivityCode AS Code, tblActivity.SyncId, tblActivity.Private FROM tblActivity WHERE (tblActivity.ActivityName Like [strLike]) ORDER BY tblActivity.ActivityName;"},
    {"qryGetActivityByCode", "",
     "PARAMETERS strCode Text(255); SELECT tblActivity.ActivityId AS EntryId, tblActivity.ActivityName AS Name, tblActivity.ActivityCode AS Code, tblActivity.SyncId, tblActivity.Private FROM tblActivity WHERE (tblActivity.ActivityCode Like [strCode]) ORDER BY tblActivity.ActivityCode;"},
    {"qryGetExpenseTypesLike", "",
     "PARAMETERS strLike Text(255); SELECT tblExpenseType.ExpenseTypeId AS EntryId, tblExpenseType.ExpenseTypeName AS Name, tblExpenseType.ExpenseTypeCode AS Code, tblExpenseType.SyncId, tblExpenseType.Private FROM tblExpenseType WHERE (tblExpenseType.ExpenseTypeName Like [strLike]) ORDER BY tblExpenseType.ExpenseTypeName;"},
    {"qryGetExpenseTypeByCode", "",
     "PARAMETERS strCode Text(255); SELECT tblExpenseType.ExpenseTypeId AS EntryId, tblExpenseType.ExpenseTypeName AS Name, tblExpenseType.ExpenseTypeCode AS Code, tblExpenseType.SyncId, tblExpenseType.Private FROM tblExpenseType WHERE (tblExpenseType.ExpenseTypeCode Like [strCode]) ORDER BY tblExpenseType.ExpenseTypeCode;"},
    {"qryGetPaidBysLike", "",
     "PARAMETERS strLike Text(255); SELECT tblPaidBy.PaidById AS EntryId, tblPaidBy.PaidByName AS Name, tblPaidBy.PaidByCode AS Code, tblPaidBy.SyncId, tblPaidBy.Private FROM tblPaidBy WHERE (tblPaidBy.PaidByName Like [strLike]) ORDER BY tblPaidBy.PaidByName;"},
    {"qryGetPaidByByCode", "",
     "PARAMETERS strCode Text(255); SELECT tblPaidBy.PaidById AS EntryId, tblPaidBy.PaidByName AS Name, tblPaidBy.PaidByCode AS Code, tblPaidBy.SyncId, tblPaidBy.Private FROM tblPaidBy WHERE (tblPaidBy.PaidByCode Like [strCode]) ORDER BY tblPaidBy.PaidByCode;"},
    {"qryGetVendorsLike", "",
     "PARAMETERS strLike Text(255); SELECT tblVendor.VendorId AS EntryId, tblVendor.VendorName AS Name, tblVendor.VendorCode AS Code, tblVendor.SyncId, tblVendor.Private FROM tblVendor WHERE (tblVendor.VendorName Like [strLike]) ORDER BY tblVendor.VendorName;"},
    {"qryGetVendorByCode", "",
     "PARAMETERS strCode Text(255); SELECT tblVendor.VendorId AS EntryId, tblVendor.VendorName AS Name, tblVendor.VendorCode AS Code, tblVendor.SyncId, tblVendor.Private FROM tblVendor WHERE (tblVendor.VendorCode Like [strCode]) ORDER BY tblVendor.VendorCode;"},
    {"qryGetCurrenciesLike", "",
     "PARAMETERS strLike Text(255); SELECT tblCurrency.CurrencyId AS EntryId, tblCurrency.CurrencyName AS Name, tblCurrency.CurrencySymbol AS Code, tblCurrency.ExchangeRate, tblCurrency.SyncId, tblCurrency.Private FROM tblCurrency WHERE (tblCurrency.CurrencySymbol Like [strLike]) ORDER BY tblCurrency.CurrencySymbol;"},
    {"qryGetProjectPopup", "",
     "PARAMETERS strLike Text(255), FilterId Long; SELECT tblProject.ProjectId AS EntryId, tblProject.ProjectName AS Name, tblProject.ProjectCode AS Code, tblProject.ClientId, tblProject.SyncId, tblProject.Private FROM tblProject WHERE ((tblProject.ProjectName Like [strLike]) AND (([FilterId] Is Null) OR ([FilterId]=1246576928) OR (tblProject.ClientId Is Null) OR (tblProject.ClientId=[FilterId]))) ORDER BY tblProject.ProjectName;"},
    {"qryGetProjectByCodePopup", "",
     "PARAMETERS strCode Text(255), FilterId Long; SELECT tblProject.ProjectId AS EntryId, tblProject.ProjectName AS Name, tblProject.ProjectCode AS Code, tblProject.ClientId, tblProject.SyncId, tblProject.Private FROM tblProject WHERE ((tblProject.ProjectCode Like [strCode]) AND (([FilterId] Is Null) OR ([FilterId]=1246576928) OR (tblProject.ClientId Is Null) OR (tblProject.ClientId=[FilterId]))) ORDER BY tblProject.ProjectCode;"},
    {"qryGetCategoriesTimeLike", "HHSync BOOLEAN",
     "PARAMETERS strLike Text(255); SELECT tblCategory.CategoryId AS EntryId, tblCategory.CategoryName AS Name, (tblCategory.SyncId Is Not Null) AS HHSync, tblCategory.SyncId, tblCategory.CategoryCode FROM tblCategory WHERE ((tblCategory.CategoryCode=\"T\") AND (tblCategory.CategoryName Like [strLike])) ORDER BY tblCategory.CategoryName;"},
    {"qryGetCategoriesExpenseLike", "HHSync BOOLEAN",
     "PARAMETERS strLike Text(255); SELECT tblCategory.CategoryId AS EntryId, tblCategory.CategoryName AS Name, (tblCategory.SyncId Is Not Null) AS HHSync, tblCategory.SyncId, tblCategory.CategoryCode FROM tblCategory WHERE ((tblCategory.CategoryCode=\"E\") AND (tblCategory.CategoryName Like [strLike])) ORDER BY tblCategory.CategoryName;"},
    {"qryGetPhrases", "HHSync BOOLEAN",
     "SELECT tblShortcutPhrase.ShortcutPhraseId AS EntryId, tblShortcutPhrase.Text, tblShortcutPhrase.Shortcut, (tblShortcutPhrase.SyncId Is Not Null) AS HHSync, tblShortcutPhrase.SyncId FROM tblShortcutPhrase ORDER BY tblShortcutPhrase.Shortcut;"},
    {"qryGetPhraseFromShortcut", "",
     "PARAMETERS strShort Text(255); SELECT tblShortcutPhrase.Text FROM tblShortcutPhrase WHERE (tblShortcutPhrase.Shortcut=[strShort]);"},
    {"qryGetClientByIds", "",
     "PARAMETERS EntryId Long, HHId Long; SELECT tblClient.ClientName AS Name, tblClient.ClientCode AS Code, tblClient.Private, tblClient.SyncId, tblClient.Rate, tblClient.ClientId FROM tblClient LEFT JOIN tblSync ON tblClient.SyncId = tblSync.SyncId WHERE ((tblClient.ClientId=[EntryId]) OR ((([EntryId]=0) OR ([EntryId]=1246576928)) AND (tblSync.HpcId=[HHId]) AND (tblSync.TableId=5)));"},
    {"qryGetProjectByIds", "",
     "PARAMETERS EntryId Long, HHId Long; SELECT tblProject.ProjectName AS Name, tblProject.ProjectCode AS Code, tblProject.Private, tblProject.ClientId, tblProject.Rate, tblProject.SyncId, tblSync.TableId, tblProject.ProjectId FROM tblProject LEFT JOIN tblSync ON tblProject.SyncId = tblSync.SyncId WHERE ((tblProject.ProjectId=[EntryId]) OR ((([EntryId]=0) OR ([EntryId]=1246576928)) AND (tblSync.HpcId=[HHId]) AND (tblSync.TableId=20)));"},
    {"qryGetActivityByIds", "",
     "PARAMETERS HHId Long, EntryId Long; SELECT tblActivity.ActivityName AS Name, tblActivity.ActivityCode AS Code, tblActivity.ActivityId, tblActivity.Private, tblActivity.Rate, tblSync.TableId, tblActivity.SyncId FROM tblActivity LEFT JOIN tblSync ON tblActivity.SyncId = tblSync.SyncId WHERE ((tblActivity.ActivityId=[EntryId]) OR ((([EntryId]=0) OR ([EntryId]=1246576928)) AND (tblSync.HpcId=[HHId]) AND (tblSync.TableId=1)));"},
    {"qryGetExpenseTypeByIds", "",
     "PARAMETERS EntryId Long, HHId Long; SELECT tblExpenseType.ExpenseTypeName AS Name, tblExpenseType.ExpenseTypeCode AS Code, tblExpenseType.ExpenseTypeId, tblExpenseType.Private, tblExpenseType.SyncId FROM tblExpenseType LEFT JOIN tblSync ON tblExpenseType.SyncId = tblSync.SyncId WHERE ((tblExpenseType.ExpenseTypeId=[EntryId]) OR ((([EntryId]=0) OR ([EntryId]=1246576928)) AND (tblSync.HpcId=[HHId]) AND (tblSync.TableId=13)));"},
    {"qryGetPaidByByIds", "",
     "PARAMETERS EntryId Long, HHId Long; SELECT tblPaidBy.PaidByName AS Name, tblPaidBy.PaidByCode AS Code, tblPaidBy.PaidById, tblPaidBy.Private, tblPaidBy.SyncId FROM tblPaidBy LEFT JOIN tblSync ON tblPaidBy.SyncId = tblSync.SyncId WHERE ((tblPaidBy.PaidById=[EntryId]) OR ((([EntryId]=0) OR ([EntryId]=1246576928)) AND (tblSync.HpcId=[HHId]) AND (tblSync.TableId=19)));"},
    {"qryGetVendorByIds", "",
     "PARAMETERS HHId Long, EntryId Long; SELECT tblVendor.VendorName AS Name, tblVendor.VendorCode AS Code, tblVendor.VendorId, tblVendor.Private, tblVendor.SyncId FROM tblVendor LEFT JOIN tblSync ON tblVendor.SyncId = tblSync.SyncId WHERE ((tblVendor.VendorId=[EntryId]) OR ((([EntryId]=0) OR ([EntryId]=1246576928)) AND (tblSync.HpcId=[HHId]) AND (tblSync.TableId=32)));"},
    {"qryGetAllSyncableProjects", "",
     "SELECT tblProject.ProjectName AS Name, tblProject.ProjectCode AS Code, tblProject.Private, tblProject.ProjectId, tblSync.HpcId, tblSync.DirtyBits, tblProject.Rate, tblClient.ClientName FROM (tblSync INNER JOIN tblProject ON tblSync.SyncId = tblProject.SyncId) LEFT JOIN tblClient ON tblProject.ClientId = tblClient.ClientId;"},
    {"qryGetAllSyncableActivities", "",
     "SELECT tblActivity.Private, tblSync.DirtyBits, tblSync.HpcId, tblActivity.ActivityId, tblActivity.Rate, tblActivity.ActivityCode AS Code, tblActivity.ActivityName AS Name FROM tblSync INNER JOIN tblActivity ON tblSync.SyncId = tblActivity.SyncId;"},
    {"qryGetAllSyncableExpenseTypes", "",
     "SELECT tblExpenseType.Private, tblExpenseType.ExpenseTypeCode AS Code, tblExpenseType.ExpenseTypeName AS Name, tblSync.HpcId, tblSync.DirtyBits, tblExpenseType.ExpenseTypeId FROM tblSync INNER JOIN tblExpenseType ON tblSync.SyncId = tblExpenseType.SyncId;"},
    {"qryGetAllSyncablePaidBys", "",
     "SELECT tblPaidBy.Private, tblPaidBy.PaidByCode AS Code, tblPaidBy.PaidByName AS Name, tblSync.HpcId, tblSync.DirtyBits, tblPaidBy.PaidById FROM tblSync INNER JOIN tblPaidBy ON tblSync.SyncId = tblPaidBy.SyncId;"},
    {"qryGetAllSyncableVendors", "",
     "SELECT tblVendor.Private, tblVendor.VendorCode AS Code, tblVendor.VendorName AS Name, tblSync.HpcId, tblSync.DirtyBits, tblVendor.VendorId FROM tblSync INNER JOIN tblVendor ON tblSync.SyncId = tblVendor.SyncId;"},
    {"qryGetAllSyncableTimeCats", "",
     "SELECT tblCategory.CategoryName AS Name, tblSync.DirtyBits, tblCategory.CategoryId, tblSync.HpcId FROM tblCategory INNER JOIN tblSync ON tblCategory.SyncId = tblSync.SyncId WHERE (tblCategory.CategoryCode=\"T\");"},
    {"qryGetAllSyncableExpenseCats", "",
     "SELECT tblCategory.CategoryName AS Name, tblSync.DirtyBits, tblCategory.CategoryId, tblSync.HpcId FROM tblCategory INNER JOIN tblSync ON tblCategory.SyncId = tblSync.SyncId WHERE (tblCategory.CategoryCode=\"E\");"},
    {"qryGetAllSyncableCurrencies", "",
     "SELECT tblCurrency.CurrencySymbol, tblCurrency.ExchangeRate, tblCurrency.CurrencyId, tblSync.DirtyBits, tblSync.HpcId FROM tblCurrency INNER JOIN tblSync ON tblCurrency.SyncId = tblSync.SyncId ORDER BY tblCurrency.CurrencyId;"},
    {"qryGetDeletedCurrencies", "delete=tblSync",
     "SELECT tblSync.HpcId FROM tblSync WHERE ((tblSync.TableId=8) AND (tblSync.Deleted=Yes));"},
    {"qryGetExpenseByIds", "",
     "PARAMETERS EntryId Long, HHId Long; SELECT tblSync.HpcId, tblExpense.Private, tblExpense.ClientId, tblExpense.ProjectId, tblExpense.ExpenseTypeId, tblExpense.CategoryId, tblExpense.PaidById, tblExpense.VendorId, tblExpense.ExpenseTime, tblExpense.ExpenseAmount, tblExpense.ExchangeRate, tblExpense.IsReimburseable, tblExpense.IsReceipt, tblExpense.ReceiptNo, tblExpenseAux.BeginOdometer, tblExpenseAux.EndOdometer, tblExpense.BusinessPurpose, tblExpense.Notes, tblSync.ModTime, tblExpense.UserId, tblSync.DirtyBits, tblSync.Deleted, tblExpense.SyncId, tblExpense.CurrencyId, tblSync.TableId FROM (tblExpense LEFT JOIN tblSync ON tblExpense.SyncId = tblSync.SyncId) LEFT JOIN tblExpenseAux ON tblExpense.ExpenseAuxId = tblExpenseAux.ExpenseAuxId WHERE ((tblExpense.ExpenseId=[EntryId]) OR ((([EntryId]=0) OR ([EntryId]=1246576928)) AND (tblSync.HpcId=[HHId]) AND (tblSync.TableId=10)));"},
    {"qryGetTimeCategoryById", "",
     "PARAMETERS EntryId Long, strName Text(255); SELECT tblCategory.CategoryCode, tblCategory.CategoryId, tblCategory.CategoryName, tblCategory.SyncId, tblSync.DirtyBits FROM tblCategory LEFT JOIN tblSync ON tblCategory.SyncId = tblSync.SyncId WHERE ((tblCategory.CategoryCode=\"T\") AND (((tblSync.HpcId=[EntryId]) AND (tblSync.TableId=37)) OR (tblCategory.CategoryName=[strName]))) ORDER BY IIf(tblSync.HpcId=[EntryId],0,1), tblCategory.CategoryId;"},
    {"qryGetExpenseCategoryById", "",
     "PARAMETERS EntryId Long, strName Text(255); SELECT tblCategory.CategoryId, tblCategory.SyncId, tblCategory.CategoryCode, tblCategory.CategoryName, tblSync.DirtyBits FROM tblCategory LEFT JOIN tblSync ON tblCategory.SyncId = tblSync.SyncId WHERE ((tblCategory.CategoryCode=\"E\") AND (((tblSync.HpcId=[EntryId]) AND (tblSync.TableId=38)) OR (tblCategory.CategoryName=[strName]))) ORDER BY IIf(tblSync.HpcId=[EntryId],0,1), tblCategory.CategoryId;"},
    {"qryGetClientIdByName", "insert-defaults=tblSync.TableId=5",
     "PARAMETERS strName Text(255); SELECT tblClient.ClientName AS Name, tblSync.HpcId, tblSync.TableId, tblSync.DirtyBits, tblSync.Deleted, tblClient.ClientId AS EntryId FROM tblClient LEFT JOIN tblSync ON tblClient.SyncId = tblSync.SyncId WHERE (tblClient.ClientName=[strName]);"},
    {"qryGetProjectIdByName", "insert-defaults=tblSync.TableId=20",
     "PARAMETERS strName Text(255); SELECT tblProject.ProjectName AS Name, tblSync.HpcId, tblSync.TableId, tblSync.DirtyBits, tblSync.Deleted, tblProject.ProjectId AS EntryId FROM tblProject LEFT JOIN tblSync ON tblProject.SyncId = tblSync.SyncId WHERE (tblProject.ProjectName=[strName]);"},
    {"qryGetActivityIdByName", "insert-defaults=tblSync.TableId=1",
     "PARAMETERS strName Text(255); SELECT tblActivity.ActivityName AS Name, tblSync.HpcId, tblSync.TableId, tblSync.DirtyBits, tblSync.Deleted, tblActivity.ActivityId AS EntryId FROM tblActivity LEFT JOIN tblSync ON tblActivity.SyncId = tblSync.SyncId WHERE (tblActivity.ActivityName=[strName]);"},
    {"qryGetExpenseTypeIdByName", "insert-defaults=tblSync.TableId=13",
     "PARAMETERS strName Text(255); SELECT tblExpenseType.ExpenseTypeName AS Name, tblSync.HpcId, tblSync.TableId, tblSync.DirtyBits, tblSync.Deleted, tblExpenseType.ExpenseTypeId AS EntryId FROM tblExpenseType LEFT JOIN tblSync ON tblExpenseType.SyncId = tblSync.SyncId WHERE (tblExpenseType.ExpenseTypeName=[strName]);"},
    {"qryGetPaidByIdByName", "insert-defaults=tblSync.TableId=19",
     "PARAMETERS strName Text(255); SELECT tblPaidBy.PaidByName AS Name, tblSync.HpcId, tblSync.TableId, tblSync.DirtyBits, tblSync.Deleted, tblPaidBy.PaidById AS EntryId FROM tblPaidBy LEFT JOIN tblSync ON tblPaidBy.SyncId = tblSync.SyncId WHERE (tblPaidBy.PaidByName=[strName]);"},
    {"qryGetVendorIdByName", "insert-defaults=tblSync.TableId=32",
     "PARAMETERS strName Text(255); SELECT tblVendor.VendorName AS Name, tblSync.HpcId, tblSync.TableId, tblSync.DirtyBits, tblSync.Deleted, tblVendor.VendorId AS EntryId FROM tblVendor LEFT JOIN tblSync ON tblVendor.SyncId = tblSync.SyncId WHERE (tblVendor.VendorName=[strName]);"},
    {"qryMarkClientAsDeleted", "",
     "PARAMETERS EntryId Long; UPDATE tblSync INNER JOIN tblClient ON tblSync.SyncId = tblClient.SyncId SET tblSync.Deleted = Yes WHERE (tblClient.ClientId=[EntryId]);"},
    {"qryMarkProjectAsDeleted", "",
     "PARAMETERS EntryId Long; UPDATE tblSync INNER JOIN tblProject ON tblSync.SyncId = tblProject.SyncId SET tblSync.Deleted = Yes WHERE (tblProject.ProjectId=[EntryId]);"},
    {"qryMarkActivityAsDeleted", "",
     "PARAMETERS EntryId Long; UPDATE tblSync INNER JOIN tblActivity ON tblSync.SyncId = tblActivity.SyncId SET tblSync.Deleted = Yes WHERE (tblActivity.ActivityId=[EntryId]);"},
    {"qryMarkExpenseTypeAsDeleted", "",
     "PARAMETERS EntryId Long; UPDATE tblSync INNER JOIN tblExpenseType ON tblSync.SyncId = tblExpenseType.SyncId SET tblSync.Deleted = Yes WHERE (tblExpenseType.ExpenseTypeId=[EntryId]);"},
    {"qryMarkPaidByAsDeleted", "",
     "PARAMETERS EntryId Long; UPDATE tblSync INNER JOIN tblPaidBy ON tblSync.SyncId = tblPaidBy.SyncId SET tblSync.Deleted = Yes WHERE (tblPaidBy.PaidById=[EntryId]);"},
    {"qryMarkVendorAsDeleted", "",
     "PARAMETERS EntryId Long; UPDATE tblSync INNER JOIN tblVendor ON tblSync.SyncId = tblVendor.SyncId SET tblSync.Deleted = Yes WHERE (tblVendor.VendorId=[EntryId]);"},
    {"qryMarkTimeEntryAsDeleted", "",
     "PARAMETERS EntryId Long; UPDATE tblSync INNER JOIN tblTime ON tblSync.SyncId = tblTime.SyncId SET tblSync.Deleted = Yes WHERE (tblTime.TimeId=[EntryId]);"},
    {"qryMarkExpenseAsDeleted", "",
     "PARAMETERS EntryId Long; UPDATE tblSync INNER JOIN tblExpense ON tblSync.SyncId = tblExpense.SyncId SET tblSync.Deleted = Yes WHERE (tblExpense.ExpenseId=[EntryId]);"},
    {"qryMarkAllTimeCategoriesAsDeleted", "",
     "UPDATE tblSync INNER JOIN tblCategory ON tblSync.SyncId = tblCategory.SyncId SET tblSync.Deleted = Yes WHERE (tblCategory.CategoryCode=\"T\");"},
    {"qryMarkAllExpenseCategoriesAsDeleted", "",
     "UPDATE tblSync INNER JOIN tblCategory ON tblSync.SyncId = tblCategory.SyncId SET tblSync.Deleted = Yes WHERE (tblCategory.CategoryCode=\"E\");"},
    {"qryMarkAllCurrenciesAsDeleted", "",
     "UPDATE tblSync INNER JOIN tblCurrency ON tblSync.SyncId = tblCurrency.SyncId SET tblSync.Deleted = Yes;"},
    {"qryDeleteSync", "",
     "PARAMETERS EntryId Long; DELETE tblSync.* FROM tblSync WHERE (tblSync.SyncId=[EntryId]);"},
};

} // namespace jettest
