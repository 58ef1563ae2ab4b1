#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/PropertyPage.h"

class CCalcComboBox;
class CExpenseGeneralByIdQuery;
class QGroupBox;
class QLineEdit;

// "Details" (template 145), the expense entry dialog's page of odometer readings and currency
// conversion: begin and end odometer (CCalcComboBox) with the net distance, and the "Currency
// Conversion" group with the exchange rate ("Equivalent:", "%.6f") and its inverse ("Per unit:"),
// shown only while the entry's rate has a value other than 1. Odometer readings are shown in the
// shortest form that reads back to the same single-precision value, so that 123456.7 stays
// 123456.7. Leaving an odometer box recomputes the net distance and posts ID_ODOMETER_CHANGE to
// the page, from which it travels to the sheet and the dialog. Keys go through accelerator table
// IDR_ENTRY_ACCEL.
class CExpenseDetailsPage : public CPropertyPage
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_EXPENSE_DETAILS;

    CExpenseDetailsPage();

    // Shows the record's odometers (a missing one as 0; both at the user's last odometer
    // reading when neither has a distance) and its exchange rate.
    void LoadFromRecord(const CExpenseGeneralByIdQuery &rs);
    // Reads the odometer boxes (an unreadable text counts as 0) and shows the net distance.
    void ReadControls();
    // Writes into the record's open edit: the odometers (both as no value when they are still
    // the last reading, each as no value when 0), raises the user's last odometer reading to a
    // higher stored end, and the rate when the conversion group is shown.
    void StoreToRecord(CExpenseGeneralByIdQuery &rs);

    float BeginOdometer() const { return m_fBegin; }
    float EndOdometer() const { return m_fEnd; }
    float NetDistance() const { return m_fNet; }
    bool IsConversionShown() const;

    CCalcComboBox *BeginBox() const { return m_pBegin; }
    CCalcComboBox *EndBox() const { return m_pEnd; }
    CCalcComboBox *RateBox() const { return m_pRate; }
    QLineEdit *NetEdit() const { return m_pNet; }
    QLineEdit *PerUnitEdit() const { return m_pPerUnit; }

    // Texts of single-precision values: the shortest that reads back to the same value; and
    // their reading (false for anything but a number).
    static QString FormatSingle(float value);
    static bool ParseSingle(const QString &text, float &value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowOdometers();

    CCalcComboBox *m_pBegin;
    CCalcComboBox *m_pEnd;
    CCalcComboBox *m_pRate;
    QLineEdit *m_pNet;
    QLineEdit *m_pPerUnit;
    QGroupBox *m_pConversion;
    float m_fBegin = 0;
    float m_fEnd = 0;
    float m_fNet = 0;
};
