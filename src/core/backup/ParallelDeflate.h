#pragma once

#include <QByteArray>
#include <QIODevice>
#include <functional>

namespace corvena {

// Deflates a stream at level 9 in blocks on several threads into one raw deflate stream,
// as one thread would write it: each block is primed with the 32 KiB before it, ended on
// a byte boundary (a sync flush), and the last one finishes the stream. The archive
// entry holding it is a standard deflated entry.
class ParallelDeflate {
public:
    static constexpr qint64 kBlockSize = 1 << 20;

    // Reads `size` bytes of `in`; hands the compressed bytes to `sink` in order and the
    // bytes read so far to `progress` (false stops: returns false). Returns true when
    // done, with the CRC-32 of the data. Raises UserError when `in` ends early.
    static bool Run(QIODevice& in, qint64 size, int threads,
                    const std::function<void(const QByteArray&)>& sink,
                    const std::function<bool(qint64)>& progress, quint32* crc);

    // One block: `dictionary` is the data just before it, `last` ends the stream.
    static QByteArray DeflateBlock(const QByteArray& input, const QByteArray& dictionary,
                                   bool last);
};

}  // namespace corvena
