#pragma once

#include <QDateTime>
#include <QString>

#include "core/common/NoId.h"

namespace corvena {

// The record of one employee, as loaded from and saved to `employees`. The password
// field carries what was typed (saving) or the stored protected form (loading).
class TEmployee {
public:
    int Id() const { return id_; }
    void SetId(int id) { id_ = id; }
    const QString& FirstName() const { return firstName_; }
    void SetFirstName(const QString& text) { firstName_ = text; }
    const QString& LastName() const { return lastName_; }
    void SetLastName(const QString& text) { lastName_ = text; }
    const QString& UserName() const { return userName_; }
    void SetUserName(const QString& text) { userName_ = text; }
    const QString& Password() const { return password_; }
    void SetPassword(const QString& text) { password_ = text; }
    const QString& Address() const { return address_; }
    void SetAddress(const QString& text) { address_ = text; }
    const QString& City() const { return city_; }
    void SetCity(const QString& text) { city_ = text; }
    const QDateTime& BirthDate() const { return birthDate_; }
    void SetBirthDate(const QDateTime& moment) { birthDate_ = moment; }
    const QString& Phone() const { return phone_; }
    void SetPhone(const QString& text) { phone_ = text; }
    const QString& MobPhone() const { return mobPhone_; }
    void SetMobPhone(const QString& text) { mobPhone_ = text; }
    const QString& Fax() const { return fax_; }
    void SetFax(const QString& text) { fax_ = text; }
    const QString& Email() const { return email_; }
    void SetEmail(const QString& text) { email_ = text; }
    const QString& Comment() const { return comment_; }
    void SetComment(const QString& text) { comment_ = text; }
    // The salary amount for a fixed salary, the percentage of sales otherwise.
    double Plata() const { return plata_; }
    void SetPlata(double value) { plata_ = value; }
    // 0 fixed salary, 1 percentage of sales.
    int Procenat() const { return procenat_; }
    void SetProcenat(int kind) { procenat_ = kind; }
    bool Aktivan() const { return aktivan_; }
    void SetAktivan(bool on) { aktivan_ = on; }
    bool Admin() const { return admin_; }
    void SetAdmin(bool on) { admin_ = on; }
    int Random() const { return random_; }
    void SetRandom(int stamp) { random_ = stamp; }

    // First name, one blank, last name: how lists and the login grid name an employee.
    QString FullName() const;

private:
    int id_ = NO_ID;
    QString firstName_;
    QString lastName_;
    QString userName_;
    QString password_;
    QString address_;
    QString city_;
    QDateTime birthDate_;
    QString phone_;
    QString mobPhone_;
    QString fax_;
    QString email_;
    QString comment_;
    double plata_ = 0.0;
    int procenat_ = 0;
    bool aktivan_ = true;
    bool admin_ = false;
    int random_ = NO_ID;
};

}  // namespace corvena
