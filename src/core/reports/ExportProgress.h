#pragma once

#include <atomic>

namespace corvena {

// How far an export has come. A writer counts its rows on a worker thread while the
// window reads the count; a cancel asked by the window stops the writer at its next row,
// before anything is saved.
class ExportProgress {
public:
    // Thrown by Row() once the export was cancelled.
    struct Cancelled {};

    explicit ExportProgress(int total = 0) : total_(total) {}

    int Total() const { return total_; }
    int Done() const { return done_.load(std::memory_order_relaxed); }
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool IsCancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    // Counts one row written; throws Cancelled when the export was cancelled.
    void Row() {
        if (IsCancelled()) {
            throw Cancelled{};
        }
        done_.fetch_add(1, std::memory_order_relaxed);
    }

    // Counts a row on `progress` when there is one.
    static void Count(ExportProgress* progress) {
        if (progress != nullptr) {
            progress->Row();
        }
    }

private:
    int total_;
    std::atomic<int> done_{0};
    std::atomic<bool> cancelled_{false};
};

}  // namespace corvena
