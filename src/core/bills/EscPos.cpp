/*
 * Maps code page names to an iconv name and an ESC/POS selector, and turns Unicode text into one
 * byte per code point of that page. Encode passes ASCII through, asks CodePage for each other
 * character, and falls back to a base letter or "?"; Job wraps the encoded lines in printer
 * commands, so both must be given the same code page name.
 */
#include "core/bills/EscPos.h"

#include "core/language/CodePage.h"

namespace corvena {

namespace {

struct Table {
    const char* name;
    const char* iconvName;
    char selector;  // the n of ESC t n
};

constexpr Table kTables[] = {
    {"PC437", "CP437", 0},  {"PC850", "CP850", 2},  {"PC852", "CP852", 18},
    {"PC858", "CP858", 19}, {"PC866", "CP866", 17}, {"WPC1252", "CP1252", 16},
};

const Table& Find(const QString& codePage) {
    for (const Table& t : kTables) {
        // Names match without regard to case: "pc852" finds PC852.
        if (codePage.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) {
            return t;
        }
    }
    // Any name not in the table falls back to the first entry.
    return kTables[0];
}

// Letters without a decomposition that still have an obvious base letter.
QChar PlainLetter(char32_t c) {
    switch (c) {
        case U'Đ':
            return QLatin1Char('D');
        case U'đ':
            return QLatin1Char('d');
        case U'Ł':
            return QLatin1Char('L');
        case U'ł':
            return QLatin1Char('l');
        case U'Ø':
            return QLatin1Char('O');
        case U'ø':
            return QLatin1Char('o');
        default:
            return QChar();
    }
}

// One character in the code page, or empty when it has no byte there.
QByteArray One(const QString& character, const char* iconvName) {
    const QByteArray bytes = CodePage::Encode(character, QLatin1String(iconvName));
    return bytes.size() == 1 && bytes != "?" ? bytes : QByteArray();
}

}  // namespace

QStringList EscPos::CodePages() {
    QStringList names;
    for (const Table& t : kTables) {
        names << QLatin1String(t.name);
    }
    return names;
}

int EscPos::Columns(PrinterKind kind) {
    return kind == PrinterKind::EscPos58 ? 32 : 48;
}

QByteArray EscPos::Encode(const QString& text, const QString& codePage) {
    const Table& table = Find(codePage);
    QByteArray out;
    // Composing first joins a letter with its combining mark; a lone combining mark would
    // otherwise end as "?".
    const QList<uint> points = text.normalized(QString::NormalizationForm_C).toUcs4();
    for (const uint point : points) {
        const char32_t c = static_cast<char32_t>(point);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        const QString character = QString::fromUcs4(&c, 1);
        QByteArray byte = One(character, table.iconvName);
        if (byte.isEmpty()) {
            QChar base = PlainLetter(c);
            if (base.isNull()) {
                const QString decomposed = character.normalized(QString::NormalizationForm_D);
                // The base must be ASCII so its byte means the same in every listed page; a
                // character outside the BMP splits into two UTF-16 units whose first is not ASCII,
                // so it becomes "?".
                if (decomposed.size() > 1 && decomposed.at(0).unicode() < 0x80) {
                    base = decomposed.at(0);
                }
            }
            byte = base.isNull() ? QByteArray("?") : QByteArray(1, base.toLatin1());
        }
        out += byte;
    }
    return out;
}

QByteArray EscPos::Job(const QStringList& lines, const QString& codePage) {
    // The code page is selected after the reset, since ESC @ restores the printer's defaults.
    QByteArray job("\x1B\x40", 2);
    job += QByteArray("\x1B\x74", 2);
    job += Find(codePage).selector;
    for (const QString& line : lines) {
        job += Encode(line, codePage);
        job += '\n';
    }
    job += QByteArray("\x1B\x64\x04", 3);
    job += QByteArray("\x1D\x56\x01", 3);
    return job;
}

}  // namespace corvena
