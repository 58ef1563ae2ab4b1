#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <vector>

// The per-handheld look-up file: rows of comma-separated columns, no quoting, no trimming;
// "*" is a column without a value, and a missing column reads as "*". A line is read up to
// 1023 characters with its line end, which stays in the row's last column.
class CLookupTable
{
public:
    enum Result : int {
        eOk = 0,
        eBadColumn = 1,
        eNotOpen = 2,
        eNoRow = 4,
        eTooManyColumns = 6,
        eCannotRewind = 7,
        eNoMemory = 8,
    };
    using Comparer = bool (*)(const QByteArray &, const QByteArray &);

    CLookupTable() = default;
    ~CLookupTable();
    CLookupTable(const CLookupTable &) = delete;
    CLookupTable &operator=(const CLookupTable &) = delete;

    // Opens the file for reading: eNotOpen for an empty path or a file that cannot be opened.
    int Open(int columns, const QString &path);
    // From the top, the first row whose key column is not "*" and equals the key by the
    // comparer becomes the current row. eBadColumn, eNotOpen, eCannotRewind, else eOk.
    int FindRow(int keyColumn, Comparer compare, const QByteArray &key, bool &found);
    // A column of the current row; present is false (text untouched) for "*".
    int GetColumn(int column, QByteArray &text, bool &present) const;
    int Close();
    // Splits a line into the table's columns: eTooManyColumns when it has more (the first
    // ones are kept), else eOk.
    int SplitLine(const QByteArray &line, std::vector<QByteArray> &columns) const;

private:
    bool m_hasRow = false;
    int m_columns = -1;
    std::vector<QByteArray> m_row;
    std::FILE *m_file = nullptr;
};
