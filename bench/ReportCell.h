#pragma once

#include <string>

namespace corvena {

// One cell of a report read by a least-work baseline: a number or a text, nothing else.
struct ReportCell {
    bool isText = false;
    double number = 0;
    std::string text;
};

}  // namespace corvena
