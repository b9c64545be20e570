#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "core/backup/ZipEntry.h"

class QIODevice;

namespace corvena {

// A small zip component over the system's minizip. Writing: entries deflated at level 9
// under bare UTF-8 names, dated by the local time given; the archive is written under a
// hidden temporary name in the target's folder and renamed over the target only by
// Finish(), so that a failed or cancelled archive never stands under its name. Reading:
// every entry is checked before anything is extracted. Errors are UserError.
class TMiniZip {
public:
    // Told the bytes done so far; false stops the work (Cancelled is raised).
    using Progress = std::function<bool(qint64 done)>;
    static constexpr int kBlockSize = 64 * 1024;

    TMiniZip() = default;
    ~TMiniZip();
    TMiniZip(const TMiniZip&) = delete;
    TMiniZip& operator=(const TMiniZip&) = delete;

    // Starts a new archive that will become `target`.
    void Create(const QString& target);
    // Adds the file `source` as entry `name`, dated `modified`. Raises UserError when the
    // file cannot be read, leaving the archive usable for the next entry.
    void AddFile(const QString& source, const QString& name, const QDateTime& modified,
                 const Progress& progress = {});
    // Closes the archive and puts it in place of the target (replacing a file there).
    void Finish();
    // Closes and removes the unfinished archive; nothing is left behind.
    void Abandon();

    // Opens an archive for reading and reads its directory; raises UserError when the
    // file is not a zip archive.
    void Open(const QString& archive);
    const QList<ZipEntry>& Entries() const { return entries_; }
    // Refuses the whole archive when one name could leave the target folder ("..", an
    // absolute path, a drive letter), is empty or repeats, or an entry is a link; then
    // reads every entry through, which checks its data and CRC.
    void Verify(const Progress& progress = {});
    // Writes the entry's data to `file` (created or truncated) and checks its CRC.
    void Extract(int index, const QString& file, const Progress& progress = {});
    void Close();

    // Thrown when a progress callback asked to stop.
    struct Cancelled {};

    // The name is one a restore may write below its folder.
    static bool IsSafeName(const QString& name);

private:
    void AddParallel(QIODevice& in, qint64 size, int threads, const Progress& progress);
    void ReadDirectory();
    qint64 ReadEntry(int index, const std::function<void(const char*, int)>& sink,
                     const Progress& progress, qint64 doneBefore);

    void* zip_ = nullptr;    // zipFile while writing
    void* unzip_ = nullptr;  // unzFile while reading
    QString target_;
    QString partial_;
    QString archive_;
    QList<ZipEntry> entries_;
    QList<QPair<quint64, quint64>> positions_;  // each entry's place in the directory
};

}  // namespace corvena
