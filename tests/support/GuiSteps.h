#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/staff/LoggedInUsers.h"
#include "gui/main/TfMainMenu.h"
#include "gui/staff/LoginScreen.h"
#include "support/Named.h"
#include "support/StationFixture.h"

// What a user does at the station, as GUI tests repeat it.
namespace corvena::test {

// Replaces the edit's text key by key, as typed.
inline void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
}

inline void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Logs in as the delivered administrator on the login screen.
inline void LogInAdmin(StationFixture& station) {
    LoginScreen* login = station.Window().Screens().Login();
    Type(Named<QLineEdit>(login, QStringLiteral("edLoginUserName")), QStringLiteral("admin"));
    Type(Named<QLineEdit>(login, QStringLiteral("edLoginPassword")), QStringLiteral("admin"));
    Click(Named<QPushButton>(login, QStringLiteral("btnLogin")));
    QVERIFY(station.context->Users().AdminMode());
}

}  // namespace corvena::test
