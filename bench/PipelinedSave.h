#pragma once

#include <libpq-fe.h>

#include <string>
#include <vector>

#include "BenchOrder.h"

namespace corvena {

// The least work of a save on PostgreSQL: libpq on its own connection in pipeline mode,
// statements prepared once. One round trip reads the order's recipes and stock (the
// summed need is checked per warehouse item); one more sends BEGIN, the bill, one
// multi-row insert of its lines, one relative update per warehouse item in ascending key
// order and COMMIT together: two round trips a save.
class PipelinedSave {
public:
    PipelinedSave(const std::string& conninfo, bool synchronousCommit, int lines);
    ~PipelinedSave();
    PipelinedSave(const PipelinedSave&) = delete;
    PipelinedSave& operator=(const PipelinedSave&) = delete;

    // The new bill's key; -1 on a shortage. Throws std::runtime_error on a database error.
    long long Save(const std::vector<BenchOrderLine>& lines, int table, int employee);

private:
    void Send(const char* name, const std::vector<std::string>& values);
    // Sends a sync and collects every result up to it; the rows of the result numbered
    // `keep` (counted from 0) are handed back.
    PGresult* Sync(int keep);

    PGconn* conn_ = nullptr;
    int lines_;
};

}  // namespace corvena
