#pragma once

#include "ConduitStringIds.h"

#include <QByteArray>

// A text of the conduit's string table in Windows-1252, as the conduit writes it to the log
// and to the HotSync manager; empty when the id is not in the table.
QByteArray LoadConduitString(int id);

// The text with every "%1" replaced by the argument.
QByteArray FormatString1(const QByteArray &text, const QByteArray &argument);

// printf-style formatting into a buffer of `size` bytes, as the conduit's fixed buffers do:
// the result is cut to size - 1 bytes.
QByteArray FormatBuffer(int size, const char *format, ...) __attribute__((format(printf, 2, 3)));
