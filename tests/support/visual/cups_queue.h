#pragma once

// A private CUPS daemon with one cups-pdf queue, and where that queue puts what it prints.

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace qdx::vcl::test {

inline const QString kCupsQueue = QStringLiteral("qdx-cups-pdf");

inline QString FindTool(const QString& aName) {
    return QStandardPaths::findExecutable(
        aName, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin")});
}

inline bool WriteText(const QString& aFile, const QString& aText) {
    QFile file(aFile);
    return file.open(QIODevice::WriteOnly) && file.write(aText.toUtf8()) > 0;
}

// cupsd on a configuration, spool and socket of its own, with one cups-pdf queue.
class TPrivateCups {
public:
    ~TPrivateCups() {
        if (fDaemon.state() != QProcess::NotRunning) {
            fDaemon.terminate();
            fDaemon.waitForFinished(10000);
        }
    }

    // Why the daemon could not serve, or empty once the queue exists.
    QString Start() {
        const QString cupsd = FindTool(QStringLiteral("cupsd"));
        const QString lpadmin = FindTool(QStringLiteral("lpadmin"));
        if (cupsd.isEmpty() || lpadmin.isEmpty()) return QStringLiteral("cupsd is not installed");
        if (!QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")))
            return QStringLiteral("cups-pdf is not installed");
        const QDir root(fDir.path());
        for (const char* sub : {"spool", "cache", "state", "tmp", "log"})
            root.mkpath(QString::fromLatin1(sub));
        // The spool must be reachable by the daemon's unprivileged user.
        QFile::setPermissions(fDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                               QFileDevice::ExeGroup);
        // Filters run as the daemon's user and write their temporary files here.
        QFile::setPermissions(
            root.filePath(QStringLiteral("tmp")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup);
        fSocket = root.filePath(QStringLiteral("cups.sock"));
        const QString conf =
            QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\nBrowsing No\n"
                           "PreserveJobFiles Yes\n"
                           "DefaultAuthType None\n<Location />\n  Order allow,deny\n"
                           "  Allow all\n</Location>\n<Location /admin>\n"
                           "  Order allow,deny\n  Allow all\n</Location>\n"
                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                           "  </Limit>\n</Policy>\n")
                .arg(fSocket);
        const QString files =
            QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                           "StateDir %1/state\nTempDir %1/tmp\nErrorLog stderr\n"
                           "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                           "Printcap %1/printcap\nUser lp\nGroup lp\nSystemGroup root\n")
                .arg(fDir.path());
        if (!WriteText(root.filePath(QStringLiteral("cupsd.conf")), conf) ||
            !WriteText(root.filePath(QStringLiteral("cups-files.conf")), files))
            return QStringLiteral("the configuration cannot be written");
        fDaemon.setProcessChannelMode(QProcess::MergedChannels);
        fDaemon.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"),
                              root.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                              root.filePath(QStringLiteral("cups-files.conf"))});
        if (!fDaemon.waitForStarted(10000)) return QStringLiteral("cupsd does not start");
        QByteArray log;
        while (!log.contains("Listening to") && fDaemon.waitForReadyRead(10000))
            log += fDaemon.readAll();
        if (!log.contains("Listening to"))
            return QStringLiteral("cupsd stopped: ") + QString::fromUtf8(log.right(300));
        qputenv("CUPS_SERVER", fSocket.toLocal8Bit());
        // The CUPS library keeps the server of its first request per thread: a queue asked for
        // earlier in this program must not keep the test on the system's daemon.
        using TSetServer = void (*)(const char*);
        if (const auto setServer = reinterpret_cast<TSetServer>(
                QLibrary::resolve(QStringLiteral("cups"), 2, "cupsSetServer")))
            setServer(fSocket.toLocal8Bit().constData());
        const QString added =
            Run(lpadmin, {QStringLiteral("-p"), kCupsQueue, QStringLiteral("-E"),
                          QStringLiteral("-v"), QStringLiteral("cups-pdf:/"), QStringLiteral("-m"),
                          QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd")});
        if (!added.isEmpty()) return QStringLiteral("lpadmin failed: ") + added;
        return {};
    }

    // Waits until the daemon reports aJobs completed jobs on the queue.
    bool WaitForCompletedJobs(int aJobs) {
        const QString lpstat = FindTool(QStringLiteral("lpstat"));
        for (int attempt = 0; attempt < 600; ++attempt) {
            QProcess query;
            query.start(lpstat, {QStringLiteral("-W"), QStringLiteral("completed"),
                                 QStringLiteral("-o"), kCupsQueue});
            if (query.waitForFinished(10000) &&
                query.readAllStandardOutput().count(kCupsQueue.toUtf8()) >= aJobs)
                return true;
            // The daemon's log is the event to wait for between queries.
            fDaemon.waitForReadyRead(100);
            fLog += fDaemon.readAll();
        }
        return false;
    }

    // The document the queue received for its aJob-th job, kept in the spool.
    QString ReceivedDocument(int aJob) const {
        return QDir(fDir.path())
            .filePath(QStringLiteral("spool/d%1-001").arg(aJob, 5, 10, QLatin1Char('0')));
    }

private:
    static QString Run(const QString& aTool, const QStringList& aArguments) {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(aTool, aArguments);
        if (!tool.waitForFinished(30000)) return QStringLiteral("timed out");
        if (tool.exitCode() == 0) return {};
        return QString::fromUtf8(tool.readAll());
    }

    QTemporaryDir fDir;
    QString fSocket;
    QProcess fDaemon;

public:
    // What the daemon logged while the test waited, for failure messages.
    QByteArray fLog;
};

// Where cups-pdf puts the files of the user running the test.
inline QString CupsPdfOutput() {
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    QString out = QStringLiteral("${HOME}/PDF");
    if (conf.open(QIODevice::ReadOnly))
        for (const QByteArray& line : conf.readAll().split('\n'))
            if (line.startsWith("Out ")) out = QString::fromUtf8(line.mid(4)).trimmed();
    out.replace(QStringLiteral("${HOME}"), QDir::homePath());
    out.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(qgetenv("USER")));
    return out;
}

inline QSet<QString> PdfFiles(const QString& aFolder) {
    const QStringList names = QDir(aFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    return {names.begin(), names.end()};
}

// The files in aFolder before a job titled aTitle. A file an earlier run left under that title is
// removed: cups-pdf writes the new job over it, and it would not count as new.
inline QSet<QString> PdfFilesBefore(const QString& aFolder, const QString& aTitle) {
    QSet<QString> names = PdfFiles(aFolder);
    for (auto it = names.begin(); it != names.end();)
        if (it->startsWith(aTitle) && QFile::remove(QDir(aFolder).filePath(*it)))
            it = names.erase(it);
        else
            ++it;
    return names;
}

// One daemon for the whole test program: the CUPS library keeps the first server it talked to.
struct TSharedCups {
    TPrivateCups daemon;
    // Why the queue cannot serve, empty when it can.
    QString problem = daemon.Start();
    int jobs = 0;
};

inline TSharedCups& SharedCups() {
    static TSharedCups cups;
    return cups;
}

// Moves the one file that cups-pdf wrote since aBefore for the job titled aTitle to aTo; the
// error, or empty. The title tells apart the files of test programs printing at the same time.
inline QString TakeCupsPdf(const QSet<QString>& aBefore, const QString& aTitle,
                           const QString& aTo) {
    const QString folder = CupsPdfOutput();
    QStringList created;
    for (const QString& name : PdfFiles(folder) - aBefore)
        if (name.startsWith(aTitle)) created << name;
    if (created.size() != 1)
        return QStringLiteral("%1 new files of %2 in %3").arg(created.size()).arg(aTitle, folder);
    const QString produced = QDir(folder).filePath(created.first());
    if (!QFile::rename(produced, aTo) && !QFile::copy(produced, aTo))
        return QStringLiteral("%1 cannot be moved").arg(produced);
    QFile::remove(produced);
    return {};
}

} // namespace qdx::vcl::test
