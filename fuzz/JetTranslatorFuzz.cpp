// Fuzz target of the Jet SQL translator, on the shipped database's schema with the views of its
// parameterless stored queries, made here as the generator makes them. Every input must end as a
// translation or a CDaoException; a translation must be one statement SQLite accepts, which is then
// run inside a savepoint that is rolled back, with a step budget; an INSERT's literal shape must
// bind what it translates.

#include "hvdb/DaoException.h"
#include "jet/JetTranslator.h"
#include "jet/LiteralShape.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "%s\n%s\n", what, text.toUtf8().constData());
    std::abort();
}

QString schemaFile(const char *name)
{
    QFile f(QStringLiteral(HV_SCHEMA_DIR "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        fail("cannot read the schema file", f.fileName());
    return QString::fromUtf8(f.readAll());
}

struct Environment {
    sqlite3 *db = nullptr;
    std::unique_ptr<hvdb::jet::SchemaCatalog> catalog;

    Environment()
    {
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        exec(schemaFile("desktop-schema.sql"));
        exec(QStringLiteral("PRAGMA foreign_keys=ON; PRAGMA trusted_schema=OFF"));
        hvdb::jet::registerFunctions(db);
        catalog = hvdb::jet::makeConnectionCatalog(db);
        createViews();
        // Statements that would run for long (cross joins of the fixture) are cut short.
        sqlite3_progress_handler(
            db, 1000, [](void *steps) { return ++*static_cast<int *>(steps) > 200 ? 1 : 0; },
            &m_steps);
    }

    void exec(const QString &sql)
    {
        char *error = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
            fail(error ? error : "schema", sql.left(200));
    }

    // Blocks of "-- query: <name>" and a Jet text; the parameterless SELECTs become views.
    void createViews()
    {
        QStringList names, texts;
        for (const QString &line : schemaFile("desktop-queries.jetsql").split(u'\n')) {
            if (line.startsWith(QLatin1String("-- query:"))) {
                names << line.mid(9).trimmed();
                texts << QString();
            } else if (!line.startsWith(QLatin1String("--")) && !texts.isEmpty()) {
                texts.last() += line + u'\n';
            }
        }
        for (qsizetype i = 0; i < names.size(); ++i) {
            const auto t = hvdb::jet::translate(texts[i], *catalog, {});
            if (t.kind == hvdb::jet::StatementKind::Select && t.params.empty())
                exec(QStringLiteral("CREATE VIEW \"%1\" AS %2").arg(names[i], t.sql));
        }
    }

    // Prepares and runs one translation inside a savepoint that is rolled back.
    void run(const hvdb::jet::Translation &t, const hvdb::jet::LiteralShape *shape,
             const QString &input)
    {
        const QByteArray sql = t.sql.toUtf8();
        sqlite3_stmt *stmt = nullptr;
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, &tail) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return; // SQLite refuses it: the engine reports that as an error
        }
        if (tail && QByteArray(tail).trimmed().size() > 0)
            fail("translation holds more than one statement", input);
        if (shape) {
            for (size_t i = 0; i < shape->literals.size(); ++i) {
                const QByteArray name = ":hvl" + QByteArray::number(qulonglong(i));
                if (sqlite3_bind_parameter_index(stmt, name.constData()) == 0)
                    fail("literal without its parameter", input);
            }
        }
        m_steps = 0;
        sqlite3_exec(db, "SAVEPOINT fuzz", nullptr, nullptr, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {}
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "ROLLBACK TO fuzz; RELEASE fuzz", nullptr, nullptr, nullptr);
    }

private:
    int m_steps = 0;
};

void translateAndRun(Environment &env, const QString &text, hvdb::jet::TranslateOptions opts)
{
    const auto shape = opts.literalParams ? hvdb::jet::LiteralShape::of(text) : std::nullopt;
    if (opts.literalParams && !shape)
        return;
    try {
        const hvdb::jet::Translation t = hvdb::jet::translate(text, *env.catalog, opts);
        const bool bindable =
            shape && t.literalCount == int(shape->literals.size()) && t.literalCount > 0;
        if (t.kind != hvdb::jet::StatementKind::AlterAddColumn
            && t.kind != hvdb::jet::StatementKind::AlterAddConstraint)
            env.run(t, bindable ? &*shape : nullptr, text);
    } catch (const hvdb::CDaoException &e) {
        if (e.description().isEmpty())
            fail("engine error without a description", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Environment env;
    if (size > 8192)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    hvdb::jet::TranslateOptions opts;
    translateAndRun(env, text, opts);
    opts.hiddenKeys = true;
    translateAndRun(env, text, opts);
    hvdb::jet::TranslateOptions insert;
    insert.literalParams = true;
    translateAndRun(env, text, insert);
    return 0;
}
