/*
 * Binds the columns of a saved query to members, so that the record the set stands on can be read
 * and written as plain fields. The constructor declares how many bindings there are, GetDefaultSQL
 * names the query, and DoFieldExchange pairs each column with its member. Set m_strName before
 * opening, since it supplies the query's parameter.
 */
#include "core/UserPrefsByNameQry.h"

using namespace hvdb;

CUserPrefsByNameQry::CUserPrefsByNameQry(CDaoDatabase *db) : CDaoRecordset(db)
{
    // Both counts have to agree with DoFieldExchange: 33 column bindings and one parameter. Adding
    // or removing a DFX call there means changing the number here.
    m_nFields = 33;
    m_nParams = 1;
}

QString CUserPrefsByNameQry::GetDefaultSQL()
{
    return QStringLiteral("[qryGetUserPrefsByName]");
}

void CUserPrefsByNameQry::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, "[UserName]", m_UserName);
    DFX_Text(pFX, "[UserCode]", m_UserCode);
    DFX_Text(pFX, "[AliasClient]", m_AliasClient);
    DFX_Text(pFX, "[AliasProject]", m_AliasProject);
    DFX_Text(pFX, "[AliasActivity]", m_AliasActivity);
    DFX_Text(pFX, "[AliasExpenseType]", m_AliasExpenseType);
    DFX_Bool(pFX, "[DeleteAfterSync]", m_DeleteAfterSync);
    DFX_Bool(pFX, "[LockAfterSync]", m_LockAfterSync);
    DFX_Long(pFX, "[UserId]", m_UserId);
    DFX_Long(pFX, "[MinimumTime]", m_MinimumTime);
    DFX_Long(pFX, "[RoundTime]", m_RoundTime);
    DFX_Text(pFX, "[AliasPaidby]", m_AliasPaidby);
    DFX_Text(pFX, "[AliasPayee]", m_AliasPayee);
    DFX_DateTime(pFX, "[LastSync]", m_LastSync);
    DFX_Single(pFX, "[LastOdometer]", m_LastOdometer);
    DFX_Bool(pFX, "[RequireClient]", m_RequireClient);
    DFX_Bool(pFX, "[RequireProject]", m_RequireProject);
    DFX_Bool(pFX, "[RequireActivity]", m_RequireActivity);
    DFX_Bool(pFX, "[RequireReference]", m_RequireReference);
    DFX_Bool(pFX, "[RequireBusinessPurpose]", m_RequireBusinessPurpose);
    DFX_Bool(pFX, "[RequireExpenseType]", m_RequireExpenseType);
    DFX_Bool(pFX, "[RequireOdometer]", m_RequireOdometer);
    DFX_Long(pFX, "[MaxTime]", m_MaxTime);
    DFX_Long(pFX, "[NothingOlderThan]", m_NothingOlderThan);
    DFX_Long(pFX, "[NothingNewerThan]", m_NothingNewerThan);
    DFX_Bool(pFX, "[MustUseExistingItems]", m_MustUseExistingItems);
    DFX_DateTime(pFX, "[LastLogon]", m_LastLogon);
    DFX_Bool(pFX, "[ShowPrivateRecords]", m_ShowPrivateRecords);
    DFX_Bool(pFX, "[TimeAsDecimal]", m_TimeAsDecimal);
    DFX_Long(pFX, "[DefaultCurrencyId]", m_DefaultCurrencyId);
    DFX_Long(pFX, "[OdometerCurrencyId]", m_OdometerCurrencyId);
    DFX_Text(pFX, "[UserHHDevice]", m_UserHHDevice);
    DFX_Long(pFX, "[OdometerExpenseTypeId]", m_OdometerExpenseTypeId);

    // Bindings after this call count as parameters, not columns, so the strName line has to stay
    // below it and new columns go above.
    pFX->SetFieldType(CDaoFieldExchange::param);
    DFX_Text(pFX, "strName", m_strName);
}
