/*
 * Writes and reads zip archives through minizip. Writing runs Create, then AddFile for each entry,
 * then Finish or Abandon: entries go into a hidden .part file beside the target, and only Finish
 * syncs it and renames it over the target. Reading runs Open, which loads every directory entry
 * into entries_ with its saved position in positions_ at the same index; Verify and Extract then
 * stream entry data through ReadEntry. Progress callbacks see running byte counts and stop the
 * work by returning false, which surfaces as Cancelled.
 */
#include "core/backup/TMiniZip.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <thread>

#include "core/backup/ParallelDeflate.h"
#include "core/common/UserError.h"
#include "core/language/CodePage.h"

namespace corvena {

namespace {

// General-purpose bit 11: the entry name is UTF-8.
constexpr uLong kUtf8NameFlag = 0x800;
// General-purpose bit 0: the entry is encrypted.
constexpr uLong kEncryptedFlag = 0x1;
// Version made by: host 3 (Unix) in the high byte and spec version 2.0 in the low byte, so readers
// take the external attributes as a Unix mode.
constexpr uLong kMadeByUnix = (3u << 8) | 20u;
// Octal mode of a regular file readable by all and writable by its owner; AddFile stores it in the
// top 16 bits of external_fa.
constexpr uLong kRegularFileMode = 0100644;

zipFile AsZip(void* handle) {
    return static_cast<zipFile>(handle);
}
unzFile AsUnzip(void* handle) {
    return static_cast<unzFile>(handle);
}

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

tm_zip ZipDate(const QDateTime& modified) {
    QDateTime local = modified.toLocalTime();
    // The zip's date field starts in 1980.
    if (!local.isValid() || local.date().year() < 1980) {
        local = QDateTime(QDate(1980, 1, 1), QTime(0, 0));
    }
    tm_zip date{};
    // tm_zip takes the full year and a month counted from 0, as struct tm does.
    date.tm_year = static_cast<uInt>(local.date().year());
    date.tm_mon = static_cast<uInt>(local.date().month() - 1);
    date.tm_mday = static_cast<uInt>(local.date().day());
    date.tm_hour = static_cast<uInt>(local.time().hour());
    date.tm_min = static_cast<uInt>(local.time().minute());
    date.tm_sec = static_cast<uInt>(local.time().second());
    return date;
}

// Example: /backups/day.zip becomes /backups/.day.zip.part; keeping it in the same folder lets
// Finish rename it over the target.
QString PartialName(const QString& target) {
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".part");
}

}  // namespace

TMiniZip::~TMiniZip() {
    // Abandon removes an unfinished write first; Close then releases any archive open for reading.
    Abandon();
    Close();
}

void TMiniZip::Create(const QString& target) {
    // An unfinished earlier archive is dropped before its names are overwritten, and a leftover
    // .part file is removed so the new archive starts empty.
    Abandon();
    target_ = target;
    partial_ = PartialName(target);
    QFile::remove(partial_);
    zip_ = zipOpen64(Native(partial_).constData(), APPEND_STATUS_CREATE);
    if (zip_ == nullptr) {
        throw UserError(QStringLiteral("Cannot create the archive %1.")
                            .arg(QDir::toNativeSeparators(partial_)));
    }
}

