/*
 * Builds the language editor on the given page and ties each control to its handler through
 * ErrorGuard::Slot. The lines live in context_.Texts() and JEZIK shows them row for row. Every
 * edit changes Texts first and then the matching item, so a row number in the list is a line
 * number in the table. loaded_ names the file the table came from: LoadLanguage replaces the table
 * and loaded_ together, and saving writes the table to that file. The character set chosen in
 * ComboCharSet is stored for the user and used by later reads and saves.
 */
#include "gui/admin/LanguageEditorPage.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/UserError.h"
#include "core/language/CharsetTable.h"
#include "core/language/LanguageEditing.h"
#include "core/language/LanguageFile.h"
#include "core/language/LanguageStartup.h"
#include "core/station/StationContext.h"
#include "gui/admin/LanguageEditorLines.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/ProgramFont.h"
#include "gui/shell/Prompts.h"

namespace corvena {

namespace {

// Gives a widget its object name and hands it back, so each widget is created and named in one
// statement.
template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

// Parented to page, so this object lives as long as the page; the widgets are children of page or
// of panJeziciBottom.
LanguageEditorPage::LanguageEditorPage(StationContext& context, QWidget* page)
    : QObject(page), context_(context) {
    JEZIK = Named(new QListWidget(page), "JEZIK");
    JEZIK->setFont(ProgramFont());
    JEZIK->setSelectionMode(QAbstractItemView::SingleSelection);
    panJeziciBottom = Named(new QFrame(page), "panJeziciBottom");
    panJeziciBottom->setFixedHeight(130);

    Label4 =
        Named(new QLabel(QStringLiteral("Odaberite liniju iznad, prevedite, pritisnite enter."),
                         panJeziciBottom),
              "Label4");
    EditJezik = Named(new QLineEdit(panJeziciBottom), "EditJezik");
    LabelBrojLinije = Named(new QLabel(QStringLiteral("0"), panJeziciBottom), "LabelBrojLinije");
    LabelEditJezikDodajLiniju =
        Named(new QLabel(QStringLiteral("Dodaj liniju na kraju"), panJeziciBottom),
              "LabelEditJezikDodajLiniju");
    FlatButton5 = Named(new QPushButton(QStringLiteral("+"), panJeziciBottom), "FlatButton5");
    LabelEditJezikNadjiRec =
        Named(new QLabel(QStringLiteral("Nadji"), panJeziciBottom), "LabelEditJezikNadjiRec");
    EditFindInJezik = Named(new QLineEdit(panJeziciBottom), "EditFindInJezik");
    FlatButton6 = Named(new QPushButton(QStringLiteral(">"), panJeziciBottom), "FlatButton6");
    FlatEditGoToLine = Named(new QLineEdit(panJeziciBottom), "FlatEditGoToLine");
    LabelnumberLine = Named(new QLabel(panJeziciBottom), "LabelnumberLine");
    ButtonSnimiJezikOdmah =
        Named(new QPushButton(QStringLiteral("Snimi"), panJeziciBottom), "ButtonSnimiJezikOdmah");
    Label2 = Named(new QLabel(QStringLiteral("Language"), panJeziciBottom), "Label2");
    cbLanguage = Named(new QComboBox(panJeziciBottom), "cbLanguage");
    btnNewLanguage =
        Named(new QPushButton(QStringLiteral("New"), panJeziciBottom), "btnNewLanguage");
    btnSetAsDefaultLanguage =
        Named(new QPushButton(QStringLiteral("Set as default"), panJeziciBottom),
              "btnSetAsDefaultLanguage");
    LabelCharSet = Named(new QLabel(QStringLiteral("CharSet"), panJeziciBottom), "LabelCharSet");
    ComboCharSet = Named(new QComboBox(panJeziciBottom), "ComboCharSet");
    // The combo's index order is CharsetTable's entry order; ShowCharSet and ComboCharSetChange
    // convert between index and code through the same table.
    ComboCharSet->addItems(CharsetTable::EntryNames());

    // Seven grid columns. Row 0 holds the hint across the page, row 1 the line editor and its line
    // number, row 2 add, find and go-to, and row 3 save, language list, new, default and character
    // set.
    auto* grid = new QGridLayout(panJeziciBottom);
    grid->addWidget(Label4, 0, 0, 1, 7);
    grid->addWidget(EditJezik, 1, 0, 1, 6);
    grid->addWidget(LabelBrojLinije, 1, 6);
    grid->addWidget(LabelEditJezikDodajLiniju, 2, 0);
    grid->addWidget(FlatButton5, 2, 1);
    grid->addWidget(LabelEditJezikNadjiRec, 2, 2);
    grid->addWidget(EditFindInJezik, 2, 3);
    grid->addWidget(FlatButton6, 2, 4);
    grid->addWidget(FlatEditGoToLine, 2, 5);
    grid->addWidget(LabelnumberLine, 2, 6);
    grid->addWidget(ButtonSnimiJezikOdmah, 3, 0);
    grid->addWidget(Label2, 3, 1);
    grid->addWidget(cbLanguage, 3, 2);
    grid->addWidget(btnNewLanguage, 3, 3);
    grid->addWidget(btnSetAsDefaultLanguage, 3, 4);
    grid->addWidget(LabelCharSet, 3, 5);
    grid->addWidget(ComboCharSet, 3, 6);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(JEZIK, 1);
    layout->addWidget(panJeziciBottom);

    connect(JEZIK, &QListWidget::currentRowChanged, this,
            ErrorGuard::Slot([this] { JEZIKClick(); }));
    connect(EditJezik, &QLineEdit::returnPressed, this,
            ErrorGuard::Slot([this] { EditJezikKeyPress(); }));
    connect(FlatButton5, &QPushButton::clicked, this,
            ErrorGuard::Slot([this] { FlatButton5Click(); }));
    connect(EditFindInJezik, &QLineEdit::textChanged, this,
            ErrorGuard::Slot([this](const QString& text) { EditFindInJezikChange(text); }));
    connect(FlatButton6, &QPushButton::clicked, this,
            ErrorGuard::Slot([this] { FlatButton6Click(); }));
    connect(FlatEditGoToLine, &QLineEdit::textChanged, this,
            ErrorGuard::Slot([this](const QString& text) { FlatEditGoToLineChange(text); }));
    connect(ButtonSnimiJezikOdmah, &QPushButton::clicked, this,
            ErrorGuard::Slot([this] { ButtonSnimiJezikOdmahClick(); }));
    // activated fires only when the user picks an entry, so the setCurrentIndex calls in
    // SelectInList and btnNewLanguageClick load nothing by themselves.
    connect(cbLanguage, &QComboBox::activated, this,
            ErrorGuard::Slot([this] { cbLanguageChange(); }));
    connect(btnNewLanguage, &QPushButton::clicked, this,
            ErrorGuard::Slot([this] { btnNewLanguageClick(); }));
    connect(btnSetAsDefaultLanguage, &QPushButton::clicked, this,
            ErrorGuard::Slot([this] { btnSetAsDefaultLanguageClick(); }));
    connect(ComboCharSet, &QComboBox::activated, this,
            ErrorGuard::Slot([this](int index) { ComboCharSetChange(index); }));
}

void LanguageEditorPage::FillLanguageList(const QStringList& files, const QString& loaded) {
    cbLanguage->clear();
    cbLanguage->setEnabled(true);
    for (const QString& file : files) {
        // Drops the last four characters of each name, e.g. "English.dat" becomes "English".
        cbLanguage->addItem(file.left(file.size() - 4));
    }
    // Only a case-insensitive ".dat" is stripped from loaded. loaded_ then takes the selected
    // entry's text, so its letter case follows the list: "english.DAT" with an entry "English"
    // gives "English".
    QString name = loaded;
    if (name.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive)) {
        name.chop(4);
    }
    loaded_ = name;
    SelectInList(name);
    if (cbLanguage->currentIndex() >= 0) {
        loaded_ = cbLanguage->currentText();
    }
    ShowTable();
}

// Compares case-insensitively; without a match the first entry is selected, or none in an empty
// list.
void LanguageEditorPage::SelectInList(const QString& name) {
    for (int i = 0; i < cbLanguage->count(); ++i) {
        if (cbLanguage->itemText(i).compare(name, Qt::CaseInsensitive) == 0) {
            cbLanguage->setCurrentIndex(i);
            return;
        }
    }
    cbLanguage->setCurrentIndex(cbLanguage->count() > 0 ? 0 : -1);
}

void LanguageEditorPage::ShowTable() {
    // Blocks currentRowChanged while the list is rebuilt, so JEZIKClick does not fill EditJezik
    // from a row the user did not pick.
    const QSignalBlocker blocker(JEZIK);
    JEZIK->clear();
    JEZIK->addItems(context_.Texts().Lines());
}

void LanguageEditorPage::ShowCharSet(int code) {
    ComboCharSet->setCurrentIndex(CharsetTable::IndexOfCode(code));
}

void LanguageEditorPage::ShowLine(int row) {
    // LabelBrojLinije shows the zero-based row, which is the line's index in the table.
    EditJezik->setText(JEZIK->item(row)->text());
    LabelBrojLinije->setText(QString::number(row));
}

void LanguageEditorPage::JEZIKClick() {
    const int row = JEZIK->currentRow();
    if (row >= 0) {
        ShowLine(row);
    }
}

// Needs a current row that is also selected (find and go-to can clear the selection) and that lies
// inside the table. The table is copied, one line is replaced, the whole table is set back, and
// then the list item is updated to match.
void LanguageEditorPage::EditJezikKeyPress() {
    const int row = JEZIK->currentRow();
    if (row < 0 || !JEZIK->item(row)->isSelected()) {
        return;
    }
    QStringList lines = context_.Texts().Lines();
    if (row >= lines.size()) {
        return;
    }
    lines[row] = EditJezik->text();
    context_.Texts().SetLines(lines);
    JEZIK->item(row)->setText(EditJezik->text());
}

// Appends an empty line to the table and to the list together, then selects it and shows it in
// EditJezik for typing.
void LanguageEditorPage::FlatButton5Click() {
    QStringList lines = context_.Texts().Lines();
    lines << QString();
    context_.Texts().SetLines(lines);
    JEZIK->addItem(QString());
    JEZIK->setCurrentRow(JEZIK->count() - 1);
    ShowLine(JEZIK->count() - 1);
}

// Walks all n rows once from start, wrapping: with n = 5 and start 3 it checks 3, 4, 0, 1, 2. The
// match is a case-insensitive prefix, so an empty search text matches the first row checked. When
// nothing matches, no row stays current or selected. Callers check that the list is not empty, as
// the modulo needs n > 0.
bool LanguageEditorPage::FindFrom(int start) {
    const int n = JEZIK->count();
    const QString text = EditFindInJezik->text();
    for (int k = 0; k < n; ++k) {
        const int i = (start + k) % n;
        if (JEZIK->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            JEZIK->setCurrentRow(i);
            ShowLine(i);
            return true;
        }
    }
    JEZIK->setCurrentRow(-1);
    JEZIK->clearSelection();
    return false;
}

void LanguageEditorPage::EditFindInJezikChange(const QString&) {
    if (JEZIK->count() > 0) {
        // Each change of the search text searches afresh from row 1 (row 0 when the list has a
        // single row), not from the current row.
        FindFrom(1 % JEZIK->count());
    }
}

void LanguageEditorPage::FlatButton6Click() {
    if (JEZIK->count() > 0) {
        // Continues after the current row; with no current row (-1) the search starts at row 0.
        FindFrom((JEZIK->currentRow() + 1) % JEZIK->count());
    }
}

// After trimming, the text must be a whole number from 0 to count - 1. Anything else, an empty box
// included, shows "?" and empties the line editor. A valid number scrolls that row to the top,
// selects it and shows "#".
void LanguageEditorPage::FlatEditGoToLineChange(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 0 || n >= JEZIK->count()) {
        LabelnumberLine->setText(QStringLiteral("?"));
        EditJezik->clear();
        LabelBrojLinije->clear();
        return;
    }
    JEZIK->scrollToItem(JEZIK->item(n), QAbstractItemView::PositionAtTop);
    JEZIK->setCurrentRow(n);
    ShowLine(n);
    LabelnumberLine->setText(QStringLiteral("#"));
}

