// hvdb: a shell over the database engine.
//   hvdb FILE "SQL"   runs one Jet statement: a SELECT prints a header line and its rows as
//                     tab-separated text; anything else runs with dbFailOnError and prints the
//                     number of records affected.
//   hvdb FILE         reads statements from standard input, one per line; blank lines and
//                     lines starting with "--" are skipped, and a failure does not stop the rest.
// Engine errors print "code: description" on standard error; the exit code is then 1.
// NULL prints as an empty field, Yes/No as 1/0, dates as "yyyy-MM-dd HH:mm:ss", currency with
// four decimals. Rows are streamed as they are read.

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/Value.h"

#include <QByteArray>
#include <QDate>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <variant>

namespace {

// Values are printed one per field; tabs, line ends and backslashes inside a value are escaped so
// that every row stays one line of fields.
void appendEscaped(QByteArray &out, const QByteArray &utf8)
{
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

void appendDate(QByteArray &out, const hvdb::OleDate &d)
{
    if (d.isNull())
        return;
    const QDate date = d.date();
    const QTime time = d.time();
    if (!date.isValid() || date.year() < 0 || date.year() > 9999) {
        out += d.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(),
                  date.day(), time.hour(), time.minute(), time.second());
    out += text;
}

// Appends a value as the shell prints it.
void appendFormatted(QByteArray &out, const hvdb::Value &v)
{
    const hvdb::Value::Storage &s = v.storage();
    if (v.isNull())
        return;
    if (const auto *b = std::get_if<bool>(&s))
        out += *b ? '1' : '0';
    else if (const auto *f = std::get_if<float>(&s))
        out += QByteArray::number(double(*f), 'g', 7);
    else if (const auto *d = std::get_if<double>(&s))
        out += QByteArray::number(*d, 'g', 15);
    else if (const auto *c = std::get_if<hvdb::Currency>(&s))
        out += QByteArray::number(c->toDouble(), 'f', 4);
    else if (const auto *o = std::get_if<hvdb::OleDate>(&s))
        appendDate(out, *o);
    else if (const auto *t = std::get_if<QString>(&s))
        appendEscaped(out, t->toUtf8());
    else if (const auto *bytes = std::get_if<QByteArray>(&s))
        out += bytes->toHex();
    else
        appendEscaped(out, v.toString().toUtf8());
}

bool isSelect(const QString &sql)
{
    // A PARAMETERS clause may lead the statement; opening parentheses may too.
    static const QRegularExpression head(
        QStringLiteral("^\\s*(PARAMETERS\\b[^;]*;\\s*)?\\(*\\s*SELECT\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return head.match(sql).hasMatch();
}

void printLine(QByteArray &line)
{
    line += '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    line.truncate(0);
}

// Streams the rows through a forward-only set: memory stays flat however many rows there are.
void runSelect(hvdb::CDaoDatabase &db, const QString &sql)
{
    hvdb::CDaoRecordset rs(&db);
    rs.Open(hvdb::dbOpenForwardOnly, sql);
    const int n = rs.GetFieldCount();
    QByteArray line;
    for (int i = 0; i < n; ++i) {
        hvdb::CDaoFieldInfo info;
        rs.GetFieldInfo(i, info);
        if (i > 0)
            line += '\t';
        appendEscaped(line, info.m_strName.toUtf8());
    }
    printLine(line);
    while (!rs.IsEOF()) {
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                line += '\t';
            appendFormatted(line, rs.GetFieldValue(i));
        }
        printLine(line);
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
