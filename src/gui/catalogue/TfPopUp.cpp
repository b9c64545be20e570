#include "TfPopUp.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "language/TFlabel.h"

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
    edLozinka = new QLineEdit(panelLozinka);
    edLozinka->setObjectName(QStringLiteral("edLozinka"));
    edLozinka->setEchoMode(QLineEdit::Password);
    row->addWidget(edLozinka, 1);
    btnLozinkaOk = new QPushButton(QStringLiteral("OK"), panelLozinka);
    btnLozinkaOk->setObjectName(QStringLiteral("btnLozinkaOk"));
    btnLozinkaOk->setDefault(true);
    row->addWidget(btnLozinkaOk);
    panelLozinka->hide();
    connect(btnLozinkaOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(edLozinka, &QLineEdit::returnPressed, this, &QDialog::accept);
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

std::optional<QString> TfPopUp::AskWaiterPassword(const QString& title) {
    kind_ = kPassword;
    ShowTitle(title);
    edLozinka->clear();
    panelLozinka->show();
    resize(650, 120);
    edLozinka->setFocus();
    const bool accepted = exec() == QDialog::Accepted;
    const QString typed = edLozinka->text();
    edLozinka->clear();  // the typed password stays no longer than needed
    panelLozinka->hide();
    kind_ = kNone;
    if (!accepted) {
        return std::nullopt;
    }
    return typed;
}

}  // namespace corvena
