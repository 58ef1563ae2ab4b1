#include "core/DaoErrorText.h"

QString DaoErrorText(const char *format, const hvdb::CDaoException &e)
{
    return QString::asprintf(format, e.code(), qUtf8Printable(e.description()));
}
