#pragma once

namespace corvena {

class Tbaze;

// Begins a write transaction; rolls it back on destruction unless Commit() ran. Inside
// an enclosing transaction it joins that one.
class TransactionGuard {
public:
    explicit TransactionGuard(const Tbaze& baze);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void Commit();

private:
    const Tbaze& baze_;
    bool done_ = false;
};

}  // namespace corvena
