#pragma once

#include <QSettings>
#include <QtTest>
#include <memory>

#include "core/common/UserError.h"
#include "core/db/ConnectionConfig.h"
#include "core/db/Tbaze.h"
#include "core/station/StationContext.h"
#include "gui/main/ScreenTable.h"
#include "gui/main/StationWindows.h"
#include "gui/main/TfMainMenu.h"
#include "support/RecordingPrintPlatform.h"
#include "support/RecordingPrompts.h"
#include "support/TestDatabase.h"
#include "support/TestProgramFolder.h"

namespace corvena::test {

// A whole station on a test program folder: its own user settings, a new database on
// the engine of the run (SQLite in the program folder, or a PostgreSQL database named by
// connectString.vl), the main window created and activated, prompts recorded.
class StationFixture {
public:
    explicit StationFixture(const QByteArray& initFile = {}, bool activate = true) {
        if (!initFile.isEmpty()) {
            folder.Write(QStringLiteral("initFile.vl"), initFile);
        }
        if (TestDatabase::Engine() == DatabaseEngine::Postgres) {
            database = std::make_unique<TestDatabase>();
            folder.Write(QStringLiteral("database/connectString.vl"),
                         database->Config().postgresOptions.toUtf8());
        }
        Start(activate);
    }

    // Another station's data module on the same database.
    std::unique_ptr<Tbaze> OtherStation() const {
        auto other = std::make_unique<Tbaze>(context->Baze()->Config(), otherLines);
        other->Connect();
        return other;
    }

    // Writes a user setting before the station starts (use with a later Start()).
    void SetUserValue(const QString& key, const QVariant& value) {
        QSettings(folder.UserSettingsFile(), QSettings::IniFormat).setValue(key, value);
    }

    void Start(bool activate = true) {
        window.reset();
        context = std::make_unique<StationContext>(folder.Path(), false, folder.UserSettingsFile());
        // Bills go to a print system in memory with one default queue, unless a test
        // installs another printing before the printer list is read.
        auto recording = std::make_unique<RecordingPrintPlatform>();
        recording->queues = {QStringLiteral("PDF")};
        recording->defaultQueue = QStringLiteral("PDF");
        printing = recording.get();
        context->SetPrinting(std::move(recording));
        window = std::make_unique<TfMainMenu>(*context, windows);
        if (!context->terminateRequested) {
            try {
                context->CreateDataModule();
            } catch (const UserError&) {
                // A station without a database keeps running; the test looks at that.
            }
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
    std::unique_ptr<TestDatabase> database;
    NumberedLines otherLines;
    PromptScope prompts;
    StationWindows windows;
    std::unique_ptr<StationContext> context;
    std::unique_ptr<TfMainMenu> window;
    RecordingPrintPlatform* printing = nullptr;  // owned by the context

    ~StationFixture() {
        window.reset();
        context.reset();
    }
};

}  // namespace corvena::test
