#pragma once

#include <QString>
#include <exception>
#include <string>

namespace corvena {

// An error whose text is meant for the user, mostly a language line. `line` names that
// language line, -1 for texts that come from elsewhere (a database, a file system).
class UserError : public std::exception {
public:
    explicit UserError(QString text, int line = -1)
        : text_(std::move(text)), line_(line), what_(text_.toStdString()) {}

    const QString& Text() const { return text_; }
    int Line() const { return line_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString text_;
    int line_;
    std::string what_;
};

}  // namespace corvena
