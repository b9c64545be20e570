#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace corvena {

class StationContext;

// The languages page: the text table in `JEZIK`, edited in place, and below it in
// `panJeziciBottom` the line editor, find, go to line, save, the language list, new
// language, set as default and the character set. `cbLanguage` always names the language
// the table holds, and "Snimi" writes only to that language's file.
class LanguageEditorPage : public QObject {
    Q_OBJECT

public:
    LanguageEditorPage(StationContext& context, QWidget* page);

    // Fills `cbLanguage` with the language files' names and selects the one the table
    // holds (`loaded`, any letter case), else the first.
    void FillLanguageList(const QStringList& files, const QString& loaded);
    // Shows the text table's lines.
    void ShowTable();
    void ShowCharSet(int code);
    QString LoadedLanguage() const { return loaded_; }

    void JEZIKClick();
    void EditJezikKeyPress();
    void FlatButton5Click();
    void EditFindInJezikChange(const QString& text);
    void FlatButton6Click();
    void FlatEditGoToLineChange(const QString& text);
    void ButtonSnimiJezikOdmahClick();
    void cbLanguageChange();
    void btnNewLanguageClick();
    void btnSetAsDefaultLanguageClick();
    void ComboCharSetChange(int index);

Q_SIGNALS:
    // The table is to be put on every window (ApplyLanguage).
    void ApplyLanguageRequested();

private:
    // Selects the first entry from `start` on (wrapping) that begins with the search
    // text; true when one was found.
    bool FindFrom(int start);
    void ShowLine(int row);
    // Loads `name`.dat into the table; a failure is shown and changes nothing.
    bool LoadLanguage(const QString& name);
    void SelectInList(const QString& name);
    QString LanguageFile(const QString& name) const;

    StationContext& context_;
    QString loaded_;  // the language the table holds, without ".dat"
    QListWidget* JEZIK = nullptr;
    QFrame* panJeziciBottom = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* EditJezik = nullptr;
    QLabel* LabelBrojLinije = nullptr;
    QLabel* LabelEditJezikDodajLiniju = nullptr;
    QPushButton* FlatButton5 = nullptr;
    QLabel* LabelEditJezikNadjiRec = nullptr;
    QLineEdit* EditFindInJezik = nullptr;
    QPushButton* FlatButton6 = nullptr;
    QLineEdit* FlatEditGoToLine = nullptr;
    QLabel* LabelnumberLine = nullptr;
    QPushButton* ButtonSnimiJezikOdmah = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cbLanguage = nullptr;
    QPushButton* btnNewLanguage = nullptr;
    QPushButton* btnSetAsDefaultLanguage = nullptr;
    QLabel* LabelCharSet = nullptr;
    QComboBox* ComboCharSet = nullptr;
};

}  // namespace corvena
