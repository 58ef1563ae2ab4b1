-- Schema of the desktop database (SQLite form of the Jet tables).
--
-- Declared types carry both SQLite's affinity and the engine's field types:
--   INTEGER = Long, TINYINT = Byte, BOOLEAN = Yes/No (0/1), FLOAT = Single, DOUBLE = Double,
--   CURRENCY = Currency (REAL, four decimals), DATETIME = Date/Time (REAL OLE date: days since
--   1899-12-30, local time), VARCHAR(n) = Text(n), TEXT = Memo.
-- Memo is TEXT and Long is INTEGER on purpose: names such as MEMO or LONG would get NUMERIC
-- affinity and turn "0042" into 42.
-- Keys are AUTOINCREMENT so that an id is never reused: stale SyncIds and handheld links must
-- never land on a new row.
-- Foreign keys stand where callers rely on a refused delete (engine error 3200): list tables
-- and users against the entries, clients against projects and contact rows. SyncId, TimeAuxId
-- and ExpenseAuxId have none: filters accept the no-id value there, and the handheld flush
-- deletes an auxiliary row before its entry.
--
-- hvmkdb runs this file in one transaction. A line that ends in "-- schema 2020" belongs to the
-- 2020 schema step and is left out of the pre-2020 level, so such lines start with their comma.

-- Engine catalog: database properties and stored queries.
CREATE TABLE MSysHvProperties (
  Name  VARCHAR(64) NOT NULL PRIMARY KEY COLLATE NOCASE,
  Type  INTEGER NOT NULL,
  Value
);
CREATE TABLE MSysHvQueryDefs (
  Name     VARCHAR(64) NOT NULL PRIMARY KEY COLLATE NOCASE,
  Type     INTEGER NOT NULL DEFAULT 0,
  SQL      TEXT NOT NULL,
  Options  TEXT
);

