/*
 * Compresses a stream at level 9 on several threads. Run reads up to one 1 MiB block per thread,
 * deflates that batch in parallel with each block primed by the 32 KiB before it, then hands the
 * outputs to the sink in order while summing the CRC-32. The last window is carried over as the
 * dictionary for the next batch, so the joined outputs form one raw deflate stream.
 */
#include "core/backup/ParallelDeflate.h"

#include <zlib.h>

#include <thread>
#include <vector>

#include "core/common/UserError.h"

namespace corvena {

namespace {
constexpr int kWindow = 32 * 1024;
}  // namespace

QByteArray ParallelDeflate::DeflateBlock(const QByteArray& input, const QByteArray& dictionary,
                                         bool last) {
    z_stream stream{};
    // Negative window bits select raw deflate with no zlib header or trailer, so the blocks can be
    // joined.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        return {};
    }
    if (!dictionary.isEmpty()) {
        deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary.constData()),
                             static_cast<uInt>(dictionary.size()));
    }
    // Room for the worst case plus the flush's empty block.
    QByteArray out(
        static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(input.size()))) + 64,
        Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    // A sync flush must consume all input, and only the final block must reach stream end. Because
    // both flushes always write bytes, an empty result signals failure.
    const bool ok = last ? status == Z_STREAM_END : (status == Z_OK && stream.avail_in == 0);
    out.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return ok ? out : QByteArray();
}

bool ParallelDeflate::Run(QIODevice& in, qint64 size, int threads,
                          const std::function<void(const QByteArray&)>& sink,
                          const std::function<bool(qint64)>& progress, quint32* crc) {
    uLong sum = crc32(0L, Z_NULL, 0);
    qint64 done = 0;
    QByteArray tail;  // the last window of the data before the next block
    threads = std::max(1, threads);
    while (done < size) {
        std::vector<QByteArray> inputs;
        qint64 read = done;
        while (static_cast<int>(inputs.size()) < threads && read < size) {
            QByteArray block = in.read(std::min(kBlockSize, size - read));
            if (block.isEmpty()) {
                throw UserError(
                    QStringLiteral("The file ended before its size: %1").arg(in.errorString()));
            }
            read += block.size();
            inputs.push_back(std::move(block));
        }
        const bool endsStream = read == size;
        std::vector<QByteArray> outputs(inputs.size());
        std::vector<std::thread> workers;
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            // The first block of a batch is primed with the tail of the previous batch; each other
            // block uses the end of the block before it.
            const QByteArray dictionary = i == 0 ? tail : inputs.at(i - 1).right(kWindow);
            // Example: 3.5 MiB on two threads reads 1 and 1 MiB, then 1 and 0.5 MiB; only the 0.5
            // MiB block finishes the stream.
            const bool last = endsStream && i + 1 == inputs.size();
            // outputs and inputs are sized before any thread starts, and each worker writes only
            // its own slot.
            workers.emplace_back([&outputs, &inputs, i, dictionary, last] {
                outputs[i] = DeflateBlock(inputs[i], dictionary, last);
            });
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            if (outputs.at(i).isEmpty()) {
                throw UserError(QStringLiteral("Compressing the data failed."));
            }
            sum = crc32(sum, reinterpret_cast<const Bytef*>(inputs.at(i).constData()),
                        static_cast<uInt>(inputs.at(i).size()));
            sink(outputs.at(i));
            done += inputs.at(i).size();
        }
        tail = inputs.back().right(kWindow);
        if (progress && !progress(done)) {
            return false;
        }
    }
    *crc = static_cast<quint32>(sum);
    return true;
}

}  // namespace corvena
