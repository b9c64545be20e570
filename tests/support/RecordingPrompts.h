#pragma once

#include <QStringList>

#include "gui/shell/Prompts.h"

namespace corvena::test {

// Prompts that nobody has to answer: they record what was shown and answer questions
// with a preset reply. Install() puts them in place for the lifetime of the object.
class RecordingPrompts : public Prompts {
public:
    QStringList infos;
    QStringList errors;
    QStringList criticals;
    QStringList questions;
    bool answer = true;
    QString chosenFile;  // what a file dialog answers
    QStringList passwordTitles;
    std::optional<QString> password;   // what the password prompt answers
    QStringList textPrompts;           // "title|prompt" of every text question
    std::optional<QString> typedText;  // what a text question answers

    void Info(const QString& text) override { infos << text; }
    void Error(const QString& text) override { errors << text; }
    void Critical(const QString& text) override { criticals << text; }
    bool Confirm(const QString& text) override {
        questions << text;
        return answer;
    }
    std::optional<QString> AskPassword(const QString& title) override {
        passwordTitles << title;
        return password;
    }
    QString ChooseFile(const QString&, const QString&) override { return chosenFile; }
    QString ChooseSaveFile(const QString&, const QString&) override { return chosenFile; }
    std::optional<QString> AskText(const QString& title, const QString& prompt) override {
        textPrompts << title + QLatin1Char('|') + prompt;
        return typedText;
    }
    void Clear() {
        infos.clear();
        errors.clear();
        criticals.clear();
        questions.clear();
        passwordTitles.clear();
    }
};

// Installs recording prompts for a scope and restores the previous ones after it.
class PromptScope {
public:
    PromptScope() {
        auto owned = std::make_unique<RecordingPrompts>();
        prompts_ = owned.get();
        previous_ = Prompts::Install(std::move(owned));
    }
    ~PromptScope() { Prompts::Install(std::move(previous_)); }
    RecordingPrompts& operator*() { return *prompts_; }
    RecordingPrompts* operator->() { return prompts_; }

private:
    RecordingPrompts* prompts_;
    std::unique_ptr<Prompts> previous_;
};

}  // namespace corvena::test
