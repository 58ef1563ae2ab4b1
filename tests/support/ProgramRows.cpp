/*
 * Adds one row through an updatable recordset and reads back the key it was given.
 */
#include "support/ProgramRows.h"

#include "hvdb/DaoRecordset.h"

#include <QString>

namespace hvtest {

std::int32_t addRowAsProgram(hvdb::CDaoDatabase &db, const char *table, const char *key,
                             const Fields &fields)
{
    hvdb::CDaoRecordset rs(&db);
    rs.Open(hvdb::dbOpenDynaset,
            QString::asprintf("SELECT * FROM %s WHERE (%s.%s=0);", table, table, key));
    rs.AddNew();
    for (const auto &[name, value] : fields)
        rs.SetFieldValue(QLatin1String(name), value);
    rs.Update();
    // The bookmark makes the added row current, so that the key read next is its own.
    rs.SetBookmark(rs.GetLastModifiedBookmark());
    const std::int32_t id = rs.GetFieldValue(QLatin1String(key)).toLong();
    rs.Close();
    return id;
}

} // namespace hvtest
