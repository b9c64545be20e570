#pragma once

namespace corvena {

// The pages of the administration screen, in the order of its page control.
enum class AdministrationPage { Firm = 0, Logo, Languages, About, BillLayout, Backup, Printers };

struct AdministrationPageInfo {
    AdministrationPage page;
    const char* name;     // the page's object name
    const char* caption;  // the built-in caption (the language gives the shown one)
};

inline constexpr AdministrationPageInfo kAdministrationPages[] = {
    {AdministrationPage::Firm, "TabSheet2", "Firma"},
    {AdministrationPage::Logo, "TabSheet3", "Logo"},
    {AdministrationPage::Languages, "TabSheet4", "Jezici"},
    {AdministrationPage::About, "TabSheet5", "Autori"},
    {AdministrationPage::BillLayout, "TabSheet1", "Kreiranje racuna"},
    {AdministrationPage::Backup, "TabSheet6", "Backup"},
    {AdministrationPage::Printers, "TabSheet7", "Printers"},
};

constexpr const AdministrationPageInfo& InfoOf(AdministrationPage page) {
    return kAdministrationPages[static_cast<int>(page)];
}

}  // namespace corvena
