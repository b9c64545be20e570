#pragma once

#include <sqlite3.h>

#include "ReportBaseline.h"

namespace corvena {

// Report baseline on the sqlite3 C API, on a read-only connection of its own; the
// period is bound as the ISO text the station stores.
class SqliteReportBaseline : public ReportBaseline {
public:
    SqliteReportBaseline(const std::string& file, std::string from, std::string end);
    ~SqliteReportBaseline() override;
    SqliteReportBaseline(const SqliteReportBaseline&) = delete;
    SqliteReportBaseline& operator=(const SqliteReportBaseline&) = delete;

    int Prepare(const std::string& sql) override;
    int Read(int statement, std::vector<ReportCell>& cells) override;

private:
    sqlite3* db_ = nullptr;
    std::string from_;
    std::string end_;
    std::vector<sqlite3_stmt*> statements_;
};

}  // namespace corvena
