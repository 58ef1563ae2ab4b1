#pragma once

// A small synchroniser of the tests, built on the engine as the item, time and expense
// synchronisers are: a handheld database "ClientDB-TEST" of client records (a name, a code and
// a rate), a local table "clients.dat", and, when integrated, the desktop's tblClient through
// the conduit's recordsets and the tblSync protocol (loaded like time entries, after the
// categories; saved by desktop id, else by handheld id; deletions flushed at the end).
//
// Handheld record: flags u16 (0x0001 a rate follows, 0x0002 a code follows the name), the rate
// as a handheld double, the name and then the code, each zero-terminated.

#include "ConduitRecord.h"
#include "ConduitSchema.h"
#include "ConduitSync.h"
#include "ConduitTable.h"
#include "DbApiDataSource.h"
#include "HHRecordConverter.h"

#include <optional>
#include <string>
#include <vector>

class CClientByIdsQry;

namespace ctest {

enum ClientField { cfName = fldFirstOwn, cfCode, cfRate, cfDesktopId };

class CClientSchema : public CConduitSchema
{
public:
    CClientSchema();
    const char *GetRuntimeClassName() const override { return "CClientSchema"; }
};

class CClientTable : public CConduitTable
{
public:
    CClientTable();
    const char *GetRuntimeClassName() const override { return "CClientTable"; }
    int AppendCopy(hvtable::CBaseRecord &src, hvtable::CBaseRecord &dst, bool allFields) override;
};

class CClientRecord : public CConduitRecord
{
public:
    using CConduitRecord::CConduitRecord;
    // Private, category, name, code and rate.
    bool operator==(const hvtable::CBaseRecord &other) const override;
    // Fields 0-8 (the desktop id stays), then to be saved unless loading.
    int Assign(const hvtable::CBaseRecord &other) override;
};

class CClientConverter : public CHHRecordConverter
{
public:
    using CHHRecordConverter::CHHRecordConverter;
    std::int32_t ToHandheld(CConduitRecord &record, HsRawRecord &d) override;
    std::int32_t FromHandheld(CConduitRecord &record, const HsRawRecord &d) override;
    std::int32_t ReadAppInfo(HsAppInfo &info, hvtable::CCategoryMgr &categories) override;
    std::int32_t WriteAppInfo(HsAppInfo &info, hvtable::CCategoryMgr &categories) override;
};

class CClientSync : public CConduitSync
{
public:
    static constexpr const char *kRemoteName = "ClientDB-TEST";
    static constexpr const char *kLocalName = "clients.dat";

    CClientSync(const HotSyncProperties &properties, bool integrated);

    std::int32_t CreateTable(std::unique_ptr<hvtable::CBaseTable> &table) override;
    std::int32_t CreateRecord(std::unique_ptr<CConduitRecord> &record, hvtable::CBaseTable &table,
                              int reserved = 0) override;
    std::int32_t OpenLocalTables() override;
    std::int32_t LoadDesktopRecords() override;
    std::int32_t AddRemoteRecord(CConduitRecord &record) override;
    std::int32_t ChangeRemoteRecord(CConduitRecord &record) override;
    std::int32_t SaveLocalTables(const std::string &fileName) override;
    std::int32_t ProcessDeletedRecords() override;
    void GetRecordLogText(hvtable::CBaseRecord &record, char *text) override;
    void GetDatabaseLabel(char *text, int size) override;

    // The steps the engine ran, for the tests that follow its order.
    std::vector<std::string> steps;

protected:
    std::uint32_t RemoteCreator() const override;
    std::uint32_t RemoteType() const override;

private:
    std::int32_t saveTable(hvtable::CBaseTable &table, bool archived);
    bool writeRow(CClientByIdsQry &rs, CConduitRecord &record, bool archived);

    bool m_integrated;
    CDbApiDataSource m_db;
};

// Registers the fixture's classes and the conduit's own for dynamic creation.
void registerClientClasses();

// A client as the tests write and read it.
struct Client {
    std::string name;
    std::string code;
    std::optional<double> rate;
    bool operator==(const Client &) const = default;
};
std::vector<std::uint8_t> encodeClient(const Client &c);
Client decodeClient(const std::vector<std::uint8_t> &data);

} // namespace ctest
