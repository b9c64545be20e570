/*
 * Builds the handheld window's widget tree: a raised top bar holding the switch button, then a
 * scrolling body that stacks the login, order and table panels in that order. Free helper
 * functions give every control the same finger-sized minimum (HandheldPanels::kTarget) so that
 * rows line up. Each Build method stores its widgets in the public members and keeps the middle
 * box layout of its panel, which ApplyOrientation later turns. The constructor leaves all three
 * panels visible and sets no handlers; the owning window decides which panel shows and connects
 * the signals.
 */
#include "gui/handheld/HandheldPanels.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>

#include "core/bar/TSpisakTuraZaStoModel.h"
#include "core/bar/TStringGridTuraModel.h"
#include "gui/bar/BarWidgets.h"
#include "gui/bar/TLCDLabel.h"
#include "gui/shell/ReadOnlyGrid.h"

namespace corvena {

namespace {

// Passed to TLCDLabel's constructor for the unpaid-total display.
constexpr int kLcdCells = 14;
constexpr int kGap = 6;
constexpr int kTarget = HandheldPanels::kTarget;

// Wraps BarWidgets::ActionButton. The minimum is a 48 by 48 square with a 32-pixel icon, which
// leaves a margin inside the target. The button widens with its row but keeps its height. Callers
// may replace the size policy afterwards, as the OK and NO buttons do.
QToolButton* TouchButton(QWidget* parent, const QString& name, const QString& icon,
                         const QString& caption = {}) {
    QToolButton* button = BarWidgets::ActionButton(parent, name, icon, caption);
    button->setMinimumSize(kTarget, kTarget);
    button->setIconSize(QSize(32, 32));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// A combo box at least one target tall that stretches across its row.
QComboBox* TouchCombo(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumHeight(kTarget);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}

// Every row is one target tall, so each line of a grid can be tapped. The minimum height of 3 * 48
// = 144 px holds the header and about two rows. All columns stretch by default, and callers narrow
// single columns after setting the model.
QTableView* TouchGrid(QWidget* parent, const QString& name) {
    QTableView* grid = ReadOnlyGrid(parent, name);
    grid->verticalHeader()->setMinimumSectionSize(kTarget);
    grid->verticalHeader()->setDefaultSectionSize(kTarget);
    grid->horizontalHeader()->setMinimumHeight(kTarget);
    grid->setShowGrid(false);
    grid->setMinimumHeight(3 * kTarget);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return grid;
}

// The minimum height matches the controls it labels, so text and control share one baseline height
// in a row.
QLabel* Caption(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setMinimumHeight(kTarget);
    return label;
}

}  // namespace

// The models are only attached to the grids here, so the caller keeps them alive as long as the
// window. The top bar is 48 + 2 * 6 = 60 px tall. Its 6 px margins leave exactly one target for
// the switch button.
HandheldPanels::HandheldPanels(QWidget* window, TStringGridTuraModel* order,
                               TSpisakTuraZaStoModel* orders) {
    auto* root = new QVBoxLayout(window);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // panelTop is a QLabel, so the window can write the panel caption or a sum into it with
    // setText. The indent keeps that text off the frame, and the stretch in topRow pushes the
    // button to the right edge.
    panelTop = new QLabel(window);
    panelTop->setObjectName(QStringLiteral("panelTop"));
    panelTop->setFixedHeight(kTarget + 2 * kGap);
    panelTop->setIndent(kGap);
    panelTop->setAutoFillBackground(true);
    panelTop->setFrameShape(QFrame::Panel);
    panelTop->setFrameShadow(QFrame::Raised);
    auto* topRow = new QHBoxLayout(panelTop);
    topRow->setContentsMargins(kGap, kGap, kGap, kGap);
    topRow->addStretch(1);
    panelTopRight = new QWidget(panelTop);
    panelTopRight->setObjectName(QStringLiteral("panelTopRight"));
    auto* rightRow = new QHBoxLayout(panelTopRight);
    rightRow->setContentsMargins(0, 0, 0, 0);
    btnSwitch = new QPushButton(QStringLiteral("--->"), panelTopRight);
    btnSwitch->setObjectName(QStringLiteral("btnSwitch"));
    btnSwitch->setMinimumSize(2 * kTarget, kTarget);
    // Without focus, tapping the switch leaves the keyboard focus in the edit or list that had it.
    btnSwitch->setFocusPolicy(Qt::NoFocus);
    rightRow->addWidget(btnSwitch);
    topRow->addWidget(panelTopRight);
    root->addWidget(panelTop);

    // A size smaller than the controls need scrolls; the targets keep their size.
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("scrollPocket"));
    // Resizable: a window taller than the body stretches the body to fill it instead of leaving
    // empty space below.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("panelPocketBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    // The Build calls must come before the loop, because they are what set panelLogin, panelSank
    // and panelTables; otherwise the loop would add null pointers.
    BuildLogin(body);
    BuildOrderPanel(body, order);
    BuildTablePanel(body, orders);
    for (QWidget* panel : {panelLogin, panelSank, panelTables}) {
        bodyLayout->addWidget(panel);
    }
    scroll->setWidget(body);
    // A stretch of 1 gives the scroll area all the height below the fixed top bar.
    root->addWidget(scroll, 1);
}

// Needs the constructor to have run, since it sets sankMiddle_ and tablesMiddle_. The stretch
// factors given when the parts were added (3:2 on the order panel, 3:0 on the table panel) now
// divide width instead of height.
void HandheldPanels::ApplyOrientation(bool landscape) {
    const auto direction = landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    sankMiddle_->setDirection(direction);
    tablesMiddle_->setDirection(direction);
}

void HandheldPanels::BuildLogin(QWidget* body) {
    panelLogin = new QWidget(body);
    panelLogin->setObjectName(QStringLiteral("panelLogin"));
    auto* layout = new QVBoxLayout(panelLogin);
    // Twice the usual margin keeps the fields away from the screen edge on a small display.
    layout->setContentsMargins(2 * kGap, 2 * kGap, 2 * kGap, 2 * kGap);
    layout->setSpacing(kGap);
    LabelLoginUserName =
        Caption(panelLogin, QStringLiteral("LabelLoginUserName"), QStringLiteral("Korisnicko ime"));
    edLoginUserName = new QLineEdit(panelLogin);
    edLoginUserName->setObjectName(QStringLiteral("edLoginUserName"));
    labelLoginPassword =
        Caption(panelLogin, QStringLiteral("labelLoginPassword"), QStringLiteral("Lozinka"));
    edLoginPassword = new QLineEdit(panelLogin);
    edLoginPassword->setObjectName(QStringLiteral("edLoginPassword"));
    edLoginPassword->setEchoMode(QLineEdit::Password);
    btnLogin = new QPushButton(QStringLiteral("Login"), panelLogin);
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    // The casts give the initializer list one element type; the three pointers have different
    // static types.
    for (QWidget* w : {static_cast<QWidget*>(edLoginUserName),
                       static_cast<QWidget*>(edLoginPassword), static_cast<QWidget*>(btnLogin)}) {
        w->setMinimumHeight(kTarget);
    }
    // 3 * 48 = 144 px wide. Right alignment keeps it at that size instead of spanning the panel.
    btnLogin->setMinimumWidth(3 * kTarget);
    layout->addWidget(LabelLoginUserName);
    layout->addWidget(edLoginUserName);
    layout->addWidget(labelLoginPassword);
    layout->addWidget(edLoginPassword);
    layout->addSpacing(kGap);
    layout->addWidget(btnLogin, 0, Qt::AlignRight);
    // The stretch keeps the fields packed at the top when the panel is taller than they need.
    layout->addStretch(1);
}

void HandheldPanels::BuildOrderPanel(QWidget* body, TStringGridTuraModel* order) {
    panelSank = new QWidget(body);
    panelSank->setObjectName(QStringLiteral("panelSank"));
    auto* layout = new QVBoxLayout(panelSank);
    layout->setContentsMargins(kGap, kGap, kGap, kGap);
    layout->setSpacing(kGap);
    auto* top = new QWidget(panelSank);
    top->setObjectName(QStringLiteral("panelSankTop"));
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(kGap);
    Flabel26 = Caption(top, QStringLiteral("Flabel26"), QStringLiteral("Sto"));
    cbTables = TouchCombo(top, QStringLiteral("cbTables"));
    btnSankSnimi = TouchButton(top, QStringLiteral("btnSankSnimi"), {}, QStringLiteral("OK"));
    btnSankOtkazi = TouchButton(top, QStringLiteral("btnSankOtkazi"), {}, QStringLiteral("NO"));
    // These two overrides come after TouchButton: a fixed policy with a width of 48 + 16 = 64 px
    // stops them from sharing the row's width, so the table combo (stretch 1) gets whatever is
    // left.
    for (QToolButton* b : {btnSankSnimi, btnSankOtkazi}) {
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        b->setMinimumWidth(kTarget + 16);
    }
    topRow->addWidget(Flabel26);
    topRow->addWidget(cbTables, 1);
    topRow->addWidget(btnSankSnimi);
    topRow->addWidget(btnSankOtkazi);
    layout->addWidget(top);

    // Created without a parent and adopted by panelSank's layout through the addLayout call at the
    // end. The pointer is kept so ApplyOrientation can change its direction.
    sankMiddle_ = new QBoxLayout(QBoxLayout::TopToBottom);
    sankMiddle_->setSpacing(kGap);
    gridTura = TouchGrid(panelSank, QStringLiteral("gridTura"));
    gridTura->setModel(order);
    // The menu id column stays in the model for saving but is not shown to the waiter.
    gridTura->setColumnHidden(TStringGridTuraModel::ColMenuId, true);
    // Only the name absorbs spare width. Quantity, price and amount shrink to their contents, so
    // the numbers stay readable on a narrow screen.
    gridTura->horizontalHeader()->setSectionResizeMode(TStringGridTuraModel::ColName,
                                                       QHeaderView::Stretch);
    for (int c : {TStringGridTuraModel::ColQuantity, TStringGridTuraModel::ColPrice,
                  TStringGridTuraModel::ColAmount}) {
        gridTura->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    // The grid gets 3 parts of the middle area and the group/menu column 2, along whichever
    // direction is current.
    sankMiddle_->addWidget(gridTura, 3);
    auto* bottom = new QWidget(panelSank);
    bottom->setObjectName(QStringLiteral("panelSankBottom"));
    auto* bottomColumn = new QVBoxLayout(bottom);
    bottomColumn->setContentsMargins(0, 0, 0, 0);
    bottomColumn->setSpacing(kGap);
    cbGroup = TouchCombo(bottom, QStringLiteral("cbGroup"));
    lbMenuItems = new QListWidget(bottom);
    lbMenuItems->setObjectName(QStringLiteral("lbMenuItems"));
    lbMenuItems->setMinimumHeight(3 * kTarget);
    // Uniform sizes let the list skip measuring each entry; TfPocketPc gives every entry the same
    // one-target height.
    lbMenuItems->setUniformItemSizes(true);
    bottomColumn->addWidget(cbGroup);
    bottomColumn->addWidget(lbMenuItems, 1);
    sankMiddle_->addWidget(bottom, 2);
    layout->addLayout(sankMiddle_, 1);
}

void HandheldPanels::BuildTablePanel(QWidget* body, TSpisakTuraZaStoModel* orders) {
    panelTables = new QWidget(body);
    panelTables->setObjectName(QStringLiteral("panelTables"));
    auto* layout = new QVBoxLayout(panelTables);
    layout->setContentsMargins(kGap, kGap, kGap, kGap);
    layout->setSpacing(kGap);
    auto* top = new QWidget(panelTables);
    top->setObjectName(QStringLiteral("panelTablesTop"));
    // A grid: the table label and combo share row 0, and the checkbox spans both columns of row 1.
    // Column 1 stretching lets the combo take the spare width.
    auto* topGrid = new QGridLayout(top);
    topGrid->setContentsMargins(0, 0, 0, 0);
    topGrid->setSpacing(kGap);
    Flabel1 = Caption(top, QStringLiteral("Flabel1"), QStringLiteral("Sto"));
    cbTables1 = TouchCombo(top, QStringLiteral("cbTables1"));
    checkSankSamoNeplaceni =
        new QCheckBox(QStringLiteral("Prikazi samo nenaplacene narudzbine"), top);
    checkSankSamoNeplaceni->setObjectName(QStringLiteral("checkSankSamoNeplaceni"));
    checkSankSamoNeplaceni->setMinimumHeight(kTarget);
    // Checked by default. TfPocketPc passes the negated state to LoadOrders as its second
    // argument, so the first load after choosing a table uses false.
    checkSankSamoNeplaceni->setChecked(true);
    // The default indicator is far smaller than a finger. The style sheet enlarges only the box,
    // while the whole row stays one target tall.
    checkSankSamoNeplaceni->setStyleSheet(
        QStringLiteral("QCheckBox::indicator { width: 28px; height: 28px; }"));
    topGrid->addWidget(Flabel1, 0, 0);
    topGrid->addWidget(cbTables1, 0, 1);
    topGrid->addWidget(checkSankSamoNeplaceni, 1, 0, 1, 2);
    topGrid->setColumnStretch(1, 1);
    layout->addWidget(top);

    tablesMiddle_ = new QBoxLayout(QBoxLayout::TopToBottom);
    tablesMiddle_->setSpacing(kGap);
    gridSpisakTuraZaSto = TouchGrid(panelTables, QStringLiteral("gridSpisakTuraZaSto"));
    gridSpisakTuraZaSto->setModel(orders);
    // The bill id, paid flag and spare columns stay hidden. TfPocketPc gets the bill id through
    // RowBillId on the model, not from the view.
    for (int c : {TSpisakTuraZaStoModel::ColBillId, TSpisakTuraZaStoModel::ColPaidFlag,
                  TSpisakTuraZaStoModel::ColSpare}) {
        gridSpisakTuraZaSto->setColumnHidden(c, true);
    }
    tablesMiddle_->addWidget(gridSpisakTuraZaSto, 3);
    auto* bottom = new QWidget(panelTables);
    bottom->setObjectName(QStringLiteral("panelTablesBottom"));
    auto* bottomColumn = new QVBoxLayout(bottom);
    bottomColumn->setContentsMargins(0, 0, 0, 0);
    bottomColumn->setSpacing(kGap);
    lcdNenaplaceno = new TLCDLabel(kLcdCells, bottom);
    lcdNenaplaceno->setObjectName(QStringLiteral("lcdNenaplaceno"));
    lcdNenaplaceno->SetLitColour(QColor(0xFF, 0x80, 0x30));
    // At least one target tall, but never shorter than the display asks for.
    lcdNenaplaceno->setFixedHeight(qMax(lcdNenaplaceno->sizeHint().height(), kTarget));
    lcdNenaplaceno->setToolTip(QStringLiteral("Ukupan iznos nenaplacenih narudzbina"));
    // Beside the list (landscape) the display and the buttons sit at the bottom.
    bottomColumn->addStretch(1);
    bottomColumn->addWidget(lcdNenaplaceno, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(kGap);
    // The bar screen's pictures, so a waiter knows them from the counter.
    btnSankNaplatiTuru =
        TouchButton(bottom, QStringLiteral("btnSankNaplatiTuru"), QStringLiteral("pay_one"));
    btnPrintCurrentBill =
        TouchButton(bottom, QStringLiteral("btnPrintCurrentBill"), QStringLiteral("print"));
    btnSankNaplatiSve =
        TouchButton(bottom, QStringLiteral("btnSankNaplatiSve"), QStringLiteral("pay_all"));
    btnSankClear =
        TouchButton(bottom, QStringLiteral("btnSankClear"), QStringLiteral("clear_table"));
    // The four buttons share one row; each expands horizontally from TouchButton, so they split
    // its width.
    for (QToolButton* b :
         {btnSankNaplatiTuru, btnPrintCurrentBill, btnSankNaplatiSve, btnSankClear}) {
        buttons->addWidget(b);
    }
    bottomColumn->addLayout(buttons);
    // Stretch 0, against 3 for the grid: in portrait this part keeps only the height it needs, and
    // the list takes the rest.
    tablesMiddle_->addWidget(bottom, 0);
    layout->addLayout(tablesMiddle_, 1);
    // Hidden until TfPocketPc loads a bill from the list; it is hidden again after a payment or
    // another click.
    btnPrintCurrentBill->hide();
}

}  // namespace corvena
