#include "gui/catalogue/TfPopUp.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "gui/language/TFlabel.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/staff/PasswordEdit.h"

namespace corvena {

namespace {
TfPopUp* instance = nullptr;
}

TfPopUp::TfPopUp(StationContext& context, QWidget* parent)
    : TfPopUpDefault(parent), context_(context) {
    setObjectName(QStringLiteral("fPopUp"));
    panelLozinka = new QFrame(this);
    panelLozinka->setObjectName(QStringLiteral("panelLozinka"));
    panelLozinka->setGeometry(10, 40, 630, 60);
    auto* row = new QHBoxLayout(panelLozinka);
    row->addWidget(
        new TFlabel(QStringLiteral("Label4"), 90, QStringLiteral("Lozinka"), panelLozinka));
    edLozinka = new PasswordEdit(QLatin1Char('*'), panelLozinka);
    edLozinka->setObjectName(QStringLiteral("edLozinka"));
    edLozinka->setMaxLength(20);
    row->addWidget(edLozinka, 1);
    btnLozinkaOk = new QPushButton(QStringLiteral("OK"), panelLozinka);
    btnLozinkaOk->setObjectName(QStringLiteral("btnLozinkaOk"));
    btnLozinkaOk->setDefault(true);
    row->addWidget(btnLozinkaOk);
    panelLozinka->hide();
    connect(btnLozinkaOk, &QPushButton::clicked, this, ErrorGuard::Slot(this, &QDialog::accept));
    connect(edLozinka, &QLineEdit::returnPressed, this, ErrorGuard::Slot(this, &QDialog::accept));
    instance = this;
}

TfPopUp::~TfPopUp() {
    if (instance == this) {
        instance = nullptr;
    }
}

TfPopUp* TfPopUp::Instance() {
    return instance;
}

QString TfPopUp::AskWaiterPassword(const QString& title) {
    kind_ = kPassword;
    ShowTitle(title);
    edLozinka->clear();
    panelLozinka->show();
    resize(650, 120);
    edLozinka->setFocus();
    // Enter, Esc and the close button all end the prompt; the caller checks what was
    // typed either way, and an empty text is refused like any wrong password.
    exec();
    const QString typed = edLozinka->text();
    edLozinka->clear();  // the typed password stays no longer than needed
    panelLozinka->hide();
    kind_ = kNone;
    return typed;
}

}  // namespace corvena
