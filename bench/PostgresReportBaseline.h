#pragma once

#include <libpq-fe.h>

#include "ReportBaseline.h"

namespace corvena {

// Report baseline on libpq, on a connection of its own: each statement prepared once on
// the server, one round trip a report, the period sent as text. Numbers are parsed,
// every other column (names, stamps) kept as its text.
class PostgresReportBaseline : public ReportBaseline {
public:
    PostgresReportBaseline(const std::string& conninfo, std::string from, std::string end);
    ~PostgresReportBaseline() override;
    PostgresReportBaseline(const PostgresReportBaseline&) = delete;
    PostgresReportBaseline& operator=(const PostgresReportBaseline&) = delete;

    int Prepare(const std::string& sql) override;
    int Read(int statement, std::vector<ReportCell>& cells) override;

private:
    PGconn* conn_ = nullptr;
    std::string from_;
    std::string end_;
    std::vector<int> parameters_;  // per statement: how many of the two it takes
};

}  // namespace corvena