void TMiniZip::AddFile(const QString& source, const QString& name, const QDateTime& modified,
                       const Progress& progress) {
    if (zip_ == nullptr) {
        throw UserError(QStringLiteral("No archive is open for writing."));
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        throw UserError(in.errorString());
    }
    zip_fileinfo info{};
    info.tmz_date = ZipDate(modified);
    info.external_fa = kRegularFileMode << 16;
    const QByteArray storedName = name.toUtf8();
    const qint64 size = in.size();
    // Sizes of 0xffffffff and above do not fit the 32-bit fields, so such an entry gets Zip64
    // fields.
    const int zip64 = size >= 0xffffffffLL ? 1 : 0;
    // A big file is deflated in blocks on every core, written as the raw entry data.
    const int threads = static_cast<int>(std::thread::hardware_concurrency());
    // Parallel deflate needs more than one core and at least four of ParallelDeflate's blocks;
    // smaller files go through the plain loop below.
    const bool parallel = threads > 1 && size >= 4 * ParallelDeflate::kBlockSize;
    // The raw flag is set only for the parallel path, where the data handed to minizip is already
    // deflated and its size and CRC are given when the entry is closed; -MAX_WBITS selects the
    // headerless deflate stream that zip entries hold.
    if (zipOpenNewFileInZip4_64(AsZip(zip_), storedName.constData(), &info, nullptr, 0, nullptr, 0,
                                nullptr, Z_DEFLATED, Z_BEST_COMPRESSION, parallel ? 1 : 0,
                                -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                kMadeByUnix, kUtf8NameFlag, zip64) != ZIP_OK) {
        throw UserError(QStringLiteral("Cannot add %1 to the archive.").arg(name));
    }
    if (parallel) {
        AddParallel(in, size, threads, progress);
        return;
    }
    // Each pass hands one block to minizip and tells progress the bytes of this file written so
    // far; every exit after the entry was opened closes it first.
    QByteArray block(kBlockSize, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        const qint64 got = in.read(block.data(), block.size());
        if (got < 0) {
            zipCloseFileInZip(AsZip(zip_));
            // The entry is already half written: the archive cannot be kept.
            throw UserError(QStringLiteral("Reading %1 failed: %2").arg(source, in.errorString()));
        }
        if (got == 0) {
            break;
        }
        if (zipWriteInFileInZip(AsZip(zip_), block.constData(), static_cast<unsigned>(got)) !=
            ZIP_OK) {
            zipCloseFileInZip(AsZip(zip_));
            throw UserError(QStringLiteral("Writing the archive %1 failed.")
                                .arg(QDir::toNativeSeparators(target_)));
        }
        done += got;
        if (progress && !progress(done)) {
            zipCloseFileInZip(AsZip(zip_));
            throw Cancelled{};
        }
    }
    if (zipCloseFileInZip(AsZip(zip_)) != ZIP_OK) {
        throw UserError(QStringLiteral("Writing the archive %1 failed.")
                            .arg(QDir::toNativeSeparators(target_)));
    }
}

void TMiniZip::AddParallel(QIODevice& in, qint64 size, int threads, const Progress& progress) {
    quint32 crc = 0;
    bool written = true;
    bool finished = false;
    try {
        finished = ParallelDeflate::Run(
            in, size, threads,
            [&](const QByteArray& data) {
                // Once a write fails, written stays false and the short-circuit skips writing any
                // later piece.
                written =
                    written && zipWriteInFileInZip(AsZip(zip_), data.constData(),
                                                   static_cast<unsigned>(data.size())) == ZIP_OK;
            },
            progress, &crc);
    } catch (...) {
        // The entry is closed before the exception goes on, so minizip is not left with an entry
        // open.
        zipCloseFileInZipRaw64(AsZip(zip_), 0, 0);
        throw;
    }
    // The entry is closed with the uncompressed size and the CRC computed while deflating.
    // Cancellation is reported ahead of any write failure.
    const int closed = zipCloseFileInZipRaw64(AsZip(zip_), static_cast<ZPOS64_T>(size), crc);
    if (!finished) {
        throw Cancelled{};
    }
    if (!written || closed != ZIP_OK) {
        throw UserError(QStringLiteral("Writing the archive %1 failed.")
                            .arg(QDir::toNativeSeparators(target_)));
    }
}

void TMiniZip::Finish() {
    if (zip_ == nullptr) {
        throw UserError(QStringLiteral("No archive is open for writing."));
    }
    // zipClose writes the central directory; zip_ is cleared whatever it returns, so neither
    // Abandon nor a second Finish closes the handle again.
    const int closed = zipClose(AsZip(zip_), nullptr);
    zip_ = nullptr;
    bool ok = closed == ZIP_OK;
    if (ok) {
        // On disk before it takes the name, so that a crash leaves the old or the new.
        QFile written(partial_);
        // The file is reopened only to get a descriptor for fsync.
        ok = written.open(QIODevice::ReadWrite) && ::fsync(written.handle()) == 0;
    }
    // On any failure the .part file is deleted and the target keeps its old content, since the
    // rename is the only step that touches it.
    if (!ok || std::rename(Native(partial_).constData(), Native(target_).constData()) != 0) {
        QFile::remove(partial_);
        throw UserError(
            QStringLiteral("Cannot write the archive %1.").arg(QDir::toNativeSeparators(target_)));
    }
    // Cleared so that a later Abandon or the destructor does not remove a file by this name.
    partial_.clear();
}

void TMiniZip::Abandon() {
    if (zip_ != nullptr) {
        zipClose(AsZip(zip_), nullptr);
        zip_ = nullptr;
    }
    if (!partial_.isEmpty()) {
        QFile::remove(partial_);
        partial_.clear();
    }
}