CREATE TABLE tblUserPref (
  UserPrefId             INTEGER PRIMARY KEY AUTOINCREMENT,
  AliasClient            VARCHAR(50) COLLATE NOCASE DEFAULT 'Client',
  AliasProject           VARCHAR(50) COLLATE NOCASE DEFAULT 'Project',
  AliasActivity          VARCHAR(50) COLLATE NOCASE DEFAULT 'Activity',
  AliasExpenseType       VARCHAR(50) COLLATE NOCASE DEFAULT 'Expense Type',
  AliasPaidby            VARCHAR(50) COLLATE NOCASE DEFAULT 'Account',
  AliasPayee             VARCHAR(50) COLLATE NOCASE DEFAULT 'Payee',
  DeleteAfterSync        BOOLEAN NOT NULL DEFAULT 0 CHECK (DeleteAfterSync IN (0,1)),
  LockAfterSync          BOOLEAN NOT NULL DEFAULT 0 CHECK (LockAfterSync IN (0,1)),
  MinimumTime            INTEGER,
  RoundTime              INTEGER,
  LastOdometer           FLOAT,
  RequireClient          BOOLEAN NOT NULL DEFAULT 0 CHECK (RequireClient IN (0,1)),
  RequireProject         BOOLEAN NOT NULL DEFAULT 0 CHECK (RequireProject IN (0,1)),
  RequireActivity        BOOLEAN NOT NULL DEFAULT 0 CHECK (RequireActivity IN (0,1)),
  RequireReference       BOOLEAN NOT NULL DEFAULT 0 CHECK (RequireReference IN (0,1)),
  RequireBusinessPurpose BOOLEAN NOT NULL DEFAULT 0 CHECK (RequireBusinessPurpose IN (0,1)),
  RequireExpenseType     BOOLEAN NOT NULL DEFAULT 0 CHECK (RequireExpenseType IN (0,1)),
  RequireOdometer        BOOLEAN NOT NULL DEFAULT 0 CHECK (RequireOdometer IN (0,1)),
  MaxTime                INTEGER,
  NothingOlderThan       INTEGER,
  NothingNewerThan       INTEGER,
  MustUseExistingItems   BOOLEAN NOT NULL DEFAULT 0 CHECK (MustUseExistingItems IN (0,1)),
  LastLogon              DATETIME,
  ShowPrivateRecords     BOOLEAN NOT NULL DEFAULT 0 CHECK (ShowPrivateRecords IN (0,1)),
  TimeAsDecimal          BOOLEAN NOT NULL DEFAULT 0 CHECK (TimeAsDecimal IN (0,1)),
  DefaultCurrencyId      INTEGER,
  OdometerCurrencyId     INTEGER,
  OdometerExpenseTypeId  INTEGER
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
CREATE INDEX ixUserName ON tblUser (UserName);
CREATE INDEX ixUserHHDevice ON tblUser (UserHHDevice);

CREATE TABLE tblSync (
  SyncId    INTEGER PRIMARY KEY AUTOINCREMENT,
  TableId   INTEGER,
  HpcId     INTEGER,
  DirtyBits INTEGER,
  Deleted   BOOLEAN NOT NULL DEFAULT 0 CHECK (Deleted IN (0,1)),
  ModTime   DATETIME,
  Archived  BOOLEAN NOT NULL DEFAULT 0 CHECK (Archived IN (0,1))
  , UserId INTEGER -- schema 2020
  , CONSTRAINT UserRelationship FOREIGN KEY (UserId) REFERENCES tblUser (UserId) -- schema 2020
);
CREATE INDEX ixSyncTable ON tblSync (TableId, HpcId);

CREATE TABLE tblTable (
  TableId   INTEGER NOT NULL PRIMARY KEY,
  TableName VARCHAR(64) COLLATE NOCASE
);

CREATE TABLE tblCurrency (
  CurrencyId     INTEGER PRIMARY KEY AUTOINCREMENT,
  CurrencyName   VARCHAR(64) COLLATE NOCASE,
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
CREATE INDEX ixClientName ON tblClient (ClientName);

-- One row per client; the client delete removes it first.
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

-- Copied by the upload only.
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

-- ClientId NULL: a project of every client.
CREATE TABLE tblProject (
  ProjectId   INTEGER PRIMARY KEY AUTOINCREMENT,
  ProjectName VARCHAR(64) COLLATE NOCASE CHECK (length(ProjectName) <= 64),
  ProjectCode VARCHAR(16) COLLATE NOCASE,
  ClientId    INTEGER REFERENCES tblClient (ClientId),
  Private     BOOLEAN NOT NULL DEFAULT 0 CHECK (Private IN (0,1)),
  Inactive    BOOLEAN NOT NULL DEFAULT 0 CHECK (Inactive IN (0,1)),
  Rate        CURRENCY,
  SyncId      INTEGER
);
CREATE INDEX ixProjectName ON tblProject (ProjectName);
CREATE INDEX ixProjectClient ON tblProject (ClientId);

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

-- CategoryCode 'T': time category; 'E': expense category (a trip).
CREATE TABLE tblCategory (
  CategoryId   INTEGER PRIMARY KEY AUTOINCREMENT,
  CategoryName VARCHAR(64) COLLATE NOCASE,
  CategoryCode VARCHAR(1) COLLATE NOCASE,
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
CREATE INDEX ixShortcut ON tblShortcutPhrase (Shortcut);

-- Zero or one row per time entry, made on the first write of one of its columns.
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
-- A user's entries in the time overview's order (StartTime, TimeId), with what its totals read:
-- the totals need not visit the rows. Files made before it get it at open, in place of their
-- ixTimeUserStart (UserId, StartTime), which it begins with.
CREATE INDEX ixTimeUserStartTotals ON tblTime (UserId, StartTime, TimeId, Private, TimerOn, EndTime);
CREATE INDEX ixTimeStart ON tblTime (StartTime);
CREATE INDEX ixTimeSync ON tblTime (SyncId);
CREATE INDEX ixTimeClient ON tblTime (ClientId);
CREATE INDEX ixTimeProject ON tblTime (ProjectId);
CREATE INDEX ixTimeActivity ON tblTime (ActivityId);
CREATE INDEX ixTimeCategory ON tblTime (CategoryId);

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
CREATE INDEX ixExpenseUserTime ON tblExpense (UserId, ExpenseTime);
CREATE INDEX ixExpenseTime ON tblExpense (ExpenseTime);
CREATE INDEX ixExpenseSync ON tblExpense (SyncId);
CREATE INDEX ixExpenseClient ON tblExpense (ClientId);
CREATE INDEX ixExpenseProject ON tblExpense (ProjectId);
CREATE INDEX ixExpenseCurrency ON tblExpense (CurrencyId);
CREATE INDEX ixExpenseType ON tblExpense (ExpenseTypeId);
CREATE INDEX ixExpensePaidBy ON tblExpense (PaidById);
CREATE INDEX ixExpenseVendor ON tblExpense (VendorId);
CREATE INDEX ixExpenseCategory ON tblExpense (CategoryId);

-- QuickBooks link rows: TableId 1 activity, 5 client, 20 project; EntryId the item's id.
CREATE TABLE tblQuickBooks (
  QuickBooksId INTEGER PRIMARY KEY AUTOINCREMENT,
  TableId      INTEGER,
  EntryId      INTEGER,
  Refnum       VARCHAR(64) COLLATE NOCASE,
  Timestamp    VARCHAR(64) COLLATE NOCASE
  , LongName VARCHAR(255) COLLATE NOCASE -- schema 2020
);
CREATE INDEX ixQuickBooksEntry ON tblQuickBooks (TableId, EntryId);

-- Table ids of tblSync.TableId; the handheld flush deletes markers by table name through it.
INSERT INTO tblTable (TableId, TableName) VALUES
  (1, 'tblActivity'), (5, 'tblClient'), (8, 'tblCurrency'), (10, 'tblExpense'),
  (13, 'tblExpenseType'), (19, 'tblPaidBy'), (20, 'tblProject'), (27, 'tblTime'),
  (32, 'tblVendor');
