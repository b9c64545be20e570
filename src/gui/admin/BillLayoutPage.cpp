/*
 * Edits the bill layout the station keeps in context_.BillLayout(). The header, body and footer
 * memos and the item-name width are copied into that working copy on each edit, and a sample bill
 * is rebuilt from it in the read-only preview. Placeholders are inserted through two context
 * menus: one for the body, and one shared by header and footer. loading_ silences the change
 * handlers while code fills the widgets, and modified_ records unsaved memo edits. Leaving, called
 * on hide or when focus leaves the page, asks whether to save those edits or reload the stored
 * layout.
 */
#include "gui/admin/BillLayoutPage.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>

#include "core/bills/BillTemplateStore.h"
#include "core/bills/BillTextBuilder.h"
#include "core/common/Clock.h"
#include "core/common/UserError.h"
#include "core/station/StationContext.h"
#include "gui/language/TFlabel.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/Prompts.h"

namespace corvena {

namespace {

// Language line whose text becomes the tooltip of each memo.
constexpr int kMemoHintLine = 198;
const QString kStampFormat = QStringLiteral("MM/dd/yyyy, hh:mm");

// Fixed-pitch font for the memos and the preview, so that character columns line up.
QFont FixedFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

}  // namespace

BillLayoutPage::BillLayoutPage(StationContext& context, QWidget* parent)
    : QFrame(parent), context_(context) {
    setObjectName(QStringLiteral("panelAdministrationBill"));
    resize(720, 420);
    memoHeader = Memo(QStringLiteral("memoHeader"), kMemoHintLine);
    memoBody = Memo(QStringLiteral("memoBody"), kMemoHintLine);
    memoFooter = Memo(QStringLiteral("memoFooter"), kMemoHintLine);
    memoBillLook = new QPlainTextEdit(this);
    memoBillLook->setObjectName(QStringLiteral("memoBillLook"));
    memoBillLook->setReadOnly(true);
    memoBillLook->setFont(FixedFont());
    memoBillLook->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Values below 1 are accepted here and later corrected by BuildPreview. The starting 15 is
    // overwritten by the working copy at the end of the constructor.
    edBillStavkaDuzina = new QSpinBox(this);
    edBillStavkaDuzina->setObjectName(QStringLiteral("edBillStavkaDuzina"));
    edBillStavkaDuzina->setRange(-99999, 99999);  // the width has no bounds of its own
    edBillStavkaDuzina->setValue(15);
    labelZadnaIzmenaRacuna = new QLabel(this);
    labelZadnaIzmenaRacuna->setObjectName(QStringLiteral("labelZadnaIzmenaRacuna"));
    btnKreiranjeRacuna = new QPushButton(QStringLiteral("Snimi"), this);
    btnKreiranjeRacuna->setObjectName(QStringLiteral("btnKreiranjeRacuna"));

    // The left column holds the three labelled memos (rows 0-5), the width row (6) and the
    // last-save row (7). The preview sits in column 1 under its label and spans rows 1 to 7.
    auto* grid = new QGridLayout(this);
    grid->addWidget(new TFlabel(QStringLiteral("Flabel38"), 28, QStringLiteral("Header"), this), 0,
                    0);
    grid->addWidget(memoHeader, 1, 0);
    grid->addWidget(new TFlabel(QStringLiteral("Flabel39"), 29, QStringLiteral("Body"), this), 2,
                    0);
    grid->addWidget(memoBody, 3, 0);
    grid->addWidget(new TFlabel(QStringLiteral("Flabel40"), 30, QStringLiteral("Footer"), this), 4,
                    0);
    grid->addWidget(memoFooter, 5, 0);
    auto* width = new QHBoxLayout();
    width->addWidget(
        new TFlabel(QStringLiteral("Flabel43"), 33, QStringLiteral("Duzina naziva stavke"), this));
    width->addWidget(edBillStavkaDuzina);
    width->addWidget(
        new TFlabel(QStringLiteral("Flabel54"), 199, QStringLiteral("karaktera"), this));
    width->addStretch();
    grid->addLayout(width, 6, 0);
    auto* saved = new QHBoxLayout();
    saved->addWidget(
        new TFlabel(QStringLiteral("Flabel41"), 31, QStringLiteral("Zadnja izmena :"), this));
    saved->addWidget(labelZadnaIzmenaRacuna, 1);
    saved->addWidget(btnKreiranjeRacuna);
    grid->addLayout(saved, 7, 0);
    grid->addWidget(
        new TFlabel(QStringLiteral("Flabel42"), 32, QStringLiteral("Izgled racuna"), this), 0, 1);
    grid->addWidget(memoBillLook, 1, 1, 7, 1);

    // Tax entries only when the station prints taxes; the price entry then follows the
    // amount directly.
    const bool vat = context_.Settings().vatPlaceholders == QLatin1String("1");
    // Each pair is a language line for the menu text and the placeholder that the action inserts.
    QList<QPair<int, QString>> body = {{40, QStringLiteral("@NAME@")},
                                       {41, QStringLiteral("@COUNT@")},
                                       {42, QStringLiteral("@AMOUNT@")}};
    if (vat) {
        body.append({276, QStringLiteral("@PDV_TAX@")});
    }
    body.append({278, QStringLiteral("@SINGLE PRICE@")});
    QList<QPair<int, QString>> whole = {
        {34, QStringLiteral("@DATE@")},     {35, QStringLiteral("@TIME@")},
        {36, QStringLiteral("@EMPLOYEE@")}, {37, QStringLiteral("@BILL_ID@")},
        {38, QStringLiteral("@TABLE@")},    {39, QStringLiteral("@SUM@")}};
    if (vat) {
        whole.append({277, QStringLiteral("@PDV_TAX_SUM@")});
    }
    popupBody = PlaceholderMenu(QStringLiteral("popupBody"), body, true);
    popupHeaderFooter = PlaceholderMenu(QStringLiteral("popupHeaderFooter"), whole, false);
    // All three memos share one handler. The body memo gets popupBody; header and footer get
    // popupHeaderFooter, and menuTarget_ plus the focus let that shared menu's actions tell which
    // of the two opened it.
    for (QPlainTextEdit* memo : {memoHeader, memoBody, memoFooter}) {
        memo->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(memo, &QWidget::customContextMenuRequested, this,
                ErrorGuard::Slot([this, memo](const QPoint& at) {
                    QMenu* menu = memo == memoBody ? popupBody : popupHeaderFooter;
                    menuTarget_ = memo;
                    memo->setFocus(Qt::PopupFocusReason);
                    menu->exec(memo->mapToGlobal(at));
                }));
        // textChanged also fires for setPlainText and for placeholder inserts; MemoChanged ignores
        // it while loading_ is set.
        connect(memo, &QPlainTextEdit::textChanged, this,
                ErrorGuard::Slot(this, &BillLayoutPage::MemoChanged));
    }
    // A width edit updates the working copy and the preview but leaves modified_ as it is, so on
    // its own it does not lead to the leave question.
    connect(edBillStavkaDuzina, &QSpinBox::valueChanged, this, ErrorGuard::Slot([this](int) {
                if (!loading_) {
                    CopyToWorkingLayout();
                    BuildPreview();
                }
            }));
    connect(btnKreiranjeRacuna, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &BillLayoutPage::SaveTemplate));
    // A focus move into another window, such as a dialog, does not call Leaving.
    connect(qApp, &QApplication::focusChanged, this,
            ErrorGuard::Slot([this](QWidget* old, QWidget* now) {
                // Focus moving from the editor to another control of the main window.
                if (old != nullptr && now != nullptr && isAncestorOf(old) && !isAncestorOf(now) &&
                    now->window() == window()) {
                    Leaving();
                }
            }));