// Looks for name.dat through LanguageStartup::FindFile in the language folder. When nothing is
// found, the path is the folder string followed directly by the file name.
QString LanguageEditorPage::LanguageFile(const QString& name) const {
    const QString file = name + QStringLiteral(".dat");
    const QString found = LanguageStartup::FindFile(context_.Folders().language, file);
    return found.isEmpty() ? context_.Folders().language + file : found;
}

void LanguageEditorPage::ButtonSnimiJezikOdmahClick() {
    try {
        // Writes the whole table to loaded_'s file under the user's current character set; a
        // failure is shown and the table is kept.
        LanguageEditing::Save(LanguageFile(loaded_), context_.Texts().Lines(),
                              context_.User().CharSet());
    } catch (const UserError& error) {
        Prompts::Get().Error(error.Text());
    }
}

bool LanguageEditorPage::LoadLanguage(const QString& name) {
    QStringList lines;
    try {
        // Read may throw; on failure the table, the list and loaded_ are left as before.
        lines = LanguageFile::Read(LanguageFile(name), context_.User().CharSet());
    } catch (const UserError& error) {
        Prompts::Get().Error(error.Text());
        return false;
    }
    context_.Texts().SetLines(lines);
    loaded_ = name;
    ShowTable();
    QStringList notes;
    // Both checks only warn after the load. A short file is still used, and only the first line
    // holding U+FFFD is named; the notes are shown together in one message.
    if (lines.size() < LanguageFile::kLineCount) {
        notes << QStringLiteral("The language file %1.dat has %2 lines; %3 are expected.")
                     .arg(name)
                     .arg(lines.size())
                     .arg(LanguageFile::kLineCount);
    }
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(QChar(QChar::ReplacementCharacter))) {
            notes << QStringLiteral(
                         "Line %1 holds bytes the character set cannot show "
                         "(\uFFFD); replace them before saving.")
                         .arg(i);
            break;
        }
    }
    if (!notes.isEmpty()) {
        Prompts::Get().Info(notes.join(QLatin1Char('\n')));
    }
    return true;
}

