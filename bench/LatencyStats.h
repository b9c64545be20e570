#pragma once

#include <QList>
#include <algorithm>

namespace corvena {

// Latencies of one measured operation, in microseconds.
class LatencyStats {
public:
    void Add(qint64 microseconds) {
        samples_.append(microseconds);
        total_ += microseconds;
    }
    qint64 Count() const { return samples_.size(); }
    // Takes the samples of another series (several threads, one result).
    void Merge(const LatencyStats& other) {
        samples_ += other.samples_;
        total_ += other.total_;
    }
    // The p-th percentile (0..100), in milliseconds.
    double PercentileMs(double p) const {
        if (samples_.isEmpty()) {
            return 0;
        }
        QList<qint64> sorted = samples_;
        std::sort(sorted.begin(), sorted.end());
        const auto at =
            static_cast<qsizetype>(p / 100.0 * static_cast<double>(sorted.size() - 1) + 0.5);
        return static_cast<double>(sorted.at(at)) / 1000.0;
    }
    // Operations per second of the measured time alone.
    double PerSecond() const {
        return total_ > 0 ? static_cast<double>(samples_.size()) * 1e6 / static_cast<double>(total_)
                          : 0;
    }

private:
    QList<qint64> samples_;
    qint64 total_ = 0;
};

}  // namespace corvena
