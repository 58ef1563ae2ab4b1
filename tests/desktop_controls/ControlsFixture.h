#pragma once

// Shared pieces of the look-up control tests: a fresh database made by the shipped database's
// generator and opened by the document, a few items of every kind, captured message boxes, and
// a host dialog that records the commands and notifications its controls send it.

#include "desktop_ui/uitest/MessageBoxCapture.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include "ui/framework/Dialog.h"

#include "core/HoravantDoc.h"

#include "hvdb/DaoRecordset.h"
#include "hvdb/DaoWorkspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <utility>
#include <vector>

namespace controlstest {

// A dialog that records every command and notification that reaches it.
class HostDialog : public CDialog
{
public:
    HostDialog() : CDialog(0) { new QVBoxLayout(this); }

    bool OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI, bool bProbe) override
    {
        if (!bProbe && nCode != CN_UPDATE_COMMAND_UI)
            received.emplace_back(nID, nCode);
        return CDialog::OnCmdMsg(nID, nCode, pCmdUI, bProbe);
    }
    // Adds a widget under the last one.
    template<typename T> T *add(T *w)
    {
        w->setParent(this);
        layout()->addWidget(w);
        return w;
    }
    int count(int nID, int nCode) const
    {
        int n = 0;
        for (const auto &[id, code] : received)
            n += id == nID && code == nCode ? 1 : 0;
        return n;
    }

    std::vector<std::pair<int, int>> received;
};

class ControlsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = hvtest::makeDatabase(m_dir);
        m_doc = std::make_unique<CHoravantDoc>();
        m_doc->m_db.Open(m_path);
    }
    void TearDown() override
    {
        QApplication::closeAllWindows();
        QApplication::processEvents();
        if (m_doc)
            m_doc->m_db.Close();
        m_doc.reset();
    }

    void exec(const QString &sql) { m_doc->m_db.Execute(sql, hvdb::dbFailOnError); }
    // The first column of the first row; a NULL or no row gives an invalid value.
    hvdb::Value value(const QString &sql)
    {
        hvdb::CDaoRecordset rs(&m_doc->m_db);
        rs.Open(hvdb::dbOpenSnapshot, sql);
        return rs.IsEOF() ? hvdb::Value() : rs.GetFieldValue(0);
    }
    std::int32_t longValue(const QString &sql) { return value(sql).toLong(); }
    std::int32_t clientId(const QString &name)
    {
        return longValue(
            QStringLiteral(
                "SELECT ClientId FROM tblClient WHERE ClientName = '%1' ORDER BY ClientId;")
                .arg(name));
    }

    // Clients, by name and code, in the order ORDER BY name gives: "Acme Corp" AC1, "acme west"
    // AW, "Beta Labs" B1, "R&D [old]" RD, "Smith" S1 and a second "Smith" S2, "Zeta" Z.
    void addClients()
    {
        const char *const rows[][2] = {
            {"Beta Labs", "B1"}, {"acme west", "AW"}, {"Acme Corp", "AC1"}, {"R&D [old]", "RD"},
            {"Smith", "S1"},     {"Smith", "S2"},     {"Zeta", "Z"}};
        for (const auto &row : rows)
            exec(QStringLiteral(
                     "INSERT INTO tblClient (ClientName, ClientCode) VALUES ('%1', '%2');")
                     .arg(QLatin1String(row[0]), QLatin1String(row[1])));
    }

    hvtest::TempDir m_dir;
    QString m_path;
    std::unique_ptr<CHoravantDoc> m_doc;
    CMessageBoxCapture m_boxes;
};

// Shows a window and waits until it is active, so that focus changes arrive.
inline void showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// Types into an edit that has the focus, replacing its text.
inline void typeText(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace controlstest