void LanguageEditorPage::cbLanguageChange() {
    const QString name = cbLanguage->currentText();
    // The list has already moved to the user's choice; when the load fails, it is put back on
    // loaded_.
    if (!LoadLanguage(name)) {
        SelectInList(loaded_);  // the list names what the table holds
    }
}

void LanguageEditorPage::btnNewLanguageClick() {
    const std::optional<QString> answer =
        Prompts::Get().AskText(context_.Line(LanguageEditorLines::kNewLanguageTitle),
                               context_.Line(LanguageEditorLines::kLanguageLine));
    // A cancelled prompt does nothing.
    if (!answer) {
        return;
    }
    const QString name = *answer;
    switch (LanguageEditing::CheckNewName(name)) {
        case LanguageEditing::NameProblem::TooShort:
            Prompts::Get().Error(QStringLiteral("Minimum 5 characters!"));
            return;
        case LanguageEditing::NameProblem::ForbiddenCharacter:
            Prompts::Get().Error(context_.Line(LanguageEditorLines::kForbiddenCharacters) +
                                 QStringLiteral(" ..."));
            return;
        case LanguageEditing::NameProblem::None:
            break;
    }
    const QString folder = context_.Folders().language;
    // An existing file is copied over only after confirmation; declining keeps that file, which is
    // still added to the list and loaded below. A copy error is shown and returns before the list
    // changes.
    try {
        if (!QFile::exists(folder + name + QStringLiteral(".dat")) ||
            Prompts::Get().Confirm(QStringLiteral("File exists! Overwrite?"))) {
            LanguageEditing::CopyBasicLanguage(folder, name);
        }
    } catch (const UserError& error) {
        Prompts::Get().Error(error.Text());
        return;
    }
    // The new name is appended and selected by code, which does not fire activated, so it is
    // loaded here explicitly.
    cbLanguage->addItem(name);
    cbLanguage->setCurrentIndex(cbLanguage->count() - 1);
    if (!LoadLanguage(name)) {
        SelectInList(loaded_);
    }
}

void LanguageEditorPage::btnSetAsDefaultLanguageClick() {
    // Stores the loaded language's file name, e.g. "English.dat", as the user's language, then
    // asks for the table to be applied to the windows.
    context_.User().SetLanguage(loaded_ + QStringLiteral(".dat"));
    emit ApplyLanguageRequested();
}

void LanguageEditorPage::ComboCharSetChange(int index) {
    // Only records the character set; the table is not re-read, so the choice takes effect on the
    // next load or save.
    context_.User().SetCharSet(CharsetTable::CodeOfIndex(index));
}

}  // namespace corvena
