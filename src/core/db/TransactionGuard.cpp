/*
 * Ties Begin to construction and Rollback to destruction, so a throw or early return before Commit
 * undoes the work.
 */
#include "core/db/TransactionGuard.h"

#include "core/db/Tbaze.h"

namespace corvena {

TransactionGuard::TransactionGuard(const Tbaze& baze) : baze_(baze) {
    baze_.Begin();
}

TransactionGuard::~TransactionGuard() {
    if (!done_) {
        baze_.Rollback();
    }
}

void TransactionGuard::Commit() {
    // Set first, so a Commit that throws is not also rolled back.
    done_ = true;
    baze_.Commit();
}

}  // namespace corvena
