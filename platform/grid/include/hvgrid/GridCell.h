#pragma once

#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>

#include <optional>

// One cell of a grid as the grid reads, draws, edits and copies it: the grid's defaults, then
// what the data source put in, then what the grid's OnCellFetched changed.
class GridCell
{
public:
    // Cell types.
    static constexpr int TypeText = 0;
    static constexpr int TypeCheckBox = 1;
    static constexpr int TypeButton = 1002; // the first type registered with AddCellType

    // Cell-type flags.
    static constexpr long FlagTextMultiLine = 2;        // text cells: wrapped over several lines
    static constexpr long FlagCheckBox3DRecess = 0x100; // check boxes: a recessed box

    // Alignment: one horizontal and one vertical value may be combined; 0 is left, centred
    // vertically.
    static constexpr short AlignLeft = 1;
    static constexpr short AlignRight = 2;
    static constexpr short AlignCenter = 4;
    static constexpr short AlignTop = 8;
    static constexpr short AlignBottom = 16;
    static constexpr short AlignVCenter = 32;

    // Border styles of heading cells.
    static constexpr short BorderRecessed = 4096;
    static constexpr short BorderRaised = 8192;

    // Text. Setting a text drops a number set before.
    void SetText(const QString &text);
    QString GetText() const; // the number formatted when the cell holds one
    // Number, shown with the cell's decimals (a point, no grouping, in every locale).
    void SetNumber(double number);
    // The number set, else the leading decimal number of the text ("12.5x" is 12.5, "abc" 0).
    double GetNumber() const;
    bool HasNumber() const { return m_hasNumber; }
    void SetNumberDecimals(int decimals); // -1: as many as the number needs
    int GetNumberDecimals() const { return m_decimals; }

    void SetCellType(int type) { m_cellType = type; }
    int GetCellType() const { return m_cellType; }
    void SetCellTypeEx(long flags) { m_typeFlags = flags; }
    long GetCellTypeEx() const { return m_typeFlags; }

    void SetAlignment(short alignment) { m_alignment = alignment; }
    short GetAlignment() const { return m_alignment; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool GetReadOnly() const { return m_readOnly; }
    // Length limits of the in-cell editor; a maximum of 0 sets no limit.
    void SetTextLimits(int minChars, int maxChars);
    int GetTextLimitMin() const { return m_limitMin; }
    int GetTextLimitMax() const { return m_limitMax; }

    // Colours and font; an invalid colour or no font means the grid's own.
    void SetTextColor(const QColor &color) { m_textColor = color; }
    QColor GetTextColor() const { return m_textColor; }
    void SetBackColor(const QColor &color) { m_backColor = color; }
    QColor GetBackColor() const { return m_backColor; }
    void SetFont(const QFont &font) { m_font = font; }
    void ClearFont() { m_font.reset(); }
    bool HasFont() const { return m_font.has_value(); }
    QFont GetFont() const { return m_font.value_or(QFont()); }

    void SetBorder(short style) { m_border = style; }
    short GetBorder() const { return m_border; }
    // The pen of the cell's right and bottom edges.
    void SetBorderColor(const QPen &pen) { m_borderPen = pen; }
    QPen GetBorderColor() const { return m_borderPen; }

    // The display alignment as Qt flags.
    Qt::Alignment QtAlignment() const;

private:
    QString m_text;
    double m_number = 0.0;
    bool m_hasNumber = false;
    int m_decimals = -1;
    int m_cellType = TypeText;
    long m_typeFlags = 0;
    short m_alignment = 0;
    bool m_readOnly = false;
    int m_limitMin = 0;
    int m_limitMax = 0;
    QColor m_textColor;
    QColor m_backColor;
    std::optional<QFont> m_font;
    short m_border = 0;
    QPen m_borderPen{QColor(128, 128, 128), 1};
};
