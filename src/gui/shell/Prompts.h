#pragma once

#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace corvena {

// The modal questions and notices of the station. Screens go through this so that tests
// can answer them instead of a person.
class Prompts {
public:
    virtual ~Prompts() = default;

    // The standard information box with one OK button.
    virtual void Info(const QString& text) = 0;
    // The program's own error box (TfVlMessageBox).
    virtual void Error(const QString& text) = 0;
    // A plain error dialog of the platform (errors no screen handles).
    virtual void Critical(const QString& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool Confirm(const QString& text) = 0;
    // The password prompt of the dialog form, titled `title`: the text typed, also when
    // the prompt was closed without OK; none only when there is no prompt to show.
    virtual std::optional<QString> AskPassword(const QString& title) = 0;
    // A file to open, chosen in the platform's dialog; empty when cancelled.
    virtual QString ChooseFile(const QString& caption, const QString& filter) = 0;
    // A file name to save to; empty when cancelled.
    virtual QString ChooseSaveFile(const QString& caption, const QString& filter) = 0;
    // A line of text asked with an input dialog (empty default); none when cancelled.
    virtual std::optional<QString> AskText(const QString& title, const QString& prompt) {
        Q_UNUSED(title);
        Q_UNUSED(prompt);
        return std::nullopt;
    }

    static Prompts& Get();
    // Replaces the prompts (tests); returns the previous ones.
    static std::unique_ptr<Prompts> Install(std::unique_ptr<Prompts> prompts);
};

}  // namespace corvena
