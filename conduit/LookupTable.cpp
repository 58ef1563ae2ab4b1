/*
 * Looks up rows in a comma-separated text file, in which "*" marks a column without a value. Open
 * sets the number of columns, FindRow keeps a copy of the first matching row, and GetColumn then
 * reads from that copy.
 */
#include "LookupTable.h"

#include <QFile>

CLookupTable::~CLookupTable()
{
    if (m_file)
        std::fclose(m_file);
}

int CLookupTable::Open(int columns, const QString &path)
{
    if (m_file)
        Close();
    m_columns = columns;
    m_row.assign(std::size_t(columns > 0 ? columns : 0), QByteArrayLiteral("*"));
    m_hasRow = false;
    if (path.isEmpty())
        return eNotOpen;
    m_file = std::fopen(QFile::encodeName(path).constData(), "r");
    return m_file ? eOk : eNotOpen;
}

int CLookupTable::FindRow(int keyColumn, Comparer compare, const QByteArray &key, bool &found)
{
    found = false;
    if (keyColumn < 0 || keyColumn >= m_columns)
        return eBadColumn;
    if (!m_file)
        return eNotOpen;
    // Each search scans from the start of the file, so its result does not depend on earlier
    // searches.
    if (std::fseek(m_file, 0, SEEK_SET) != 0)
        return eCannotRewind;
    char line[1024];
    std::vector<QByteArray> scratch;
    while (std::fgets(line, sizeof line, m_file)) {
        SplitLine(QByteArray(line), scratch);
        // The index is valid even for a short line, because SplitLine gives m_columns entries
        // whatever the line holds.
        const QByteArray &column = scratch[std::size_t(keyColumn)];
        if (column != "*" && compare(column, key)) {
            // The row is replaced only on a match. After a search without one, GetColumn still
            // gives the previous row, so callers must go by found.
            m_row = scratch;
            m_hasRow = true;
            found = true;
            break;
        }
    }
    return eOk;
}

int CLookupTable::GetColumn(int column, QByteArray &text, bool &present) const
{
    present = false;
    if (column < 0 || column >= m_columns)
        return eBadColumn;
    if (!m_file)
        return eNotOpen;
    if (!m_hasRow)
        return eNoRow;
    const QByteArray &value = m_row[std::size_t(column)];
    if (value == "*")
        return eOk;
    text = value;
    present = true;
    return eOk;
}

int CLookupTable::Close()
{
    if (!m_file)
        return eNotOpen;
    std::fclose(m_file);
    // Clearing the pointer keeps the destructor from closing the file twice and makes later
    // lookups return eNotOpen.
    m_file = nullptr;
    return eOk;
}

int CLookupTable::SplitLine(const QByteArray &line, std::vector<QByteArray> &columns) const
{
    // Columns that the line does not reach stay "*": with three columns, "A1,Paint" gives "A1",
    // "Paint" and "*".
    columns.assign(std::size_t(m_columns > 0 ? m_columns : 0), QByteArrayLiteral("*"));
    qsizetype start = 0;
    for (int c = 0; c < m_columns; ++c) {
        const qsizetype comma = line.indexOf(',', start);
        if (comma < 0) {
            columns[std::size_t(c)] = line.mid(start);
            return eOk;
        }
        columns[std::size_t(c)] = line.mid(start, comma - start);
        start = comma + 1;
    }
    // Reached when a comma follows the last column, as in "a,b,c,d" with three columns. The first
    // three are filled all the same, and FindRow uses them without looking at this code.
    return eTooManyColumns;
}
