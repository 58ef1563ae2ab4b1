#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace hvtest {

// What openpyxl reads from an .xlsx file (read_xlsx.py): per sheet its cells (value, formula,
// font, number format, fill, borders), widths, selection and pivot tables, and the title.
class XlsxContent
{
public:
    // rowSpans ("1:10", "33000:33010") limit the cells read; empty reads all. nullopt when the
    // file cannot be read, with the reader's output in error.
    static std::optional<XlsxContent> read(const QString &path, const QStringList &rowSpans = {},
                                           QString *error = nullptr);

    QString title() const { return m_root.value(QLatin1String("title")).toString(); }
    QJsonObject sheet(int index = 0) const;
    // The cell's object; empty when the file has nothing there.
    QJsonObject cell(const QString &a1, int sheetIndex = 0) const;
    bool has(const QString &a1, int sheetIndex = 0) const
    {
        return !cell(a1, sheetIndex).isEmpty();
    }
    // The cell's value (a formula's cached one): a double, a string or null.
    QJsonValue value(const QString &a1, int sheetIndex = 0) const;
    QString text(const QString &a1, int sheetIndex = 0) const;
    double number(const QString &a1, int sheetIndex = 0) const;
    QString formula(const QString &a1, int sheetIndex = 0) const;
    QString format(const QString &a1, int sheetIndex = 0) const;
    QJsonObject font(const QString &a1, int sheetIndex = 0) const;
    QString fillColor(const QString &a1, int sheetIndex = 0) const; // "" without a solid fill
    QString border(const QString &a1, const char *edge, int sheetIndex = 0) const;
    double width(const QString &column, int sheetIndex = 0) const; // 0 when not set
    QJsonArray pivots(int sheetIndex = 0) const;

private:
    QJsonObject m_root;
};

} // namespace hvtest
