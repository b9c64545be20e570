#pragma once

#include <QHostAddress>
#include <QSettings>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/activitylog/LogEntry.h"
#include "core/activitylog/ServerLimits.h"
#include "gui/server/ServerPrompts.h"

class QPlainTextEdit;
class QPushButton;

namespace corvena {

class LogServerThread;

// The log server's window: the log of every station's reports, saved on request, written
// to lastUnsaved.log when closed unsaved, and lockable behind an administrator password
// (hidden, and the window cannot close without it). Peers are served on the network
// thread; entries arrive here in batches.
class TfrmServer : public QWidget {
    Q_OBJECT

public:
    struct Options {
        QString programFolder;
        // Empty: the user's own store; else an INI file (tests).
        QString settingsFile;
        QHostAddress listen = QHostAddress::Any;
        QByteArray secret;
        // The port without serverInitFile.vl.
        int defaultPort = 99;
        ServerLimits limits;
        // Past maxLogLines the oldest overflowLines go to overflow.log.
        int maxLogLines = 200'000;
        int overflowLines = 50'000;
        // Ends the program (an empty first-start password).
        std::function<void()> endProgram;
    };
    static constexpr char kLockedMarker[] = "locked:5b1f";
    static constexpr char kUnlockedMarker[] = "open:c27e";
    static constexpr int kDefaultPort = 99;
    static constexpr int kBarHeight = 41;

    TfrmServer(Options options, ServerPrompts prompts, QWidget* parent = nullptr);
    ~TfrmServer() override;

    void FormCreate();
    void FormShow();
    void btnHideLogClick();
    void btnChangeAdminPasswordClick();
    void btnSaveLogClick();
    bool FormCloseQuery();
    void FormClose();
    void FormResize();
    void AddLogEntry(const QString& text);
    bool VerifyAdminPassword(const QString& typed);

    const QStringList& LogLines() const { return lines_; }
    bool Locked() const { return locked_; }
    bool Saved() const { return saved_; }
    int Port() const { return port_; }
    bool Listening() const { return listening_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void AddEntries(const LogEntries& entries);
    void Append(const LogEntry& entry);
    void MoveOverflow();
    void ShowLockState();
    void StorePassword(const QString& password);
    QString ProgramFile(const QString& name) const;
    bool WriteLines(const QString& path, const QStringList& lines, bool append,
                    QString* error) const;

    Options options_;
    ServerPrompts prompts_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<LogServerThread> network_;
    QPlainTextEdit* memoLog_;
    QWidget* panBottom_;
    QPushButton* btnChangeAdminPassword_;
    QPushButton* btnHideLog_;
    QPushButton* btnSaveLog_;
    QString password_;
    QStringList lines_;
    bool locked_ = false;
    bool saved_ = false;
    bool shown_ = false;
    bool closed_ = false;
    bool listening_ = false;
    int port_ = kDefaultPort;
};

}  // namespace corvena
