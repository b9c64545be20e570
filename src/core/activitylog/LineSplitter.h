#pragma once

#include <QByteArray>
#include <optional>

namespace corvena {

// Cuts received bytes into lines: a line ends at LF, a CR before it is dropped. A line
// longer than the limit (without its end) makes the splitter fail for good, before the
// bytes of a hostile peer pile up.
class LineSplitter {
public:
    explicit LineSplitter(qsizetype maxLineBytes) : maxLineBytes_(maxLineBytes) {}

    void Append(const QByteArray& bytes) { buffer_ += bytes; }
    // The next whole line, or nothing when none is complete (or the splitter failed).
    std::optional<QByteArray> Next();
    bool Failed() const { return failed_; }

private:
    qsizetype maxLineBytes_;
    QByteArray buffer_;
    qsizetype searched_ = 0;
    bool failed_ = false;
};

}  // namespace corvena
