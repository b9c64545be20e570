#include "core/activitylog/LineSplitter.h"

#include "core/activitylog/ActivityProtocol.h"

namespace corvena {

std::optional<QByteArray> LineSplitter::Next() {
    if (failed_) {
        return std::nullopt;
    }
    const qsizetype end = buffer_.indexOf('\n', searched_);
    if (end < 0) {
        searched_ = buffer_.size();
        // A CR may still be dropped, so one byte more than the limit is allowed to wait.
        if (buffer_.size() > maxLineBytes_ + 1) {
            failed_ = true;
            buffer_.clear();
        }
        return std::nullopt;
    }
    QByteArray line = ActivityProtocol::StripLineEnd(buffer_.left(end + 1));
    buffer_.remove(0, end + 1);
    searched_ = 0;
    if (line.size() > maxLineBytes_) {
        failed_ = true;
        buffer_.clear();
        return std::nullopt;
    }
    return line;
}

}  // namespace corvena
