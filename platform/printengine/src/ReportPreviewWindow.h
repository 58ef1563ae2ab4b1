#pragma once

#include "LaidOutReport.h"
#include "PrinterChoice.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;

namespace hvprint {

// The engine's preview of a report: a top-level window (deleted when closed) with the pages,
// page and zoom controls and, when the job allows it, Print and Export PDF. It says closed()
// when it is closed and when it is destroyed, so that waiting loops end either way.
class ReportPreviewWindow : public QMainWindow
{
    Q_OBJECT

public:
    ReportPreviewWindow(std::shared_ptr<const LaidOutReport> report, PrinterChoice printer,
                        bool offerPrintExport, QWidget *parent = nullptr);
    ~ReportPreviewWindow() override;

    bool isClosed() const { return m_closed; }
    int pageCount() const { return static_cast<int>(m_report->pages.size()); }
    QPrintPreviewWidget *preview() const { return m_preview; }
    // Writes the report as a PDF file; false when the file cannot be written.
    bool exportPdf(const QString &path) const;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void printReport();
    void exportPdfAs();
    void showPageNumber();

private:
    void addActions(bool offerPrintExport);

    std::shared_ptr<const LaidOutReport> m_report;
    PrinterChoice m_printer;
    std::unique_ptr<QPrinter> m_previewPrinter;
    QPrintPreviewWidget *m_preview = nullptr;
    QLabel *m_pageLabel = nullptr;
    bool m_closed = false;
};

} // namespace hvprint
