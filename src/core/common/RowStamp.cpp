/*
 * Draws row stamps in 100..32749, either from a replaceable source or from a generator seeded from
 * the clock on first use. Both live in function-local statics shared by the whole process, and
 * SeedRowStamp only affects the generator.
 */
#include "core/common/RowStamp.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace corvena {

namespace {

QRandomGenerator& Generator() {
    static QRandomGenerator generator(
        static_cast<quint32>(QDateTime::currentMSecsSinceEpoch() & 0xffffffffU));
    return generator;
}

std::function<quint32(quint32)>& Source() {
    static std::function<quint32(quint32)> source;
    return source;
}

}  // namespace

int RandomRowStamp() {
    const std::function<quint32(quint32)>& source = Source();
    const quint32 draw = source ? source(kRowStampCount) : Generator().bounded(kRowStampCount);
    // The modulo keeps a replaced source in range even if it returns the bound or more.
    return 100 + static_cast<int>(draw % kRowStampCount);
}

void SetRowStampSource(std::function<quint32(quint32 bound)> draw) {
    Source() = std::move(draw);
}

void SeedRowStamp(quint32 seed) {
    Generator().seed(seed);
}

}  // namespace corvena
