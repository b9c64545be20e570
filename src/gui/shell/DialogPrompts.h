#pragma once

#include "gui/shell/Prompts.h"

namespace corvena {

// The prompts a person answers: platform message boxes and the own error box.
class DialogPrompts : public Prompts {
public:
    void Info(const QString& text) override;
    void Error(const QString& text) override;
    void Critical(const QString& text) override;
    bool Confirm(const QString& text) override;
    std::optional<QString> AskPassword(const QString& title) override;
    QString ChooseFile(const QString& caption, const QString& filter) override;
    QString ChooseSaveFile(const QString& caption, const QString& filter) override;
    std::optional<QString> AskText(const QString& title, const QString& prompt) override;
};

}  // namespace corvena
