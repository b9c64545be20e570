#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/bills/PrinterRow.h"

namespace corvena {

// Receipt printers speaking ESC/POS: their code pages and a bill as one raw job.
namespace EscPos {

// The code pages a receipt printer row may name, in the order the printers page offers.
QStringList CodePages();
// Columns of a paper width kind (32 for 58 mm, 48 for 80 mm).
int Columns(PrinterKind kind);
// The text in the code page, one byte per character: a letter the code page lacks
// becomes its base letter (č -> c, Đ -> D), anything else "?".
QByteArray Encode(const QString& text, const QString& codePage);
// The whole job: initialise, select the code page, each line followed by LF, feed four
// lines and cut partially. An unknown code page name is taken as PC437.
QByteArray Job(const QStringList& lines, const QString& codePage);

}  // namespace EscPos

}  // namespace corvena