void TMiniZip::Open(const QString& archive) {
    // Any archive read before is closed and both lists are emptied, which keeps positions_ aligned
    // by index with the entries ReadDirectory appends.
    Close();
    archive_ = archive;
    unzip_ = unzOpen64(Native(archive).constData());
    if (unzip_ == nullptr) {
        throw UserError(QStringLiteral("%1 is not a zip archive or is damaged.")
                            .arg(QDir::toNativeSeparators(archive)));
    }
    try {
        ReadDirectory();
    } catch (...) {
        // A damaged directory leaves the object closed rather than half read.
        Close();
        throw;
    }
}

void TMiniZip::Close() {
    if (unzip_ != nullptr) {
        unzClose(AsUnzip(unzip_));
        unzip_ = nullptr;
    }
    entries_.clear();
    positions_.clear();
}

void TMiniZip::ReadDirectory() {
    entries_.clear();
    const auto damaged = [this] {
        return UserError(
            QStringLiteral("The archive %1 is damaged.").arg(QDir::toNativeSeparators(archive_)));
    };
    int status = unzGoToFirstFile(AsUnzip(unzip_));
    while (status == UNZ_OK) {
        unz_file_info64 info{};
        // A zip name length is a 16-bit field, so 65536 bytes hold any name; the buffer is cut to
        // the real length afterwards.
        QByteArray name(65536, '\0');
        if (unzGetCurrentFileInfo64(AsUnzip(unzip_), &info, name.data(),
                                    static_cast<uLong>(name.size()), nullptr, 0, nullptr,
                                    0) != UNZ_OK) {
            throw damaged();
        }
        name.truncate(static_cast<qsizetype>(info.size_filename));
        ZipEntry entry;
        entry.utf8Flag = (info.flag & kUtf8NameFlag) != 0;
        // Names without the UTF-8 flag are still read as UTF-8 when their bytes are valid UTF-8,
        // and as Latin-1 otherwise.
        entry.name = entry.utf8Flag || CodePage::IsValidUtf8(name) ? QString::fromUtf8(name)
                                                                   : QString::fromLatin1(name);
        entry.size = static_cast<qint64>(info.uncompressed_size);
        entry.compressedSize = static_cast<qint64>(info.compressed_size);
        entry.crc = static_cast<quint32>(info.crc);
        entry.method = static_cast<int>(info.compression_method);
        if ((info.flag & kEncryptedFlag) != 0) {
            entry.method = -1;  // refused by Verify
        }
        const tm_unz& d = info.tmu_date;
        entry.modified =
            QDateTime(QDate(static_cast<int>(d.tm_year), static_cast<int>(d.tm_mon) + 1,
                            static_cast<int>(d.tm_mday)),
                      QTime(static_cast<int>(d.tm_hour), static_cast<int>(d.tm_min),
                            static_cast<int>(d.tm_sec)));
        // With host byte 3 the high 16 bits of the external attributes are a Unix mode; file type
        // 0120000 is a symbolic link.
        const unsigned unixType = (info.external_fa >> 16) & 0170000u;
        entry.isLink = (info.version >> 8) == 3 && unixType == 0120000u;
        // A folder has a trailing slash or backslash, or carries the DOS directory attribute 0x10.
        entry.isFolder = entry.name.endsWith(QLatin1Char('/')) ||
                         entry.name.endsWith(QLatin1Char('\\')) || (info.external_fa & 0x10) != 0;
        unz64_file_pos position{};
        // The saved position lets ReadEntry jump straight to this entry later without walking the
        // directory.
        unzGetFilePos64(AsUnzip(unzip_), &position);
        positions_ << QPair<quint64, quint64>(position.pos_in_zip_directory, position.num_of_file);
        entries_ << entry;
        status = unzGoToNextFile(AsUnzip(unzip_));
    }
    // The walk must stop at the end of the list; any other status means the directory is damaged.
    if (status != UNZ_END_OF_LIST_OF_FILE) {
        throw damaged();
    }
}

// Examples: "db\main.sqlite" passes; "a/../b", "/etc/x", "C:x" and "\\host\x" are refused, the
// last because it starts with a slash once backslashes are swapped. Only a part that is exactly
// ".." is refused, so "..." passes.
bool TMiniZip::IsSafeName(const QString& name) {
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || drive.match(path).hasMatch()) {
        return false;
    }
    for (const QString& part : path.split(QLatin1Char('/'))) {
        if (part == QStringLiteral("..")) {
            return false;
        }
    }
    return !path.contains(QChar(0));
}

