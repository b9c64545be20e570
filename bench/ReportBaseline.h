#pragma once

#include <string>
#include <vector>

#include "ReportCell.h"

namespace corvena {

// The least work of a report: a hand-written statement on the engine's own client
// library, prepared once, run over a fixed period and every cell read into plain values.
class ReportBaseline {
public:
    virtual ~ReportBaseline() = default;
    // Prepares `sql` whose two parameters are the period's first moment and the first
    // moment after it; returns the statement's handle. Throws when it does not prepare.
    virtual int Prepare(const std::string& sql) = 0;
    // Runs a prepared statement; `cells` gets every cell of every row, row by row.
    // Returns the number of rows.
    virtual int Read(int statement, std::vector<ReportCell>& cells) = 0;
};

}  // namespace corvena
