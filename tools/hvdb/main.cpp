// hvdb: a shell over the database engine.
//   hvdb FILE "SQL"   runs one Jet statement: a SELECT prints a header line and its rows as
//                     tab-separated text; anything else runs with dbFailOnError and prints the
//                     number of records affected.
//   hvdb FILE         reads statements from standard input, one per line; blank lines and
//                     lines starting with "--" are skipped, and a failure does not stop the rest.
// Engine errors print "code: description" on standard error; the exit code is then 1.
// NULL prints as an empty field, Yes/No as 1/0, dates as "yyyy-MM-dd HH:mm:ss", currency with
// four decimals.

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/Value.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace {

// Values are printed one per field; tabs, line ends and backslashes inside a value are escaped so
// that every row stays one line of fields.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString formatted(const hvdb::Value &v)
{
    if (v.isNull())
        return QString();
    if (v.holds<bool>())
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.holds<float>())
        return QString::number(v.toSingle(), 'g', 7);
    if (v.holds<double>())
        return QString::number(v.toDouble(), 'g', 15);
    if (v.holds<hvdb::Currency>())
        return QString::number(v.toCurrency().toDouble(), 'f', 4);
    if (v.holds<hvdb::OleDate>()) {
        const hvdb::OleDate d = v.toDate();
        return d.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    if (v.holds<QByteArray>())
        return QString::fromLatin1(v.toBytes().toHex());
    return escaped(v.toString());
}

bool isSelect(const QString &sql)
{
    // A PARAMETERS clause may lead the statement; opening parentheses may too.
    static const QRegularExpression head(
        QStringLiteral("^\\s*(PARAMETERS\\b[^;]*;\\s*)?\\(*\\s*SELECT\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return head.match(sql).hasMatch();
}

void printLine(const QStringList &fields)
{
    const QByteArray line = fields.join(QLatin1Char('\t')).toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
}

void runSelect(hvdb::CDaoDatabase &db, const QString &sql)
{
    hvdb::CDaoRecordset rs(&db);
    rs.Open(hvdb::dbOpenSnapshot, sql);
    const int n = rs.GetFieldCount();
    QStringList fields;
    for (int i = 0; i < n; ++i) {
        hvdb::CDaoFieldInfo info;
        rs.GetFieldInfo(i, info);
        fields << escaped(info.m_strName);
    }
    printLine(fields);
    while (!rs.IsEOF()) {
        fields.clear();
        for (int i = 0; i < n; ++i)
            fields << formatted(rs.GetFieldValue(i));
        printLine(fields);
        rs.MoveNext();
    }
    rs.Close();
}

// A stored query or table named alone: "qryX", "[qryX]" or "tblX".
bool isSourceName(const QString &sql)
{
    static const QRegularExpression name(
        QStringLiteral("^\\s*(\\[[^\\]]+\\]|[A-Za-z_][A-Za-z0-9_]*)\\s*;?\\s*$"));
    return name.match(sql).hasMatch();
}

// Runs a stored query by name (a select prints its rows, an action query runs) or lists a table.
void runSource(hvdb::CDaoDatabase &db, const QString &sql)
{
    QString name = sql.trimmed();
    if (name.endsWith(QLatin1Char(';')))
        name.chop(1);
    name = name.trimmed();
    if (name.startsWith(QLatin1Char('[')))
        name = name.mid(1, name.size() - 2);
    if (!db.GetQueryDefNames().contains(name, Qt::CaseInsensitive)) {
        runSelect(db, name);
        return;
    }
    hvdb::CDaoQueryDef qd(&db);
    qd.Open(name);
    if (isSelect(qd.GetSQL())) {
        qd.Close();
        runSelect(db, QLatin1Char('[') + name + QLatin1Char(']'));
        return;
    }
    qd.Execute(hvdb::dbFailOnError);
    std::printf("%ld\n", qd.GetRecordsAffected());
}

// Runs one statement; false (after the message) when it failed.
bool runStatement(hvdb::CDaoDatabase &db, const QString &sql)
{
    try {
        if (isSourceName(sql)) {
            runSource(db, sql);
        } else if (isSelect(sql)) {
            runSelect(db, sql);
        } else {
            db.Execute(sql, hvdb::dbFailOnError);
            std::printf("%ld\n", db.GetRecordsAffected());
        }
        std::fflush(stdout);
        return true;
    } catch (const hvdb::CDaoException &e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%d: %s\n", e.code(), e.description().toUtf8().constData());
        return false;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: hvdb FILE [\"SQL\"]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    try {
        hvdb::CDaoDatabase db;
        db.Open(path);
        if (argc == 3)
            return runStatement(db, QString::fromLocal8Bit(argv[2])) ? 0 : 1;

        bool ok = true;
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString sql = QString::fromUtf8(line.data(), qsizetype(line.size())).trimmed();
            if (sql.isEmpty() || sql.startsWith(QLatin1String("--")))
                continue;
            ok = runStatement(db, sql) && ok;
        }
        return ok ? 0 : 1;
    } catch (const hvdb::CDaoException &e) {
        std::fprintf(stderr, "%d: %s\n", e.code(), e.description().toUtf8().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "hvdb: %s\n", e.what());
        return 1;
    }
}
