/*
 * Does the language editor's file work: checking a new language's name, copying the basic language
 * and its companion under a new name, and saving edited lines. Copies go through a hidden
 * temporary file beside the target, which is then renamed over it. Saving checks writability and
 * encodability before LanguageFile::Write replaces the file, so a refused save leaves the old file
 * as it was. Problems reach the caller as UserError.
 */
#include "core/language/LanguageEditing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/common/UserError.h"
#include "core/language/CharsetTable.h"
#include "core/language/CodePage.h"
#include "core/language/LanguageFile.h"
#include "core/language/LanguageStartup.h"

namespace corvena {

namespace {

void CopyOver(const QString& source, const QString& target) {
    // The temporary file sits in the target's own folder because a rename cannot move a file
    // between file systems; the random UUID keeps two copies from colliding.
    const QString temporary = QFileInfo(target).absolutePath() + QStringLiteral("/.") +
                              QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".part");
    // QFile::copy does not overwrite, hence the fresh name; a half-written temporary is removed
    // before the error is raised.
    if (!QFile::copy(source, temporary)) {
        QFile::remove(temporary);
        throw UserError(
            QStringLiteral("Cannot copy \"%1\" to \"%2\".")
                .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target)));
    }
    // std::rename replaces an existing target in one step, so readers see either the old file or
    // the whole new one; errno is read before QFile::remove can change it.
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporary);
        throw UserError(QStringLiteral("Cannot write \"%1\". %2")
                            .arg(QDir::toNativeSeparators(target), reason));
    }
}

}  // namespace

LanguageEditing::NameProblem LanguageEditing::CheckNewName(const QString& name) {
    // Length counts UTF-16 code units, so "abcd" (4) is too short and "abcde" passes.
    if (name.size() < kMinimumNameLength) {
        return NameProblem::TooShort;
    }
    static const QString forbidden = QStringLiteral(".,{}[]@!\\?/");
    for (const QChar c : name) {
        if (forbidden.contains(c)) {
            return NameProblem::ForbiddenCharacter;
        }
    }
    return NameProblem::None;
}

void LanguageEditing::CopyBasicLanguage(const QString& folder, const QString& name) {
    const QString basic = QString::fromLatin1(LanguageStartup::kBasicLanguage);
    const QString basicFile = LanguageStartup::FindFile(folder, basic);
    if (basicFile.isEmpty()) {
        throw UserError(QStringLiteral("File %1 does not exist.").arg(basic));
    }
    // `folder` must end with a separator, since every path here is built by plain concatenation.
    const QString dat = name + QStringLiteral(".dat");
    // The activity texts first: a language file without them would not start cleanly.
    const QString basicCompanion =
        LanguageStartup::FindFile(folder, LanguageFile::CompanionName(basic));
    if (!basicCompanion.isEmpty()) {
        CopyOver(basicCompanion, folder + LanguageFile::CompanionName(dat));
    }
    CopyOver(basicFile, folder + dat);
}

void LanguageEditing::CheckEncodable(const QStringList& lines, int charSet) {
    const QString codePage = CharsetTable::CodePage(charSet);
    // The line number put in a message is the zero-based index i.
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.contains(QChar(QChar::ReplacementCharacter))) {
            throw UserError(QStringLiteral("Line %1 holds a character that could not be read "
                                           "(shown as \uFFFD); replace it before saving: %2")
                                .arg(i)
                                .arg(line));
        }
        // A character missing from the code page is encoded as "?", so the round trip no longer
        // equals the line and the save is refused.
        if (CodePage::Decode(CodePage::Encode(line, codePage), codePage) != line) {
            throw UserError(QStringLiteral("Line %1 holds a character that the code page %2 "
                                           "cannot hold; nothing was saved: %3")
                                .arg(i)
                                .arg(codePage, line));
        }
    }
}

void LanguageEditing::Save(const QString& path, const QStringList& lines, int charSet) {
    const QFileInfo info(path);
    // The file is replaced by a rename, which a read-only file would not stop.
    if (info.exists() && !info.isWritable()) {
        throw UserError(QStringLiteral("Cannot write file \"%1\". The file is read-only.")
                            .arg(QDir::toNativeSeparators(path)));
    }
    // Checked before LanguageFile::Write opens anything, so a refusal writes nothing.
    CheckEncodable(lines, charSet);
    LanguageFile::Write(path, lines, charSet);
}

}  // namespace corvena
