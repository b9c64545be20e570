#pragma once

#include <QSettings>
#include <QtTest>
#include <memory>

#include "app/StationContext.h"
#include "app/StationWindows.h"
#include "app/TfMainMenu.h"
#include "support/RecordingPrompts.h"
#include "support/TestProgramFolder.h"

namespace corvena::test {

// A whole station on a test program folder: its own user settings, a new SQLite
// database, the main window created and activated, prompts recorded.
class StationFixture {
public:
    explicit StationFixture(const QByteArray& initFile = {}, bool activate = true) {
        if (!initFile.isEmpty()) {
            folder.Write(QStringLiteral("initFile.vl"), initFile);
        }
        Start(activate);
    }

    // Writes a user setting before the station starts (use with a later Start()).
    void SetUserValue(const QString& key, const QVariant& value) {
        QSettings(folder.UserSettingsFile(), QSettings::IniFormat).setValue(key, value);
    }

    void Start(bool activate = true) {
        window.reset();
        context = std::make_unique<StationContext>(folder.Path(), false, folder.UserSettingsFile());
        window = std::make_unique<TfMainMenu>(*context, windows);
        if (!context->terminateRequested) {
            context->CreateDataModule();
        }
        if (activate) {
            window->show();
            QTRY_VERIFY(window->Activated());
        }
    }

    TfMainMenu& Window() { return *window; }
    StationContext& Context() { return *context; }
    QString Line(int n) const { return context->Line(n); }

    TestProgramFolder folder;
    PromptScope prompts;
    StationWindows windows;
    std::unique_ptr<StationContext> context;
    std::unique_ptr<TfMainMenu> window;
};

}  // namespace corvena::test
