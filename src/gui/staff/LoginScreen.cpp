/*
 * Runs the login screen: a fixed-size panel centred on the screen with the logo, a hint, login
 * fields, a grid of logged-in employees and hidden logout controls. Login checks the typed name
 * and password through LoggedInUsers, then adds the user to the shared login list and announces it
 * with LoggedIn. A click on the grid calls ChooseForLogout, which remembers the row and shows the
 * logout controls. Logout then verifies that employee's password before removing the row and
 * emitting LoggedOut. logoutRow_ links the click to the later Logout.
 */
#include "gui/staff/LoginScreen.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <future>

#include "core/common/Clock.h"
#include "core/common/NoId.h"
#include "core/db/Tbaze.h"
#include "core/staff/EmployeeLoginList.h"
#include "core/staff/EmployeeStore.h"
#include "core/staff/LoggedInUsers.h"
#include "core/station/StationContext.h"
#include "gui/language/GridTitles.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/Half.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/ReadOnlyGrid.h"
#include "gui/shell/ScreenHost.h"
#include "gui/staff/PasswordEdit.h"
#include "gui/staff/StaffLines.h"

namespace corvena {

namespace {
// The logo is scaled to fit within 300×150, keeping its proportions, and the logo label is at
// least this size.
constexpr QSize kLogoSize(300, 150);
}  // namespace

LoginScreen::LoginScreen(StationContext& context, ScreenHost& host, QWidget* parent)
    : StationScreen(Screen::Login, parent), context_(context), host_(host) {
    panelLogin1 = new QFrame(this);
    panelLogin1->setObjectName(QStringLiteral("panelLogin1"));
    panelLogin1->setFixedSize(620, 400);
    auto* grid = new QGridLayout(panelLogin1);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(10);

    // The logo is decoded on a worker thread while the screen's controls (and with the
    // first edit, the font database) are made here.
    std::future<QImage> logo = std::async(
        std::launch::async, [path = context_.Folders().program + QStringLiteral("logo.jpg")] {
            // A file that fails to load gives a null image, which is returned unscaled and later
            // left off the label.
            const QImage image(path);
            return image.isNull()
                       ? image
                       : image.scaled(kLogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        });
    panelLoginLogo = new QLabel(panelLogin1);
    panelLoginLogo->setObjectName(QStringLiteral("panelLoginLogo"));
    panelLoginLogo->setAlignment(Qt::AlignCenter);
    panelLoginLogo->setMinimumSize(kLogoSize);
    grid->addWidget(panelLoginLogo, 0, 0, 1, 2, Qt::AlignCenter);

    Ll3 = new QLabel(panelLogin1);
    Ll3->setObjectName(QStringLiteral("Ll3"));
    Ll3->setWordWrap(true);
    grid->addWidget(Ll3, 1, 0, 1, 2);

    LabelLoginUserName = new QLabel(QStringLiteral("User name:"), panelLogin1);
    LabelLoginUserName->setObjectName(QStringLiteral("LabelLoginUserName"));
    edLoginUserName = new QLineEdit(panelLogin1);
    edLoginUserName->setObjectName(QStringLiteral("edLoginUserName"));
    edLoginUserName->setMaxLength(40);
    labelLoginPassword = new QLabel(QStringLiteral("Password:"), panelLogin1);
    labelLoginPassword->setObjectName(QStringLiteral("labelLoginPassword"));
    edLoginPassword = new PasswordEdit(QLatin1Char('#'), panelLogin1);
    edLoginPassword->setObjectName(QStringLiteral("edLoginPassword"));
    edLoginPassword->setMaxLength(50);
    btnLogin = new QPushButton(QStringLiteral("Login"), panelLogin1);
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    grid->addWidget(LabelLoginUserName, 2, 0);
    grid->addWidget(edLoginUserName, 2, 1);
    grid->addWidget(labelLoginPassword, 3, 0);
    grid->addWidget(edLoginPassword, 3, 1);
    grid->addWidget(btnLogin, 4, 1, Qt::AlignRight);

    EmployeeLoginGrid = ReadOnlyGrid(panelLogin1, QStringLiteral("EmployeeLoginGrid"));
    EmployeeLoginGrid->setCursor(Qt::PointingHandCursor);
    grid->addWidget(EmployeeLoginGrid, 5, 0, 1, 2);

    LabelLogOut = new QLabel(QStringLiteral("Password"), panelLogin1);
    LabelLogOut->setObjectName(QStringLiteral("LabelLogOut"));
    edLogoutPassword = new PasswordEdit(QLatin1Char('#'), panelLogin1);
    edLogoutPassword->setObjectName(QStringLiteral("edLogoutPassword"));
    btnLogout = new QPushButton(QStringLiteral("Logout"), panelLogin1);
    btnLogout->setObjectName(QStringLiteral("btnLogout"));
    grid->addWidget(LabelLogOut, 6, 0);
    grid->addWidget(edLogoutPassword, 6, 1);
    grid->addWidget(btnLogout, 7, 1, Qt::AlignRight);
    // The logout controls start hidden until a logged-in row is clicked.
    HideLogout();

    EmployeeLoginGrid->setModel(&context_.Logins());
    // Column 0 of the login list is hidden; ChooseForLogout and Logout reach the employee id
    // through EmployeeIdAt instead.
    EmployeeLoginGrid->setColumnWidth(0, 0);
    EmployeeLoginGrid->setColumnHidden(0, true);
    EmployeeLoginGrid->setColumnWidth(1, 160);
    EmployeeLoginGrid->setColumnWidth(2, 80);
    EmployeeLoginGrid->setColumnWidth(3, 80);
    // get() waits for the decode here, after the panel is built, so the two overlap.
    if (const QImage picture = logo.get(); !picture.isNull()) {
        panelLoginLogo->setPixmap(QPixmap::fromImage(picture));
    }
    connect(btnLogin, &QPushButton::clicked, this, ErrorGuard::Slot(this, &LoginScreen::Login));
    connect(edLoginPassword, &QLineEdit::returnPressed, this,
            ErrorGuard::Slot(this, &LoginScreen::Login));
    // Enter in the user name moves focus to the password; Enter in the password logs in.
    connect(edLoginUserName, &QLineEdit::returnPressed, edLoginPassword,
            ErrorGuard::Slot(edLoginPassword, qOverload<>(&QWidget::setFocus)));
    connect(EmployeeLoginGrid, &QTableView::clicked, this,
            ErrorGuard::Slot([this](const QModelIndex& index) { ChooseForLogout(index.row()); }));
    connect(btnLogout, &QPushButton::clicked, this, ErrorGuard::Slot(this, &LoginScreen::Logout));
    connect(edLogoutPassword, &QLineEdit::returnPressed, this,
            ErrorGuard::Slot(this, &LoginScreen::Logout));
}

void LoginScreen::HideLogout() {
    LabelLogOut->hide();
    edLogoutPassword->hide();
    edLogoutPassword->clear();
    btnLogout->hide();
}

void LoginScreen::Login() {
    const QString userName = edLoginUserName->text();
    const QString password = edLoginPassword->text();
    LoggedInUsers& users = context_.Users();
    const bool found = users.AttemptLogin(userName, password);
    // Login is refused when either field is blank after trimming or the login attempt fails. The
    // password is cleared and focus returns to the user name.
    if (userName.trimmed().isEmpty() || password.trimmed().isEmpty() || !found) {
        edLoginPassword->clear();
        host_.ShowErrorBox(context_.Line(StaffLines::kLoginRefusedLine));
        edLoginUserName->setFocus();
        return;
    }
    const TEmployee& user = *users.CurrentUser();
    const LoginListOutcome added =
        context_.Logins().AddLogin(user.Id(), user.FullName(), Clock::Now(), user.UserName());
    // A failure to add the login row is only reported; the login itself goes ahead.
    if (!added.error.isEmpty()) {
        Prompts::Get().Info(added.error);
    }
    context_.Activity().SendActivityLine(context_.ActivityText(3) + user.UserName());
    ClearLogin();
    edLoginUserName->setFocus();
    host_.ShowTitle(context_.Line(StaffLines::kWelcomeLine) + QLatin1Char(' ') + user.FirstName() +
                    QLatin1Char(' ') + user.LastName());
    // Passes whether the user is employee id 1, the id EmployeeScreen titles as administrator.
    Q_EMIT LoggedIn(user.Id() == 1);
}

void LoginScreen::ChooseForLogout(int row) {
    // Negative rows and rows without an employee id are ignored, so the logout controls appear
    // only for a real login.
    if (row < 0 || context_.Logins().EmployeeIdAt(row) == NO_ID) {
        return;
    }
    logoutRow_ = row;
    edLogoutPassword->clear();
    LabelLogOut->show();
    edLogoutPassword->show();
    btnLogout->show();
    edLogoutPassword->setFocus();
}

void LoginScreen::Logout() {
    EmployeeLoginList& logins = context_.Logins();
    const int id = logins.EmployeeIdAt(logoutRow_);
    const QString typed = edLogoutPassword->text();
    // The typed password is cleared before checking, so it never stays in the edit after a try.
    edLogoutPassword->clear();
    if (id == NO_ID || !EmployeeStore(context_.Database()).VerifyEmployeePassword(id, typed)) {
        host_.ShowErrorBox(QStringLiteral("Pogresan password"));
        return;
    }
    // The activity line is sent before RemoveLogin, while logoutRow_ still points at this user's
    // row.
    context_.Activity().SendActivityLine(context_.ActivityText(4) + logins.UserNameAt(logoutRow_));
    const LoginListOutcome removed = logins.RemoveLogin(logoutRow_);
    if (!removed.error.isEmpty()) {
        Prompts::Get().Info(removed.error);
    }
    logoutRow_ = -1;
    HideLogout();
    host_.ShowTitle(QString());
    edLoginUserName->setFocus();
    // The second argument reads row 0 after the removal, so it is true when nobody remains logged
    // in.
    Q_EMIT LoggedOut(id == 1, logins.EmployeeIdAt(0) == NO_ID);
}

void LoginScreen::ShowLogo() {
    panelLoginLogo->setVisible(true);
}

void LoginScreen::SetHint(const QString& text) {
    Ll3->setText(text);
}

void LoginScreen::FocusUserName() {
    edLoginUserName->setFocus();
}

// Hides the logout controls without clearing the logout password; HideLogout also clears it.
void LoginScreen::ShowForLogin() {
    LabelLogOut->hide();
    edLogoutPassword->hide();
    btnLogout->hide();
    edLoginUserName->setFocus();
}

void LoginScreen::ClearLogin() {
    edLoginUserName->clear();
    edLoginPassword->clear();
}

void LoginScreen::Relayout() {
    // Positions the fixed 620×400 panel from Half of the screen's width and height less Half of
    // the panel's.
    panelLogin1->move(Half(width()) - Half(panelLogin1->width()),
                      Half(height()) - Half(panelLogin1->height()));
}

}  // namespace corvena
