/*
 * Shows a laid-out report in a Qt print preview and sends the same pages to a printer or a PDF
 * file. The preview widget asks for its pages through a signal, and the preview, printing and
 * export all hand the shared, read-only report to ReportPainter, so nothing is laid out again
 * here. PrinterChoice picks the device for printing, while the preview draws on a PDF printer of
 * its own. Closing sets a flag and then emits a signal, in that order, for code that waits on the
 * window.
 */
#include "ReportPreviewWindow.h"

#include "ReportPainter.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>

namespace hvprint {

// Tries the named device first, then the system's default printer. With neither, the printer is
// left as it was, and the result only tells whether any printer is installed.
bool PrinterChoice::apply(QPrinter &printer) const
{
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (!device.isEmpty() && names.contains(device)) {
        printer.setPrinterName(device);
        return true;
    }
    const QPrinterInfo fallback = QPrinterInfo::defaultPrinter();
    if (!fallback.isNull()) {
        printer.setPrinterName(fallback.printerName());
        return true;
    }
    return !names.isEmpty();
}

ReportPreviewWindow::ReportPreviewWindow(std::shared_ptr<const LaidOutReport> report,
                                         PrinterChoice printer, bool offerPrintExport,
                                         QWidget *parent)
    : QMainWindow(parent, Qt::Window), m_report(std::move(report)), m_printer(std::move(printer)),
      m_previewPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // The window deletes itself once closed, so it has to be created with new and must not be used
    // after closing without a guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ReportPreviewWindow"));
    // The preview never needs a print server.
    m_previewPrinter->setOutputFormat(QPrinter::PdfFormat);
    // The paper and orientation are set before the widget gets the printer, so that its first
    // pages already have the report's shape.
    ReportPainter::setUpPrinter(*m_report, *m_previewPrinter);
    m_preview = new QPrintPreviewWidget(m_previewPrinter.get(), this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setAccessibleName(tr("Report pages"));
    setCentralWidget(m_preview);
    // No page range is passed, so the whole report is painted each time the widget asks.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *p) { ReportPainter::paint(*m_report, p); });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this,
            &ReportPreviewWindow::showPageNumber);
    // This creates m_pageLabel, which showPageNumber dereferences, so it has to run before
    // previewChanged can arrive.
    addActions(offerPrintExport);
    m_preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
}

ReportPreviewWindow::~ReportPreviewWindow()
{
    // The flag is set before the signal, so that a slot or a woken wait loop that asks isClosed()
    // already gets true.
    m_closed = true;
    emit closed();
}

void ReportPreviewWindow::addActions(bool offerPrintExport)
{
    QToolBar *bar = addToolBar(tr("Preview"));
    bar->setObjectName(QStringLiteral("previewToolBar"));
    bar->setMovable(false);
    // Takes a member function or a lambda as the slot. It captures by reference, which is fine
    // only because it is not used after addActions returns.
    const auto add = [&](const char *name, const QString &text, const QKeySequence &key,
                         auto slot) {
        QAction *a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    if (offerPrintExport) {
        add("print", tr("&Print..."), QKeySequence::Print, &ReportPreviewWindow::printReport);
        add("exportPdf", tr("&Export PDF..."), QKeySequence(), &ReportPreviewWindow::exportPdfAs);
        bar->addSeparator();
    }
    // The lambdas below run long after this function has ended, so they copy this pointer instead
    // of referring to a local variable.
    QPrintPreviewWidget *pv = m_preview;
    add("firstPage", tr("First"), QKeySequence(Qt::Key_Home), [pv] { pv->setCurrentPage(1); });
    // On page 1 this asks for page 0, which the preview widget ignores; Next on the last page
    // works the same way.
    add("previousPage", tr("Previous"), QKeySequence(Qt::Key_PageUp),
        [pv] { pv->setCurrentPage(pv->currentPage() - 1); });
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("pageNumber"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(m_pageLabel);
    add("nextPage", tr("Next"), QKeySequence(Qt::Key_PageDown),
        [pv] { pv->setCurrentPage(pv->currentPage() + 1); });
    add("lastPage", tr("Last"), QKeySequence(Qt::Key_End),
        [pv] { pv->setCurrentPage(pv->pageCount()); });
    bar->addSeparator();
    add("zoomIn", tr("Zoom In"), QKeySequence::ZoomIn, [pv] { pv->zoomIn(); });
    add("zoomOut", tr("Zoom Out"), QKeySequence::ZoomOut, [pv] { pv->zoomOut(); });
    add("fitWidth", tr("Fit Width"), QKeySequence(), [pv] { pv->fitToWidth(); });
    add("fitPage", tr("Fit Page"), QKeySequence(), [pv] { pv->fitInView(); });
    bar->addSeparator();
    add("close", tr("&Close"), QKeySequence(Qt::Key_Escape), [this] { close(); });
}

void ReportPreviewWindow::showPageNumber()
{
    m_pageLabel->setText(
        tr("Page %1 of %2").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

void ReportPreviewWindow::closeEvent(QCloseEvent *event)
{
    // The base class may refuse the event; the window then stays open and must not be reported as
    // closed.
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    m_closed = true;
    emit closed();
}

bool ReportPreviewWindow::exportPdf(const QString &path) const
{
    return ReportPainter::writePdf(*m_report, path);
}

void ReportPreviewWindow::exportPdfAs()
{
    // The path is empty when the user cancels; that ends quietly, and only a failed write brings
    // up the warning.
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export PDF"), m_report->title + QStringLiteral(".pdf"), tr("PDF files (*.pdf)"));
    if (!path.isEmpty() && !exportPdf(path))
        QMessageBox::warning(this, windowTitle(),
                             tr("The file \"%1\" could not be written.").arg(path));
}

void ReportPreviewWindow::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    m_printer.apply(printer);
    ReportPainter::setUpPrinter(*m_report, printer);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Page numbers count only when the user chose a range; otherwise 0 and 0 make the painter
    // print from the first page to the last.
    const bool range = printer.printRange() == QPrinter::PageRange;
    if (!ReportPainter::paint(*m_report, &printer, range ? printer.fromPage() : 0,
                              range ? printer.toPage() : 0))
        QMessageBox::warning(this, windowTitle(), tr("The report could not be printed."));
}

} // namespace hvprint
