/*
 * Compares the name exactly, case included, with each known page class in turn and constructs the
 * one that matches.
 */
#include "ui/entry/EntryPageClasses.h"

#include "ui/entry/FieldsPage.h"
#include "ui/entry/LinksPage.h"
#include "ui/entry/NotesPage.h"

CPropertyPage *CreateEntryPage(const QString &className)
{
    if (className == u"CNotesPage")
        return new CNotesPage;
    if (className == u"CFieldsPage")
        return new CFieldsPage;
    if (className == u"CLinksPage")
        return new CLinksPage;
    return nullptr;
}
