/*
 * Converts between Unicode and named code pages through iconv. Decode turns 8-bit bytes into UTF-8
 * and then into a QString, and Encode goes the other way. Both share one conversion loop that
 * writes a replacement for each character it cannot convert, and an unknown code-page name gives
 * an empty result.
 */
#include "core/language/CodePage.h"

#include <iconv.h>

#include <QStringDecoder>
#include <cerrno>
#include <vector>

namespace corvena {

namespace {

// Runs iconv over the whole input; an undefined input byte is replaced and skipped.
QByteArray Convert(const QByteArray& input, const char* from, const char* to,
                   const QByteArray& replacement) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    QByteArray output;
    // Output goes through a 4 KiB buffer that is appended after each iconv call, so input of any
    // length is converted in chunks.
    std::vector<char> buffer(4096);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    while (inLeft > 0) {
        char* out = buffer.data();
        size_t outLeft = buffer.size();
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer.data(), static_cast<qsizetype>(buffer.size() - outLeft));
        // E2BIG only means the buffer filled, and the loop goes on; any other error (an undefined
        // or incomplete sequence) writes the replacement and skips one input byte so the loop
        // moves past it.
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            output.append(replacement);
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return output;
}

}  // namespace

QString CodePage::Decode(const QByteArray& bytes, const QString& codePage) {
    const QByteArray name = codePage.toLatin1();
    // The replacement is U+FFFD written in UTF-8.
    const QByteArray utf8 = Convert(bytes, name.constData(), "UTF-8", QByteArray("\xEF\xBF\xBD"));
    return QString::fromUtf8(utf8);
}

QByteArray CodePage::Encode(const QString& text, const QString& codePage) {
    const QByteArray target = codePage.toLatin1();
    return Convert(text.toUtf8(), "UTF-8", target.constData(), QByteArray("?"));
}

bool CodePage::IsValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Only the decoder's error flag matters; the decoded text is thrown away.
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

}  // namespace corvena
