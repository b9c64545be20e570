#pragma once

#include <QFont>

namespace corvena {

// The program's font, Verdana, at `pointSize` (8 unless told).
QFont ProgramFont(int pointSize = 8);

}  // namespace corvena