    // The working copy the station started with.
    loading_ = true;
    // Filled under loading_, so filling the memos and the width neither marks the page modified
    // nor writes back into the working copy being read.
    const BillTemplate& working = context_.BillLayout();
    memoHeader->setPlainText(working.header);
    memoBody->setPlainText(working.body);
    memoFooter->setPlainText(working.footer);
    edBillStavkaDuzina->setValue(working.itemWidth);
    loading_ = false;
}

// Builds a memo with the fixed font and no wrapping. Its tooltip is the text of language line
// hintLine, or a built-in hint when that line is empty.
QPlainTextEdit* BillLayoutPage::Memo(const QString& name, int hintLine) {
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(name);
    memo->setFont(FixedFont());
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setToolTip(context_.Line(hintLine).isEmpty()
                         ? QStringLiteral("Desni klik misa za vise opcija")
                         : context_.Line(hintLine));
    return memo;
}

// Builds one action per entry, with its text taken from the entry's language line. The object name
// is the menu name, an underscore, and the placeholder without '@' and with spaces turned into
// underscores: "@SINGLE PRICE@" in popupBody gives "popupBody_SINGLE_PRICE". The placeholder is
// also kept as the action's data.
QMenu* BillLayoutPage::PlaceholderMenu(const QString& name,
                                       const QList<QPair<int, QString>>& entries, bool body) {
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    for (const auto& [line, placeholder] : entries) {
        QAction* action = menu->addAction(context_.Line(line));
        action->setObjectName(name + QLatin1Char('_') +
                              QString(placeholder)
                                  .remove(QLatin1Char('@'))
                                  .replace(QLatin1Char(' '), QLatin1Char('_')));
        action->setData(placeholder);
        connect(action, &QAction::triggered, this,
                ErrorGuard::Slot([this, placeholder, body](bool) {
                    QPlainTextEdit* target = memoBody;
                    if (!body) {
                        target = memoHeader->hasFocus() || menuTarget_ == memoHeader ? memoHeader
                                                                                     : memoFooter;
                    }
                    InsertPlaceholder(target, placeholder);
                    menuTarget_ = nullptr;
                }));
    }
    return menu;
}

