/*
 * Turns engine errors and other exceptions into report text.
 */
#include "core/DaoErrorText.h"

QString DaoErrorText(const char *format, const hvdb::CDaoException &e)
{
    // QString::asprintf reads %s as UTF-8, hence qUtf8Printable.
    return QString::asprintf(format, e.code(), qUtf8Printable(e.description()));
}

QString ExceptionText(const std::exception &e)
{
    if (const auto *dao = dynamic_cast<const hvdb::CDaoException *>(&e))
        return dao->description();
    return QString::fromLocal8Bit(e.what());
}
