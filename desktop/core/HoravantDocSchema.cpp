// The schema step of the document: brings a database made before 2020 to the 2020 schema, and
// gives an older file the indexes of the shipped schema.

#include "core/HoravantDoc.h"

#include "core/DaoErrorText.h"

#include "core/MessageBox.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvdb/DaoWorkspace.h"
#include "hvdb/Value.h"

#include <cstdint>

namespace {

const char kVersionProperty[] = "SchemaVersion";
constexpr std::uint32_t kSchemaVersion = 2020;

void reportFailure(const hvdb::CDaoException &e)
{
    AfxMessageBox(DaoErrorText("CHoravantDoc::UpdateVersion() %d\n%s\n", e), MB_ICONSTOP);
}

// The time overview's index of the shipped schema, for files made before it: it replaces their
// (UserId, StartTime) index, which it begins with. Once it is there, both statements only read
// the catalog (3375, then 3265), so later starts write nothing. The index only speeds reading
// up: a file that cannot take it now (read-only, or another program writing) is left as it is
// without a message, and the next start tries again.
void updateIndexes(hvdb::CDaoDatabase &db)
{
    try {
        db.Execute(QStringLiteral("CREATE INDEX ixTimeUserStartTotals ON tblTime (UserId, "
                                  "StartTime, TimeId, Private, TimerOn, EndTime);"),
                   hvdb::dbFailOnError);
    } catch (const hvdb::CDaoException &e) {
        if (e.code() != hvdb::errIndexExists)
            return;
    }
    try {
        db.Execute(QStringLiteral("DROP INDEX ixTimeUserStart ON tblTime;"), hvdb::dbFailOnError);
    } catch (const hvdb::CDaoException &) {
        // Gone already (3265), or the file cannot change now: the next start tries again.
    }
}

} // namespace

void CHoravantDoc::UpdateVersion()
{
    if (!m_db.IsOpen())
        return;
    const QString path = m_strDBPath.isEmpty() ? m_db.GetName() : m_strDBPath;
    const QString property = QString::fromLatin1(kVersionProperty);

    // The property is read on a short connection of its own, closed again before the statements
    // run, so that it holds no lock while tblSync is rebuilt.
    std::uint32_t version = 0;
    bool propertyMissing = false;
    try {
        hvdb::CDaoWorkspace workspace;
        hvdb::CDaoDatabase db(&workspace);
        db.Open(path);
        try {
            version = std::uint32_t(db.GetProperty(property).toLong());
        } catch (const hvdb::CDaoException &e) {
            if (e.code() != hvdb::errPropertyNotFound)
                throw;
            propertyMissing = true;
        }
        db.Close();
    } catch (const hvdb::CDaoException &e) {
        // Without a version nothing is changed; the next start tries again.
        reportFailure(e);
        return;
    }

    bool upgraded = true;
    if (version < kSchemaVersion) {
        static const char *const statements[] = {
            "ALTER TABLE tblSync ADD COLUMN UserId LONG;",
            "ALTER TABLE tblSync ADD CONSTRAINT UserRelationship FOREIGN KEY (UserId) "
            "REFERENCES tblUser (UserId);",
            "ALTER TABLE tblQuickBooks ADD COLUMN LongName TEXT(255);",
        };
        try {
            for (const char *sql : statements)
                m_db.Execute(QString::fromLatin1(sql), hvdb::dbFailOnError);
        } catch (const hvdb::CDaoException &e) {
            // 3380: the columns are there already; the remaining statements are not run.
            if (e.code() != hvdb::errFieldExists) {
                upgraded = false;
                reportFailure(e);
            }
        }
    }

    updateIndexes(m_db);

    // Created only once the schema is known to be complete: a step that failed for another
    // reason leaves the property missing, so that the next start runs the statements again.
    if (propertyMissing && upgraded) {
        try {
            hvdb::CDaoWorkspace workspace;
            hvdb::CDaoDatabase db(&workspace);
            db.Open(path);
            db.CreateProperty(property, hvdb::dbLong, hvdb::Value(std::int32_t(kSchemaVersion)));
            db.Close();
        } catch (const hvdb::CDaoException &e) {
            reportFailure(e);
        }
    }
}
