#include "LoginScreen.h"

#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <cmath>

#include "app/StationContext.h"

namespace corvena {

namespace {
int Half(int value) {
    return static_cast<int>(std::lround(value / 2.0));
}
}  // namespace

LoginScreen::LoginScreen(StationContext& context, QWidget* parent)
    : StationScreen(1, QStringLiteral("PanelLogin"), 200, QStringLiteral("Login"), parent),
      context_(context) {
    panelLogin1 = new QFrame(this);
    panelLogin1->setObjectName(QStringLiteral("panelLogin1"));
    panelLogin1->setFixedSize(620, 400);
    auto* grid = new QGridLayout(panelLogin1);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(10);

    panelLoginLogo = new QLabel(panelLogin1);
    panelLoginLogo->setObjectName(QStringLiteral("panelLoginLogo"));
    panelLoginLogo->setAlignment(Qt::AlignCenter);
    panelLoginLogo->setMinimumSize(300, 150);
    const QString logo = context_.Folders().program + QStringLiteral("logo.jpg");
    if (QFile::exists(logo)) {
        panelLoginLogo->setPixmap(
            QPixmap(logo).scaled(300, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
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
    edLoginPassword = new QLineEdit(panelLogin1);
    edLoginPassword->setObjectName(QStringLiteral("edLoginPassword"));
    edLoginPassword->setEchoMode(QLineEdit::Password);
    edLoginPassword->setMaxLength(50);
    btnLogin = new QPushButton(QStringLiteral("Login"), panelLogin1);
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    grid->addWidget(LabelLoginUserName, 2, 0);
    grid->addWidget(edLoginUserName, 2, 1);
    grid->addWidget(labelLoginPassword, 3, 0);
    grid->addWidget(edLoginPassword, 3, 1);
    grid->addWidget(btnLogin, 4, 1, Qt::AlignRight);

    EmployeeLoginGrid = new QTableView(panelLogin1);
    EmployeeLoginGrid->setObjectName(QStringLiteral("EmployeeLoginGrid"));
    EmployeeLoginGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    EmployeeLoginGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    EmployeeLoginGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    EmployeeLoginGrid->verticalHeader()->hide();
    EmployeeLoginGrid->setCursor(Qt::PointingHandCursor);
    grid->addWidget(EmployeeLoginGrid, 5, 0, 1, 2);

    LabelLogOut = new QLabel(QStringLiteral("Password"), panelLogin1);
    LabelLogOut->setObjectName(QStringLiteral("LabelLogOut"));
    edLogoutPassword = new QLineEdit(panelLogin1);
    edLogoutPassword->setObjectName(QStringLiteral("edLogoutPassword"));
    edLogoutPassword->setEchoMode(QLineEdit::Password);
    btnLogout = new QPushButton(QStringLiteral("Logout"), panelLogin1);
    btnLogout->setObjectName(QStringLiteral("btnLogout"));
    grid->addWidget(LabelLogOut, 6, 0);
    grid->addWidget(edLogoutPassword, 6, 1);
    grid->addWidget(btnLogout, 7, 1, Qt::AlignRight);
    LabelLogOut->hide();
    edLogoutPassword->hide();
    btnLogout->hide();
}

void LoginScreen::ClearLogin() {
    edLoginUserName->clear();
    edLoginPassword->clear();
}

void LoginScreen::Relayout() {
    panelLogin1->move(Half(width()) - Half(panelLogin1->width()),
                      Half(height()) - Half(panelLogin1->height()));
}

}  // namespace corvena
