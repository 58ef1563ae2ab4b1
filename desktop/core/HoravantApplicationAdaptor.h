#pragma once

#include "hvauto/Dispatch.h"

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QString>

class CHoravantDoc;

// The document's automation interface "Horavant.Application": by dispatch id (1 Interactive,
// 2 Application, 3 FullName, 4 Parent, 5 Name, 6 Visible, 7 Refresh, 8 Quit) for automation
// clients, and by name on the session bus, where Application and Parent are the object's
// path. Refresh and Quit only queue their work, so it takes effect after the call returned.
class HoravantApplicationAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.pemrik.Horavant.Application")
    Q_PROPERTY(bool Interactive READ interactive WRITE setInteractive)
    Q_PROPERTY(QDBusObjectPath Application READ application)
    Q_PROPERTY(QString FullName READ fullName)
    Q_PROPERTY(QDBusObjectPath Parent READ application)
    Q_PROPERTY(QString Name READ name)
    Q_PROPERTY(bool Visible READ visible WRITE setVisible)
public:
    static QString progId();  // "Horavant.Application"
    static QString classId(); // the program's class id
    static QString objectPath();

    // The dispatch map of the document.
    static hvauto::DispatchPtr createDispatch(CHoravantDoc *doc);

    explicit HoravantApplicationAdaptor(CHoravantDoc *doc);

    bool interactive() const;
    void setInteractive(bool value);
    QDBusObjectPath application() const;
    QString fullName() const;
    QString name() const;
    bool visible() const;
    void setVisible(bool value);

public slots:
    void Refresh();
    void Quit();

private:
    CHoravantDoc *m_doc;
};
