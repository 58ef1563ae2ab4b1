#pragma once

#include <QString>

class CPropertyPage;

// The entry dialogs' pages made by class name: "CNotesPage", "CFieldsPage", "CLinksPage". A new
// page, owned by the caller; nullptr for any other name.
CPropertyPage *CreateEntryPage(const QString &className);