void TMiniZip::Verify(const Progress& progress) {
    if (unzip_ == nullptr) {
        throw UserError(QStringLiteral("No archive is open for reading."));
    }
    const QString archive = QDir::toNativeSeparators(archive_);
    QSet<QString> seen;
    // Every name is checked before any data is read, so a bad archive is refused without
    // decompressing anything.
    for (const ZipEntry& entry : std::as_const(entries_)) {
        if (!IsSafeName(entry.name)) {
            throw UserError(
                QStringLiteral("The archive %1 is refused: the entry \"%2\" would be written "
                               "outside the database folder.")
                    .arg(archive, entry.name));
        }
        if (entry.isLink) {
            throw UserError(QStringLiteral("The archive %1 is refused: the entry \"%2\" is a link.")
                                .arg(archive, entry.name));
        }
        if (entry.method != 0 && entry.method != Z_DEFLATED) {
            throw UserError(
                QStringLiteral("The archive %1 is refused: the entry \"%2\" is encrypted or "
                               "compressed in an unknown way.")
                    .arg(archive, entry.name));
        }
        // Names are compared after swapping backslashes and dropping trailing slashes, so "data/"
        // and "data" count as the same entry; case is kept.
        QString key = entry.name;
        key.replace(QLatin1Char('\\'), QLatin1Char('/'));
        while (key.endsWith(QLatin1Char('/'))) {
            key.chop(1);
        }
        if (seen.contains(key)) {
            throw UserError(
                QStringLiteral("The archive %1 is refused: the entry \"%2\" appears twice.")
                    .arg(archive, entry.name));
        }
        seen.insert(key);
    }
    qint64 done = 0;
    // Reading each non-folder entry to its end checks its data and CRC; done carries the running
    // total across entries so progress climbs over the whole archive.
    for (int i = 0; i < entries_.size(); ++i) {
        if (!entries_.at(i).isFolder) {
            done = ReadEntry(
                i, [](const char*, int) {}, progress, done);
        }
    }
}

void TMiniZip::Extract(int index, const QString& file, const Progress& progress) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw UserError(QStringLiteral("Cannot write %1: %2")
                            .arg(QDir::toNativeSeparators(file), out.errorString()));
    }
    // Write failures are raised inside the sink; ReadEntry closes the entry before passing them
    // on.
    ReadEntry(
        index,
        [&](const char* data, int size) {
            if (out.write(data, size) != size) {
                throw UserError(QStringLiteral("Cannot write %1: %2")
                                    .arg(QDir::toNativeSeparators(file), out.errorString()));
            }
        },
        progress, 0);
    if (!out.flush()) {
        throw UserError(QStringLiteral("Cannot write %1: %2")
                            .arg(QDir::toNativeSeparators(file), out.errorString()));
    }
}

qint64 TMiniZip::ReadEntry(int index, const std::function<void(const char*, int)>& sink,
                           const Progress& progress, qint64 doneBefore) {
    const ZipEntry& entry = entries_.at(index);
    const QString where = QStringLiteral("The archive %1 is damaged at the entry \"%2\"")
                              .arg(QDir::toNativeSeparators(archive_), entry.name);
    unz64_file_pos position{};
    // The directory position saved by ReadDirectory is used instead of a search by name.
    position.pos_in_zip_directory = positions_.at(index).first;
    position.num_of_file = positions_.at(index).second;
    if (unzGoToFilePos64(AsUnzip(unzip_), &position) != UNZ_OK ||
        unzOpenCurrentFile(AsUnzip(unzip_)) != UNZ_OK) {
        throw UserError(where + QLatin1Char('.'));
    }
    QByteArray block(kBlockSize, Qt::Uninitialized);
    qint64 read = 0;
    // Every exit from this loop closes the current entry, so the unzip handle can open another one
    // afterwards.
    for (;;) {
        const int got =
            unzReadCurrentFile(AsUnzip(unzip_), block.data(), static_cast<unsigned>(block.size()));
        if (got < 0) {
            unzCloseCurrentFile(AsUnzip(unzip_));
            throw UserError(where + QStringLiteral(": its data cannot be read."));
        }
        if (got == 0) {
            break;
        }
        try {
            sink(block.constData(), got);
        } catch (...) {
            unzCloseCurrentFile(AsUnzip(unzip_));
            throw;
        }
        read += got;
        if (progress && !progress(doneBefore + read)) {
            unzCloseCurrentFile(AsUnzip(unzip_));
            throw Cancelled{};
        }
    }
    // The CRC is checked when the entry is closed after being read through; a read total that
    // differs from the directory's size is also reported as incomplete.
    const int closed = unzCloseCurrentFile(AsUnzip(unzip_));
    if (closed == UNZ_CRCERROR) {
        throw UserError(where + QStringLiteral(": CRC error."));
    }
    if (closed != UNZ_OK || read != entry.size) {
        throw UserError(where + QStringLiteral(": the data is incomplete."));
    }
    return doneBefore + read;
}

}  // namespace corvena
