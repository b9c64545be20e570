#pragma once

#include <QByteArray>
#include <QString>

namespace corvena {

// Converts 8-bit text of a Windows code page (named as iconv names it) to and from
// Unicode. Bytes that the code page does not define become U+FFFD.
namespace CodePage {
QString Decode(const QByteArray& bytes, const QString& codePage);
QByteArray Encode(const QString& text, const QString& codePage);
bool IsValidUtf8(const QByteArray& bytes);
}  // namespace CodePage

}  // namespace corvena
