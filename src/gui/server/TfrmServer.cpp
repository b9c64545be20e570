/*
 * Runs the log server's window. On creation it reads the lock state and port, starts a
 * LogServerThread listening, and appends every batch of entries the server sends to both lines_
 * and the on-screen memo; past maxLogLines the oldest lines move to overflow.log. An administrator
 * password, kept protected in QSettings, is set at first show and is needed to lock or unlock, to
 * change it, and to close while locked. Closing stops the network thread, takes its last queued
 * batch and writes unsaved lines to lastUnsaved.log. Clicks and the show and close handlers run
 * inside ErrorGuard.
 */
#include "gui/server/TfrmServer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <cmath>
#include <cstdio>

#include "core/activitylog/ServerStartup.h"
#include "core/common/Clock.h"
#include "core/logserver/LogServerThread.h"
#include "core/staff/PasswordHash.h"
#include "gui/shell/ErrorGuard.h"

namespace corvena {

namespace {

const QString kPasswordKey = QStringLiteral("password");
const QString kLockKey = QStringLiteral("logSakriven");
const QString kAskAdmin = QStringLiteral("Enter Administrator password");
// Milliseconds the network thread is given to stop when the window closes.
constexpr int kStopGraceMs = 2000;

}  // namespace

// settings_ is made in the initializer list because FormCreate, called at the end of the
// constructor, reads it; options_ is declared before settings_, so options_.settingsFile is
// already moved in.
TfrmServer::TfrmServer(Options options, ServerPrompts prompts, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      prompts_(std::move(prompts)),
      settings_(options_.settingsFile.isEmpty()
                    ? std::make_unique<QSettings>(QStringLiteral("Marrowind"),
                                                  QStringLiteral("KelvaneServer"))
                    : std::make_unique<QSettings>(options_.settingsFile, QSettings::IniFormat)) {
    setObjectName(QStringLiteral("frmServer"));
    setWindowTitle(QStringLiteral("Server "));
    memoLog_ = new QPlainTextEdit(QStringLiteral("memo1"), this);
    memoLog_->setObjectName(QStringLiteral("memoLog"));
    memoLog_->setReadOnly(true);
    memoLog_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoLog_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoLog_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    panBottom_ = new QWidget(this);
    panBottom_->setObjectName(QStringLiteral("panBottom"));
    // Each button runs its handler through ErrorGuard::Slot; its width is the size hint plus 10
    // pixels, its height a fixed 25.
    auto button = [this](const char* name, const char* caption, void (TfrmServer::*handler)()) {
        auto* b = new QPushButton(QString::fromLatin1(caption), panBottom_);
        b->setObjectName(QString::fromLatin1(name));
        b->resize(b->sizeHint().width() + 10, 25);
        connect(b, &QPushButton::clicked, this,
                ErrorGuard::Slot([this, handler] { (this->*handler)(); }));
        return b;
    };
    btnChangeAdminPassword_ = button("btnChangeAdminPassword", "Change admin password",
                                     &TfrmServer::btnChangeAdminPasswordClick);
    btnHideLog_ = button("btnHideLog", "Hide log", &TfrmServer::btnHideLogClick);
    btnSaveLog_ = button("btnSaveLog", "Save log", &TfrmServer::btnSaveLogClick);
    btnChangeAdminPassword_->move(5, 8);
    // FormResize later sets these two buttons' x from the bar's width and keeps this y of 8.
    btnHideLog_->move(0, 8);
    btnSaveLog_->move(0, 8);
    resize(580, 412);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    // FormCreate needs the memo and buttons made above, since ShowLockState shows or hides them.
    FormCreate();
}

TfrmServer::~TfrmServer() {
    // Reset in the body so the thread ends while every member still exists; by declaration order
    // lines_, which its batches append to, would be destroyed first.
    network_.reset();
}

QString TfrmServer::ProgramFile(const QString& name) const {
    return QDir(options_.programFolder).filePath(name);
}

void TfrmServer::FormCreate() {
    lines_.clear();
    memoLog_->clear();
    // A missing key is written as the unlocked marker; any stored text other than the locked
    // marker counts as unlocked.
    const QVariant lock = settings_->value(kLockKey);
    if (lock.isValid()) {
        locked_ = lock.toString() == QLatin1String(kLockedMarker);
    } else {
        settings_->setValue(kLockKey, QString::fromLatin1(kUnlockedMarker));
        locked_ = false;
    }
    ShowLockState();
    port_ = options_.defaultPort;
    const QString error = ServerStartup::ReadPort(options_.programFolder, port_);
    // A non-empty return from ReadPort is an error text, shown only when a message prompt is set;
    // port_ starts at defaultPort either way.
    if (!error.isEmpty() && prompts_.message) {
        prompts_.message(QStringLiteral("error reading initFile.vl:") + error);
    }
    network_ = std::make_unique<LogServerThread>(options_.limits, options_.secret);
    connect(&network_->Server(), &LogServer::Entries, this,
            ErrorGuard::Slot([this](const LogEntries& entries) { AddEntries(entries); }));
    // A new connection clears saved_, so entries that arrive after a save are written at close
    // again.
    connect(&network_->Server(), &LogServer::ConnectionAccepted, this,
            ErrorGuard::Slot([this] { saved_ = false; }));
    const QString failure = network_->Listen(options_.listen, static_cast<quint16>(port_));
    if (failure.isEmpty()) {
        listening_ = true;
        // port_ is read back from the listening server, so Port() reports what was bound rather
        // than what was asked.
        port_ = network_->Port();
        AddLogEntry(QStringLiteral("SERVER STARTED, port :") + QString::number(port_));
    } else {
        const QString text = ServerStartup::ListenFailure(port_, failure);
        std::fprintf(stderr, "corvena-server: not started on port %d: %s\n", port_,
                     qPrintable(text));
        AddLogEntry(QStringLiteral("SERVER NOTSTARTED, error occured:") + text);
    }
}

void TfrmServer::FormShow() {
    const QString stored = settings_->value(kPasswordKey).toString();
    // A stored empty password is no password: it would let Cancel unlock.
    if (!stored.isEmpty()) {
        password_ = stored;
        return;
    }
    // Surrounding spaces are dropped; with nothing left, endProgram runs when set and nothing is
    // stored, so the question comes again on the next start.
    const QString typed =
        prompts_
            .askPassword(QStringLiteral(
                "First time started : Enter Administrator password you want you use"))
            .trimmed();
    if (typed.isEmpty()) {
        if (options_.endProgram) {
            options_.endProgram();
        }
        return;
    }
    StorePassword(typed);
}

void TfrmServer::StorePassword(const QString& password) {
    // Only the protected form is kept, in memory and in settings; sync writes it at once.
    password_ = PasswordHash::Protect(password);
    settings_->setValue(kPasswordKey, password_);
    settings_->sync();
}

bool TfrmServer::VerifyAdminPassword(const QString& typed) {
    // An empty password_, left by a cancelled first-start prompt, refuses every typed text.
    if (password_.isEmpty() || !PasswordHash::Verify(password_, typed)) {
        return false;
    }
    // A stored password still in an older form is rewritten protected from the typed text after
    // its first successful check.
    if (PasswordHash::NeedsProtection(password_)) {
        StorePassword(typed);
    }
    return true;
}

void TfrmServer::ShowLockState() {
    btnHideLog_->setText(locked_ ? QStringLiteral("Unlock") : QStringLiteral("Lock"));
    memoLog_->setVisible(!locked_);
    btnSaveLog_->setVisible(!locked_);
    btnChangeAdminPassword_->setVisible(!locked_);
    FormResize();
}

void TfrmServer::btnHideLogClick() {
    // A wrong password or Cancel leaves the lock state as it was.
    if (!VerifyAdminPassword(prompts_.askPassword(kAskAdmin))) {
        return;
    }
    locked_ = !locked_;
    // Synced at once so a restart finds the window in the same state.
    settings_->setValue(kLockKey, QString::fromLatin1(locked_ ? kLockedMarker : kUnlockedMarker));
    settings_->sync();
    ShowLockState();
}

void TfrmServer::btnChangeAdminPasswordClick() {
    if (!VerifyAdminPassword(prompts_.askPassword(QStringLiteral("Enter old administrator")))) {
        return;
    }
    // Asked only after the old password checks; an empty answer keeps the old one.
    const QString typed = prompts_.askPassword(QStringLiteral("Enter new administrator")).trimmed();
    if (typed.isEmpty()) {
        return;
    }
    StorePassword(typed);
}

// Lines are UTF-8 and end in CRLF, e.g. "a","b" give "a\r\nb\r\n". Appending writes the file in
// place; replacing goes through QSaveFile, whose commit swaps in the new file only after a full
// write, so a failed write leaves the old file whole.
bool TfrmServer::WriteLines(const QString& path, const QStringList& lines, bool append,
                            QString* error) const {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8() + "\r\n";
    }
    if (append) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
            file.write(bytes) != bytes.size() || !file.flush()) {
            *error = file.errorString();
            return false;
        }
        return true;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

void TfrmServer::btnSaveLogClick() {
    const QString path = prompts_.chooseSaveFile();
    if (path.isEmpty()) {
        return;
    }
    QString error;
    if (!WriteLines(path, lines_, false, &error)) {
        // The log stays as it was: nothing is lost by a failed save.
        prompts_.message(QStringLiteral("The log could not be saved to %1: %2").arg(path, error));
        return;
    }
    // Once on disk the lines leave memory and the memo, and saved_ keeps FormClose from writing
    // lastUnsaved.log.
    saved_ = true;
    lines_.clear();
    memoLog_->clear();
}

bool TfrmServer::FormCloseQuery() {
    if (!locked_) {
        return true;
    }
    return VerifyAdminPassword(prompts_.askPassword(kAskAdmin));
}

void TfrmServer::FormClose() {
    // A second close event does nothing, so the thread is stopped and the file written once.
    if (closed_) {
        return;
    }
    closed_ = true;
    if (network_) {
        network_->Stop(kStopGraceMs);
        // The last batch is queued to this thread: take it before the log is written.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        network_.reset();
    }
    // An empty log (saved, then only peers that logged nothing) keeps the last file.
    if (saved_ || lines_.isEmpty()) {
        return;
    }
    QString error;
    // The window is closing, so a failure goes only to stderr.
    if (!WriteLines(ProgramFile(QStringLiteral("lastUnsaved.log")), lines_, false, &error)) {
        std::fprintf(stderr, "corvena-server: lastUnsaved.log not written: %s\n",
                     qPrintable(error));
    }
}

// Runs on every resize and from ShowLockState. Example: a bar 580 wide with Hide log 80 wide gives
// half 290, ownHalf 40, x = 245; Save log ends 5 pixels before the bar's right edge.
void TfrmServer::FormResize() {
    panBottom_->setGeometry(0, height() - kBarHeight, width(), kBarHeight);
    memoLog_->setGeometry(0, 0, width(), height() - kBarHeight);
    const int bar = panBottom_->width();
    btnSaveLog_->move(bar - btnSaveLog_->width() - 5, btnSaveLog_->y());
    const int half = static_cast<int>(std::lround(bar / 2.0));
    const int ownHalf = static_cast<int>(std::lround(btnHideLog_->width() / 2.0));
    btnHideLog_->move(half - ownHalf - 5, btnHideLog_->y());
}

void TfrmServer::AddLogEntry(const QString& text) {
    // A local line gets the current time and passes the same overflow check as server entries.
    Append({Clock::Now(), text});
    MoveOverflow();
}

void TfrmServer::AddEntries(const LogEntries& entries) {
    for (const LogEntry& entry : entries) {
        Append(entry);
    }
    // Overflow is checked once per batch, not per entry.
    MoveOverflow();
}

void TfrmServer::Append(const LogEntry& entry) {
    const QString line = entry.Line();
    // lines_ and the memo hold the same lines; MoveOverflow rebuilds the memo from lines_.
    lines_.append(line);
    memoLog_->appendPlainText(line);
}

void TfrmServer::MoveOverflow() {
    if (lines_.size() <= options_.maxLogLines) {
        return;
    }
    const QString path = ProgramFile(QStringLiteral("overflow.log"));
    const QStringList oldest = lines_.mid(0, options_.overflowLines);
    QString error;
    // On failure all lines stay and the notice is appended without a new check, so the next entry
    // or batch tries again.
    if (!WriteLines(path, oldest, true, &error)) {
        Append({Clock::Now(), QStringLiteral("overflow.log could not be written: ") + error});
        return;
    }
    lines_.remove(0, oldest.size());
    memoLog_->setPlainText(lines_.join(QLatin1Char('\n')));
    Append({Clock::Now(),
            QStringLiteral("%1 oldest log lines moved to %2").arg(oldest.size()).arg(path)});
}

void TfrmServer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // FormShow runs on the first show only; later shows ask no password.
    if (!shown_) {
        shown_ = true;
        ErrorGuard::Run([this] { FormShow(); });
    }
}

void TfrmServer::closeEvent(QCloseEvent* event) {
    bool close = false;
    // If FormCloseQuery throws, ErrorGuard catches it and close stays false, so the window stays
    // open.
    ErrorGuard::Run([this, &close] { close = FormCloseQuery(); });
    if (!close) {
        event->ignore();
        return;
    }
    ErrorGuard::Run([this] { FormClose(); });
    event->accept();
}

void TfrmServer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

}  // namespace corvena
