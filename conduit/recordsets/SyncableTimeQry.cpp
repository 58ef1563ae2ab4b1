#include "recordsets/SyncableTimeQry.h"

#include "ConduitUser.h"

CSyncableTimeQry::CSyncableTimeQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 16;
    m_nParams = 1;
    m_nDefaultType = hvdb::dbOpenSnapshot;
    m_lUserIdParam = g_user.UserId;
}

QString CSyncableTimeQry::GetDefaultSQL()
{
    return QStringLiteral(
        "PARAMETERS lUserId Long; SELECT tblSync.HpcId, tblSync.DirtyBits, "
        "tblTime.Private, tblTime.StartTime, tblTime.EndTime, tblTime.TimerOn, "
        "tblTime.Reference, tblTime.Notes, tblClient.ClientName, "
        "tblActivity.ActivityName, tblProject.ProjectName, tblTime.TimeId AS EntryId, "
        "tblTimeAux.NoTimeSpan, tblTimeAux.FlatFee, tblTime.ChargeCode, "
        "qryGetAllSyncableTimeCats.HpcId AS CategoryId FROM tblSync INNER JOIN "
        "(tblProject RIGHT JOIN (tblActivity RIGHT JOIN (((tblTime LEFT JOIN tblClient ON"
        " tblTime.ClientId = tblClient.ClientId) LEFT JOIN tblTimeAux ON "
        "tblTime.TimeAuxId = tblTimeAux.TimeAuxId) LEFT JOIN qryGetAllSyncableTimeCats ON"
        " tblTime.CategoryId = qryGetAllSyncableTimeCats.CategoryId) ON "
        "tblActivity.ActivityId = tblTime.ActivityId) ON tblProject.ProjectId = "
        "tblTime.ProjectId) ON tblSync.SyncId = tblTime.SyncId WHERE "
        "(((tblTime.UserId)=[lUserId]) AND ((tblSync.Archived)=No));");
}

void CSyncableTimeQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Long(pFX, "HpcId", m_HpcId);
    hvdb::DFX_Long(pFX, "DirtyBits", m_DirtyBits);
    hvdb::DFX_Bool(pFX, "Private", m_Private);
    hvdb::DFX_DateTime(pFX, "StartTime", m_StartTime);
    hvdb::DFX_DateTime(pFX, "EndTime", m_EndTime);
    hvdb::DFX_Bool(pFX, "TimerOn", m_TimerOn);
    hvdb::DFX_Bool(pFX, "NoTimeSpan", m_NoTimeSpan);
    hvdb::DFX_Currency(pFX, "FlatFee", m_FlatFee);
    hvdb::DFX_Text(pFX, "Reference", m_Reference);
    hvdb::DFX_Text(pFX, "Notes", m_Notes);
    hvdb::DFX_Text(pFX, "ClientName", m_ClientName);
    hvdb::DFX_Text(pFX, "ActivityName", m_ActivityName);
    hvdb::DFX_Text(pFX, "ProjectName", m_ProjectName);
    hvdb::DFX_Long(pFX, "CategoryId", m_CategoryId);
    hvdb::DFX_Long(pFX, "EntryId", m_EntryId);
    hvdb::DFX_Byte(pFX, "ChargeCode", m_ChargeCode);
    pFX->SetFieldType(hvdb::CDaoFieldExchange::param);
    hvdb::DFX_Long(pFX, "lUserId", m_lUserIdParam);
}
