#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "core/db/ConnectionConfig.h"

namespace corvena {

class LanguageLines;
class ReportPeriod;
class Tbaze;

// The database a tool or benchmark names on its command line: "--sqlite FILE" or
// "--postgres CONNINFO".
class BenchDatabase {
public:
    // Reads the two options from `arguments`; false with the reason when neither is there.
    bool Parse(const QStringList& arguments, QString* error);
    // The database `arguments` name; prints `usage` and the reason and exits when none.
    static BenchDatabase FromArguments(const QStringList& arguments, const char* usage);
    const ConnectionConfig& Config() const { return config_; }
    QString EngineName() const;
    // A connected station (the schema is created on first use); exits the program with
    // the reason when the database cannot be opened.
    std::unique_ptr<Tbaze> Open(const LanguageLines& lines) const;

    // The whole month with the most bills of a history.
    static ReportPeriod BusiestMonth(const Tbaze& baze);

    // The value after `option`, or `fallback`.
    static QString Value(const QStringList& arguments, const QString& option,
                         const QString& fallback = {});

private:
    ConnectionConfig config_;
};

}  // namespace corvena
