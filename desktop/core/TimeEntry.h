#pragma once

#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/Value.h"

#include <QString>

#include <cstdint>
#include <memory>

// The handle on one tblTime row with its joined names, its tblTimeAux extras and its tblSync
// row. Setters write the recordset's edit buffer: BeginEdit before, Update or CancelEdit after.
// Getters and setters pass the engine's exceptions on; the operations that report their own
// failures say so.
class CTimeEntry
{
public:
    CTimeEntry();
    virtual ~CTimeEntry();
    CTimeEntry(const CTimeEntry &) = delete;
    CTimeEntry &operator=(const CTimeEntry &) = delete;

    // Takes a caller's recordset positioned on the entry (not owned). It must offer at least
    // SyncId, StartTime, EndTime and TimeId.
    virtual bool Attach(hvdb::CDaoRecordset *recordset);
    // Loads the entry with its names and extras: a dynaset when forEdit, else a snapshot.
    // Reports an engine error and returns false.
    virtual bool Create(std::int32_t timeId, bool forEdit);
    // Marks the entry's tblSync row deleted with the current user; the caller deletes the row.
    // On an engine error: reports it, rolls back the caller's transaction, false.
    virtual bool Delete();
    virtual void CancelEdit();
    virtual void BeginEdit();
    // Rounds, marks the tblSync row changed, saves and commits. On an engine error: reports it
    // and returns false with the transaction left open for CancelEdit.
    virtual bool Update();
    // Adds a row with this entry's reference, items, user and private flag and moves to it.
    virtual void CopyToNew();
    // Applies the user's rounding and minimum time to the end time.
    virtual bool ApplyRounding();

    void Close();

    bool GetTimes(hvdb::OleDate &start, hvdb::OleDate &end);
    void SetStartTime(const hvdb::OleDate &start);
    void SetEndTime(const hvdb::OleDate &end);
    // Moves the entry to the date of `dateText`, keeping its time of day and length. An
    // unreadable date is reported and nothing is written.
    bool SetDate(const QString &dateText);

    bool GetReference(QString &reference) const;
    void SetReference(const QString &reference);
    bool GetClientName(QString &text) const;
    bool GetClientCode(QString &text) const;
    bool GetProjectName(QString &text) const;
    bool GetProjectCode(QString &text) const;
    bool GetActivityName(QString &text) const;
    bool GetActivityCode(QString &text) const;
    bool GetUserName(QString &text) const;
    bool GetCategoryName(QString &text) const;

    std::int32_t GetClientId() const;
    std::int32_t GetProjectId() const;
    std::int32_t GetActivityId() const;
    std::int32_t GetCategoryId() const;
    void SetClientId(std::int32_t id);
    void SetProjectId(std::int32_t id);
    void SetActivityId(std::int32_t id);
    void SetCategoryId(std::int32_t id);

    bool IsPrivate() const;
    bool IsTimerOn() const;
    void SetPrivate(bool isPrivate);
    int GetChargeCode() const;
    void SetChargeCode(int chargeCode);

    bool GetFlatFee(hvdb::Currency &fee) const;
    bool GetTimerLastStoppedAt(hvdb::OleDate &when) const;
    // The extras create and link the entry's tblTimeAux row on their first write; the edit of
    // the entry must be open.
    void SetNoTimeSpan(bool noTimeSpan);
    void SetTimerLastStoppedAt(const hvdb::OleDate &when);
    void SetFlatFee(const hvdb::Currency &fee);

    // Puts the entry on the handheld or takes it off; the resulting SyncId is written to the
    // row and kept.
    void SetHH(bool on);
    bool SyncRecordExists() const;
    bool HasTimeAux() const;

    // 0 failed (or the alert was closed), 1 timer started on this entry, 2 timer started on a
    // new entry, to which the entry then refers.
    int StartTimer();
    void StopTimer();

    std::int32_t GetTimeId() const { return m_lTimeId; }
    std::int32_t GetSyncId() const { return m_lSyncId; }
    hvdb::CDaoRecordset *GetRecordset() const { return m_pRecordset; }

    // The end time after rounding up to `roundTime` minutes and extending to `minimumTime`
    // minutes (0: none).
    static hvdb::OleDate RoundEndTime(const hvdb::OleDate &start, const hvdb::OleDate &end,
                                      int roundTime, int minimumTime);

private:
    void ReadKeys();
    bool ReadText(const char *column, QString &text) const;
    std::int32_t ReadId(const char *column) const;
    void WriteId(const char *column, std::int32_t id);
    void WriteExtra(const char *column, const hvdb::Value &value);

    bool m_bOwnsRecordset = false;
    hvdb::CDaoRecordset *m_pRecordset = nullptr;
    std::int32_t m_lSyncId;
    hvdb::OleDate m_dtEndTime;
    hvdb::OleDate m_dtStartTime;
    std::int32_t m_lTimeId;
    // The temporary query definition an owned recordset was opened on.
    std::unique_ptr<hvdb::CDaoQueryDef> m_pQueryDef;
};
