/*
 * Exposes the document to automation clients in two ways that end in the same CHoravantDoc
 * methods. The adaptor's properties and slots serve callers on the session bus, while
 * createDispatch builds a table of lambdas for callers that use dispatch ids. Neither keeps state
 * of its own, so a member added to one needs its counterpart in the other.
 */
#include "core/HoravantApplicationAdaptor.h"

#include "core/HoravantDoc.h"

#include "hvauto/ActiveObject.h"
#include "hvauto/DispatchTable.h"

QString HoravantApplicationAdaptor::objectPath()
{
    return hvauto::ActiveObject::objectPath(progId());
}

QString HoravantApplicationAdaptor::progId()
{
    return QStringLiteral("Horavant.Application");
}

QString HoravantApplicationAdaptor::classId()
{
    return QStringLiteral("{0A6FBA80-7E00-11D0-AFB7-00609755988C}");
}

// The document is also the QObject parent, so it deletes the adaptor and m_doc stays valid for the
// adaptor's life.
HoravantApplicationAdaptor::HoravantApplicationAdaptor(CHoravantDoc *doc)
    : QDBusAbstractAdaptor(doc), m_doc(doc)
{}

bool HoravantApplicationAdaptor::interactive() const
{
    return m_doc->GetInteractive();
}

void HoravantApplicationAdaptor::setInteractive(bool value)
{
    m_doc->SetInteractive(value);
}

QDBusObjectPath HoravantApplicationAdaptor::application() const
{
    return QDBusObjectPath(objectPath());
}

QString HoravantApplicationAdaptor::fullName() const
{
    return m_doc->GetFullName();
}

QString HoravantApplicationAdaptor::name() const
{
    return m_doc->GetName();
}

bool HoravantApplicationAdaptor::visible() const
{
    return m_doc->GetVisible();
}

void HoravantApplicationAdaptor::setVisible(bool value)
{
    m_doc->SetVisible(value);
}

void HoravantApplicationAdaptor::Refresh()
{
    m_doc->Refresh();
}

void HoravantApplicationAdaptor::Quit()
{
    m_doc->Quit();
}

hvauto::DispatchPtr HoravantApplicationAdaptor::createDispatch(CHoravantDoc *doc)
{
    auto table = std::make_shared<hvauto::DispatchTable>();
    // The table stores the lambda below, so a shared pointer captured there would form a cycle and
    // the table would never be freed.
    std::weak_ptr<hvauto::DispatchTable> self = table;
    const auto itself = [self]() -> QVariant {
        return QVariant::fromValue(hvauto::DispatchPtr(self.lock()));
    };
    // The lambdas hold the bare document pointer, so the table must not be called once the
    // document is gone.
    table->addProperty(
        1, QStringLiteral("Interactive"), [doc] { return QVariant(doc->GetInteractive()); },
        [doc](const QVariant &v) { doc->SetInteractive(v.toBool()); });
    table->addProperty(2, QStringLiteral("Application"), itself);
    table->addProperty(3, QStringLiteral("FullName"),
                       [doc] { return QVariant(doc->GetFullName()); });
    // Parent answers with the table itself, just as Application does.
    table->addProperty(4, QStringLiteral("Parent"), itself);
    table->addProperty(5, QStringLiteral("Name"), [doc] { return QVariant(doc->GetName()); });
    table->addProperty(
        6, QStringLiteral("Visible"), [doc] { return QVariant(doc->GetVisible()); },
        [doc](const QVariant &v) { doc->SetVisible(v.toBool()); });
    table->addMethod(7, QStringLiteral("Refresh"), 0, [doc](const QVariantList &) {
        doc->Refresh();
        return QVariant();
    });
    table->addMethod(8, QStringLiteral("Quit"), 0, [doc](const QVariantList &) {
        doc->Quit();
        return QVariant();
    });
    return table;
}
