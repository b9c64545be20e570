/*
 * Supplies the layout texts a station starts with and splits memo text into lines, as a layout's
 * texts are read before each bill is built.
 */
#include "core/bills/BillTemplate.h"

namespace corvena {

BillTemplate BillTemplate::BuiltIn() {
    BillTemplate t;
    t.header = QStringLiteral("CAFFE BAR\n\"KOD VENDELA\"\nGlavna 12\n21000 Novi Sad");
    t.body = QStringLiteral("@ID@      @NAME@    @COUNT@     @AMMOUNT@\n") +
             QString(44, QLatin1Char('-')) + QStringLiteral("\n\n");
    t.footer = QStringLiteral("Rucna dopisivanja ne vaze.\nHvala na poseti.");
    return t;
}

QStringList BillTemplate::Lines(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    QString plain = text;
    // Dropping CR first makes CRLF text split like LF text.
    plain.remove(QLatin1Char('\r'));
    QStringList lines = plain.split(QLatin1Char('\n'));
    // "a\nb\n" gives two lines, "a" and "b"; "\n" alone gives one empty line.
    if (plain.endsWith(QLatin1Char('\n'))) {
        lines.removeLast();
    }
    return lines;
}

}  // namespace corvena
