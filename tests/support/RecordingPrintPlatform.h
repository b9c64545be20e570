#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include "core/bills/PrintPlatform.h"
#include "core/common/UserError.h"

namespace corvena::test {

// A print system in memory: queues can be added and removed at any time, jobs and
// started programs are recorded, a queue can be made to refuse its jobs.
class RecordingPrintPlatform : public PrintPlatform {
public:
    struct Job {
        QString queue;
        QStringList lines;  // a text job
        QByteArray raw;     // a raw job
        QString fontName;
        int fontSize = 0;
    };

    QStringList queues;
    QString defaultQueue;
    QStringList refusing;  // queues whose jobs fail
    QList<Job> jobs;
    QStringList started;  // program paths
    QStringList startedIn;
    bool startFails = false;
    bool programRunning = false;  // the program started last has not ended
    int waitedMsecs = 0;
    QStringList existenceChecks;

    QStringList Queues() override { return queues; }
    QString DefaultQueue() override { return defaultQueue; }
    bool QueueExists(const QString& queue) override {
        existenceChecks << queue;
        return queues.contains(queue);
    }
    void PrintLines(const QString& queue, const QStringList& lines, const QString& fontName,
                    int fontSize) override {
        Refuse(queue);
        jobs.append({queue, lines, {}, fontName, fontSize});
    }
    void PrintRaw(const QString& queue, const QByteArray& job) override {
        Refuse(queue);
        jobs.append({queue, {}, job, {}, 0});
    }
    void StartProgram(const QString& program, const QString& folder) override {
        if (startFails) {
            throw UserError(QStringLiteral("No such file or directory"));
        }
        started << program;
        startedIn << folder;
    }
    bool WaitForProgram(int msecs) override {
        waitedMsecs = msecs;
        return !programRunning;
    }

    // The lines printed on a queue, job by job.
    QList<QStringList> LinesOn(const QString& queue) const {
        QList<QStringList> found;
        for (const Job& job : jobs) {
            if (job.queue == queue) {
                found << job.lines;
            }
        }
        return found;
    }

private:
    void Refuse(const QString& queue) const {
        if (refusing.contains(queue)) {
            throw UserError(QStringLiteral("client-error-not-possible"));
        }
    }
};

}  // namespace corvena::test
