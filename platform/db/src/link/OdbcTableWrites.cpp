// The writes of the "hv_odbc" virtual table: one statement on the master per row.
#include "Errors.h"
#include "link/OdbcTableImpl.h"

#include <QRegularExpression>
#include <QStringList>

namespace hvdb::link {

namespace {

// One prepared statement serves all rows with the same SQL text, so a many-row insert naming the
// same columns prepares once. It enters the map only after prepare returns; if that throws, no
// half-made entry remains. The returned reference survives later insertions because map nodes do
// not move.
OdbcStatement &writeStatement(Table *t, const QString &sql)
{
    auto it = t->writes.find(sql);
    if (it == t->writes.end()) {
        auto st = t->master->statement();
        st->prepare(sql);
        it = t->writes.emplace(sql, std::move(st)).first;
    }
    return *it->second;
}

// The referenced table a foreign-key message names ("... is not present in table "x"").
QString referencedTable(const QString &description, const QString &fallback)
{
    // Only the quoted name is captured: a message ending in: present in table "orders" gives
    // orders.
    static const QRegularExpression re(QStringLiteral("present in table \"([^\"]+)\""));
    const auto m = re.match(description);
    return m.hasMatch() ? m.captured(1) : fallback;
}

bool isConstraint(int code)
{
    return code == errDuplicate || code == errRelatedRequired || code == errRequired;
}

// names, marks and params grow together, so the nth marker always belongs to the nth parameter.
// With columns id, name, note and a NULL id, the statement lists name and note with two markers.
void insertRow(Table *t, sqlite3_value **values, sqlite_int64 *rowid)
{
    QStringList names, marks;
    std::vector<OdbcParam> params;
    // Columns left NULL take the master's defaults (and a key its next number).
    for (size_t i = 0; i < t->columns.size(); ++i) {
        if (sqlite3_value_type(values[i]) == SQLITE_NULL)
            continue;
        names << t->master->quote(t->columns[i].masterName);
        marks << QStringLiteral("?");
        params.push_back(paramOf(values[i], t->columns[i]));
    }
    // When every value is NULL there is no column to list, and an empty pair of brackets is not
    // portable SQL.
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t->table)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(t->table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    writeStatement(t, sql).execute(params);
    *rowid = t->key >= 0 && sqlite3_value_type(values[t->key]) == SQLITE_INTEGER
        ? sqlite3_value_int64(values[t->key])
        : 0;
}

void changeRow(Table *t, sqlite3_value *old, sqlite3_value **values)
{
    QStringList sets;
    std::vector<OdbcParam> params;
    for (size_t i = 0; i < t->columns.size(); ++i) {
        // Columns SQLite flags as untouched stay out of SET. Unlike in insertRow, a NULL here is a
        // real new value and is written.
        if (sqlite3_value_nochange(values[i]))
            continue;
        sets << t->master->quote(t->columns[i].masterName) + QStringLiteral(" = ?");
        params.push_back(paramOf(values[i], t->columns[i]));
    }
    if (sets.isEmpty())
        return;
    const Column &key = t->columns[size_t(t->key)];
    // The old key goes last because its marker stands in WHERE, after those of SET. Changing key 5
    // to 9 binds 9, then 5, so the row is still found.
    params.push_back(paramOf(old, key));
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
            .arg(t->table, sets.join(QStringLiteral(", ")), t->master->quote(key.masterName));
    writeStatement(t, sql).execute(params);
}

void deleteRow(Table *t, sqlite3_value *old)
{
    const Column &key = t->columns[size_t(t->key)];
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                            .arg(t->table, t->master->quote(key.masterName));
    writeStatement(t, sql).execute({paramOf(old, key)});
}

} // namespace

int updateRow(sqlite3_vtab *v, int argc, sqlite3_value **argv, sqlite_int64 *rowid)
{
    Table *t = tableOf(v);
    // SQLite's calling convention: one argument deletes the row keyed argv[0]; a NULL argv[0]
    // inserts; otherwise the row is updated. argv[1] is the new rowid, so column values start at
    // argv[2].
    const bool inserting = argc > 1 && sqlite3_value_type(argv[0]) == SQLITE_NULL;
    // Inserts need no key, but changeRow and deleteRow index columns with it and rely on this
    // check.
    if (!inserting && t->key < 0)
        return fail(v,
                    CDaoException(errNotUpdatableQuery, daoErrorDescription(errNotUpdatableQuery)));
    // Rows a statement without fail-on-error cannot add are skipped. The driver undoes a
    // failed statement alone (psqlODBC's default), so the master's transaction stays usable.
    const bool ignore = sqlite3_vtab_on_conflict(t->db) == SQLITE_IGNORE;
    try {
        t->master->beforeWrite();
        try {
            if (argc == 1)
                deleteRow(t, argv[0]);
            else if (inserting)
                insertRow(t, argv + 2, rowid);
            else
                changeRow(t, argv[0], argv + 2);
        } catch (const CDaoException &e) {
            // A row is skipped only for a constraint error on a master that still works; anything
            // else goes to the outer handler, which sets the message.
            if (!ignore || !isConstraint(e.code()) || t->master->broken())
                throw;
            return SQLITE_CONSTRAINT;
        }
        return SQLITE_OK;
    } catch (const CDaoException &e) {
        if (!isConstraint(e.code()))
            return fail(v, e);
        CDaoException named = e;
        // The description is rebuilt around the referenced table, keeping the driver's detail from
        // the first " (" on.
        if (e.code() == errRelatedRequired) {
            const QString table = referencedTable(e.description(), t->table);
            QString description = daoErrorDescription(errRelatedRequired, table);
            const int detail = int(e.description().indexOf(QLatin1String(" (")));
            if (detail > 0)
                description += e.description().mid(detail);
            named = CDaoException(errRelatedRequired, description);
        }
        return fail(v, named, SQLITE_CONSTRAINT);
    }
}

} // namespace hvdb::link
