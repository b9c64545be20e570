#include "RowStamp.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace corvena {

// The generator is created on the first call; bounded(32650) yields 0..32649, which the offset
// shifts to 100..32749.
int RandomRowStamp() {
    static QRandomGenerator generator(
        static_cast<quint32>(QDateTime::currentMSecsSinceEpoch() & 0xffffffffU));
    return 100 + static_cast<int>(generator.bounded(32650U));
}

}  // namespace corvena
