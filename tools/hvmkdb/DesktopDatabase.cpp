#include "DesktopDatabase.h"
namespace hvmkdb {
void createDesktopDatabase(const QString &, SchemaLevel, bool) {}
}