// The text lands at the caret and replaces any selection. The edit also fires textChanged, whose
// MemoChanged marks the page modified and updates the working copy.
void BillLayoutPage::InsertPlaceholder(QPlainTextEdit* memo, const QString& placeholder) {
    memo->textCursor().insertText(placeholder);
    BuildPreview();
}

void BillLayoutPage::MemoChanged() {
    if (loading_) {
        return;
    }
    modified_ = true;
    CopyToWorkingLayout();
    BuildPreview();
}

// savedAt comes from the working copy, so collecting the widgets never changes the recorded save
// time.
BillTemplate BillLayoutPage::Layout() const {
    BillTemplate layout;
    layout.header = memoHeader->toPlainText();
    layout.body = memoBody->toPlainText();
    layout.footer = memoFooter->toPlainText();
    layout.itemWidth = edBillStavkaDuzina->value();
    layout.savedAt = context_.BillLayout().savedAt;
    return layout;
}

void BillLayoutPage::CopyToWorkingLayout() {
    context_.BillLayout() = Layout();
}

// A width below 1, e.g. 0 or -5, is reset to kDefaultPreviewWidth (10) before building. loading_
// keeps that setValue from re-entering the width handler, so the corrected value is copied to the
// working copy here instead.
void BillLayoutPage::BuildPreview() {
    if (edBillStavkaDuzina->value() < 1) {
        loading_ = true;
        edBillStavkaDuzina->setValue(kDefaultPreviewWidth);
        loading_ = false;
        CopyToWorkingLayout();
    }
    const BillTextBuilder builder(Layout(), context_.Settings().numberFormat,
                                  context_.Settings().vatPercent);
    // Built with the global random generator and the current time, so two previews of the same
    // layout can differ.
    memoBillLook->setPlainText(builder.BuildPreview(*QRandomGenerator::global(), Clock::Now()));
}

// The preview is rebuilt even when LoadTemplate returns early on an error, then from the working
// copy as it was.
void BillLayoutPage::Opened() {
    memoBillLook->clear();
    LoadTemplate();
    BuildPreview();
}

void BillLayoutPage::LoadTemplate() {
    std::optional<BillTemplate> stored;
    try {
        // On a database error the message is shown and the method returns at once: memos, label,
        // working copy and modified_ stay as they were. When nothing is stored, the memos keep
        // their current text.
        stored = BillTemplateStore(context_.Database()).LoadTemplate();
    } catch (const UserError& error) {
        Prompts::Get().Error(error.Text());
        return;
    }
    loading_ = true;
    if (stored) {
        memoHeader->setPlainText(stored->header);
        memoBody->setPlainText(stored->body);
        memoFooter->setPlainText(stored->footer);
        edBillStavkaDuzina->setValue(stored->itemWidth);
    }
    // The delivered row has never been saved: it shows now, as no row does.
    labelZadnaIzmenaRacuna->setText(
        (stored && stored->savedAt.isValid() ? stored->savedAt : Clock::Now())
            .toString(kStampFormat));
    loading_ = false;
    // Copied after loading_ is cleared. This also overwrites savedAt with the working copy's old
    // value, which is why the stored time is assigned after it.
    CopyToWorkingLayout();
    if (stored) {
        context_.BillLayout().savedAt = stored->savedAt;
    }
    modified_ = false;
}

void BillLayoutPage::SaveTemplate() {
    try {
        BillTemplateStore(context_.Database()).SaveTemplate(Layout(), Clock::Now());
    } catch (const UserError& error) {
        Prompts::Get().Error(error.Text());
        return;
    }
    // Reached only when the store accepted the layout. On an error modified_ stays set, so leaving
    // asks again.
    modified_ = false;
}

void BillLayoutPage::Leaving() {
    // Nothing is asked without memo edits. asking_ keeps a second call that arrives while the
    // question is open from asking again. Yes keeps the edits by saving them; No discards them by
    // reloading the stored layout.
    if (!modified_ || asking_) {
        return;
    }
    asking_ = true;
    const bool save = Prompts::Get().Confirm(context_.Line(kLeaveQuestionLine) + QLatin1Char('?'));
    asking_ = false;
    if (save) {
        SaveTemplate();
    } else {
        LoadTemplate();
    }
}

void BillLayoutPage::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // Leaving runs under ErrorGuard::Run, as the connected handlers run under ErrorGuard::Slot.
    ErrorGuard::Run([this] { Leaving(); });
}

}  // namespace corvena
