/*
 * One modal form that shows one panel at a time: a password panel built in the constructor, and
 * three catalogue list panels created the first time each is asked for. AskWaiterPassword and
 * OpenList set `kind_`, show their panel through ShowPanel and run `exec()`. Afterwards they hide
 * the panel and set `kind_` back to kNone. While shown, showEvent centres the form on the primary
 * screen and uses `kind_` to focus the panel's first edit. The file-scope pointer holds the form
 * built last, for Instance. The language lines applied last are kept so that panels created later
 * get them too.
 */
#include "gui/catalogue/TfPopUp.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "core/catalogue/NamedRecordKind.h"
#include "core/db/TCache.h"
#include "core/language/LanguageIndexError.h"
#include "core/station/StationContext.h"
#include "gui/catalogue/CatalogueListPanel.h"
#include "gui/language/LanguageApplier.h"
#include "gui/language/TFlabel.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/LazySvgIconEngine.h"
#include "gui/staff/PasswordEdit.h"

namespace corvena {

namespace {
// The form constructed last; the destructor clears it only if it still points at that form.
TfPopUp* instance = nullptr;
}

TfPopUp::TfPopUp(StationContext& context, QWidget* parent)
    : TfPopUpDefault(parent), context_(context) {
    setObjectName(QStringLiteral("fPopUp"));
    btnHelp = new QToolButton(this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setIcon(LazySvgIconEngine::Icon(QStringLiteral("btn_help")));
    btnHelp->setFixedSize(20, 20);
    btnHelp->setAutoRaise(true);
    connect(btnHelp, &QToolButton::clicked, this,
            ErrorGuard::Slot([this] { Q_EMIT HelpRequested(); }));
    panelLozinka = new QFrame(this);
    panelLozinka->setObjectName(QStringLiteral("panelLozinka"));
    // Placed at the same spot as the list panels (5, 28). ShowPanel makes the form 10 wider and 33
    // taller than the panel, so 249 × 65 becomes 259 × 98.
    panelLozinka->setGeometry(5, 28, 249, 65);
    auto* row = new QHBoxLayout(panelLozinka);
    row->setContentsMargins(4, 4, 4, 4);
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
    // OK and Enter both accept; AskWaiterPassword reads the text after `exec()` whatever the
    // result.
    connect(btnLozinkaOk, &QPushButton::clicked, this, ErrorGuard::Slot(this, &QDialog::accept));
    connect(edLozinka, &QLineEdit::returnPressed, this, ErrorGuard::Slot(this, &QDialog::accept));
    // The list panels are made when first opened: the form is made at start.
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
    // Set before `exec()` so that showEvent focuses the password edit.
    kind_ = kPassword;
    ShowTitle(title);
    edLozinka->clear();
    ShowPanel(panelLozinka);
    // Enter, Esc and the close button all end the prompt; the caller checks what was
    // typed either way, and an empty text is refused like any wrong password.
    exec();
    const QString typed = edLozinka->text();
    edLozinka->clear();  // the typed password stays no longer than needed
    panelLozinka->hide();
    // Reset so that a later show of the form focuses no stale panel.
    kind_ = kNone;
    return typed;
}

CatalogueListPanel* TfPopUp::ListPanel(int kind) {
    // Creates the panel only when the referenced member is still null, then returns it each time
    // after. The panel sends its title text to ShowTitle and closes the form by calling accept.
    const auto made = [this](CatalogueListPanel*& panel, const NamedRecordKind& records,
                             const QString& prefix) {
        if (panel == nullptr) {
            panel = new CatalogueListPanel(
                context_, records, prefix, [this](const QString& text) { ShowTitle(text); },
                [this] { accept(); }, this);
            panel->move(5, 28);
            panel->hide();
            // A panel made after ApplyDialogLanguage gets the remembered lines. A
            // LanguageIndexError is shown on the message line instead of stopping the panel from
            // being made.
            if (language_ != nullptr) {
                try {
                    LanguageApplier::ApplyLabels(panel, *language_);
                } catch (const LanguageIndexError& error) {
                    ShowMessageLine(error.Text());
                }
            }
        }
        return panel;
    };
    switch (kind) {
        case kWarehouse:
            return made(panelMagacin, NamedRecordKind::WarehouseItems(), QStringLiteral("Magacin"));
        case kGroup:
            return made(panelGroup, NamedRecordKind::Categories(), QStringLiteral("Group"));
        case kTable:
            return made(panelTable, NamedRecordKind::Tables(), QStringLiteral("Table"));
        // kNone, kPassword and kOrder have no list panel.
        default:
            return nullptr;
    }
}

void TfPopUp::ApplyDialogLanguage(const LanguageLines& lines) {
    // Only the address is kept, so the lines must stay alive for as long as panels may still be
    // created.
    language_ = &lines;
    TfPopUpDefault::ApplyDialogLanguage(lines);
}

void TfPopUp::OpenCategories() {
    OpenList(kGroup);
}

void TfPopUp::OpenWarehouseItems() {
    OpenList(kWarehouse);
}

void TfPopUp::OpenTables() {
    OpenList(kTable);
}

void TfPopUp::OpenList(int kind) {
    // The panel is used without a null check, so `kind` must be one of the three list kinds; the
    // three Open methods pass only those.
    CatalogueListPanel* panel = ListPanel(kind);
    kind_ = kind;
    panel->ApplyLanguage();
    panel->Open();
    ShowPanel(panel);
    exec();
    panel->hide();
    kind_ = kNone;
}

void TfPopUp::ShowPanel(QWidget* panel) {
    // Members still null (list panels not yet made) are skipped.
    for (QWidget* other : {static_cast<QWidget*>(panelLozinka), static_cast<QWidget*>(panelMagacin),
                           static_cast<QWidget*>(panelGroup), static_cast<QWidget*>(panelTable)}) {
        if (other != nullptr && other != panel) {
            other->hide();
        }
    }
    resize(panel->width() + 10, panel->height() + 33);
    panel->show();
}

void TfPopUp::resizeEvent(QResizeEvent* event) {
    TfPopUpDefault::resizeEvent(event);
    // Left of the close button (20 wide, 10 from the edge), 4 apart.
    const int closeLeft = width() - 20 - 10;
    // For a width of 259, `closeLeft` is 229 and the help button goes to x = 205.
    btnHelp->move(closeLeft - 20 - 4, 3);
}

void TfPopUp::showEvent(QShowEvent* event) {
    TfPopUpDefault::showEvent(event);
    // Without a primary screen the form keeps its current position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(qRound(area.width() / 2.0) - qRound(width() / 2.0),
             qRound(area.height() / 2.0) - qRound(height() / 2.0));
    }
    // The first edit of the panel shown.
    if (kind_ == kPassword) {
        edLozinka->setFocus();
    } else if (CatalogueListPanel* panel = kind_ == kNone ? nullptr : ListPanel(kind_)) {
        panel->NameEdit()->setFocus();
    }
}

}  // namespace corvena
