#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <csignal>
#include <memory>
#include <unistd.h>

// Real servers on 127.0.0.1 for the upload tests, each on a free port with its files in a folder of the test.
// A missing server program is a failure that names its package, never a skipped test.

inline quint16 FreeLocalPort()
{
    // Listening on port 0 lets the system choose a free port; this server closes on return, and
    // the test server binds the port again later.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// Empty when the tool ran and succeeded, else what went wrong.
inline QString RunTestTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // A run longer than 60 s, a crash or a non-zero exit all count as failure, and the message
    // carries stderr.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    // Standard output is handed back only when the tool succeeded.
    if (output)
        *output = process.readAllStandardOutput();
    return {};
}

// The processes a server forked for its connections are ended with it, so a stop cuts every transfer.
inline QList<pid_t> ChildProcesses(pid_t parent)
{
    QList<pid_t> children;
    // Scans /proc for numeric entries whose stat file names parent as their parent pid.
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isNumber = false;
        const pid_t pid = entry.toInt(&isNumber);
        if (!isNumber)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The command name in stat sits in parentheses and may contain spaces, so splitting starts
        // after the last ')'. For "123 (a b) S 45 ..." the fields are "S", "45", so field 1 is the
        // parent pid.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == parent)
            children << pid;
    }
    return children;
}

// Stopping the process first keeps it from forking while its children are found and killed, depth
// first, before the process itself is killed.
inline void KillProcessTree(pid_t pid)
{
    ::kill(pid, SIGSTOP);
    for (const pid_t child : ChildProcesses(pid))
        KillProcessTree(child);
    ::kill(pid, SIGKILL);
    ::kill(pid, SIGCONT);
}

class TTestServer
{
public:
    // The folder is created at construction, so Prepare and the tests can rely on it.
    explicit TTestServer(QString folder) : FFolder(std::move(folder)) { QDir().mkpath(FFolder); }
    // Stop does nothing when the server never started or has already ended.
    virtual ~TTestServer() { Stop(); }

    // Empty when the server listens, else why it does not.
    QString Start()
    {
        // The port is picked only on the first Start, so a restart keeps the same Url().
        if (!FPort)
            FPort = FreeLocalPort();
        if (const QString failure = Prepare(); !failure.isEmpty())
            return failure;
        FProcess = std::make_unique<QProcess>();
        // Merged channels let Output and the failure text include what the server writes to
        // stderr.
        FProcess->setProcessChannelMode(QProcess::MergedChannels);
        FProcess->start(Program(), Arguments());
        if (!FProcess->waitForStarted(10000))
            return Program() + QStringLiteral(" does not start: ") + FProcess->errorString();
        // Up to 200 probes, each waiting up to 100 ms and then sleeping 50 ms, about 30 s in all;
        // the loop ends early once the process has exited.
        for (int attempt = 0; attempt < 200; ++attempt) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, FPort);
            if (probe.waitForConnected(100))
                return {};
            if (FProcess->state() == QProcess::NotRunning)
                break;
            QThread::msleep(50);
        }
        // A short wait lets an exiting server finish, so its output can be read into the message.
        FProcess->waitForFinished(100);
        return Program() + QStringLiteral(" does not listen on port %1: ").arg(FPort) +
               QString::fromLocal8Bit(FProcess->readAll());
    }

    // Ends the server and every connection it serves.
    void Stop()
    {
        if (!FProcess || FProcess->state() == QProcess::NotRunning)
            return;
        KillProcessTree(pid_t(FProcess->processId()));
        FProcess->waitForFinished(10000);
        FProcess.reset();
    }

    // What the server wrote to its output so far (sshd logs each login there).
    QByteArray Output()
    {
        // Each call waits up to 200 ms for new output and adds it to FOutput, so the result grows;
        // after Stop it returns what was collected earlier.
        if (FProcess) {
            FProcess->waitForReadyRead(200);
            FOutput += FProcess->readAll();
        }
        return FOutput;
    }

    virtual QString Url() const = 0;
    // Where the server keeps the files of Url() on this machine.
    virtual QString RemoteFolder() const = 0;

    // Zero until the first Start picks a port.
    quint16 Port() const { return FPort; }
    const QString &Folder() const { return FFolder; }

protected:
    virtual QString Program() const = 0;
    virtual QStringList Arguments() const = 0;
    // Writes the configuration and keys the first time.
    virtual QString Prepare() = 0;

    QString FFolder;
    quint16 FPort = 0;
    std::unique_ptr<QProcess> FProcess;
    QByteArray FOutput;
};

// An ssh-agent holding one key, named by SSH_AUTH_SOCK while it lives, as a desktop session has it.
class TSshAgent
{
public:
    // The socket lives in folder; the earlier SSH_AUTH_SOCK is kept, and a null value records that
    // it was unset.
    explicit TSshAgent(const QString &folder)
        : FSocket(folder + QStringLiteral("/agent.sock")), FSaved(qgetenv("SSH_AUTH_SOCK"))
    {
        QDir().mkpath(folder);
    }
    ~TSshAgent()
    {
        // Restores or unsets the variable before killing the agent.
        FSaved.isNull() ? qunsetenv("SSH_AUTH_SOCK") : qputenv("SSH_AUTH_SOCK", FSaved);
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished(10000);
        }
    }

    // Empty when the agent holds the key, else what went wrong.
    QString Start(const QString &keyFile)
    {
        FProcess.setProcessChannelMode(QProcess::MergedChannels);
        // -D keeps the agent in the foreground under QProcess and -a fixes the socket path.
        FProcess.start(QStringLiteral("ssh-agent"), {"-D", "-a", FSocket});
        if (!FProcess.waitForStarted(10000))
            return QStringLiteral("ssh-agent does not start: install the package openssh-client.");
        // Waits up to about 10 s for the socket file; if it never appears, ssh-add is left to
        // report the failure.
        for (int attempt = 0; attempt < 200 && !QFileInfo::exists(FSocket); ++attempt)
            QThread::msleep(50);
        // Set before ssh-add runs, so the child process inherits it and reaches this agent.
        qputenv("SSH_AUTH_SOCK", QFile::encodeName(FSocket));
        return RunTestTool(QStringLiteral("ssh-add"), {"-q", keyFile});
    }

private:
    QString FSocket;
    QByteArray FSaved;
    QProcess FProcess;
};

// OpenSSH's sshd with SFTP inside, a generated host key and a key of the running user.
class TSftpTestServer : public TTestServer
{
public:
    using TTestServer::TTestServer;

    QString Url() const override
    {
        return QStringLiteral("sftp://%1@127.0.0.1:%2%3/").arg(UserName()).arg(FPort).arg(RemoteFolder());
    }
    QString RemoteFolder() const override { return FFolder + QStringLiteral("/remote/site"); }
    QString UserKey() const { return FFolder + QStringLiteral("/user_key"); }
    QString HostKey() const { return FFolder + QStringLiteral("/host_key"); }
    // The known_hosts line of the server's key.
    QByteArray KnownHostsLine() const
    {
        const QList<QByteArray> fields = ReadAll(HostKey() + QStringLiteral(".pub")).split(' ');
        // The .pub file holds "type key comment"; the first two fields follow the bracketed host
        // and port form that known_hosts uses.
        return "[127.0.0.1]:" + QByteArray::number(FPort) + ' ' + fields.value(0) + ' ' + fields.value(1) + '\n';
    }
    // The fingerprint as ssh-keygen shows it.
    QString Fingerprint() const
    {
        QByteArray output;
        RunTestTool(QStringLiteral("ssh-keygen"), {"-l", "-E", "sha256", "-f", HostKey() + ".pub"}, &output);
        // Field 1 of ssh-keygen's line is the fingerprint; a failed run gives an empty string.
        return QString::fromLatin1(output.split(' ').value(1));
    }
    // Falls back to root when USER is empty or unset.
    static QString UserName() { return QString::fromLocal8Bit(qgetenv("USER").isEmpty() ? "root" : qgetenv("USER")); }

protected:
    QString Program() const override { return QStringLiteral("/usr/sbin/sshd"); }
    // -D keeps sshd in the foreground and -e sends its log to stderr, which Output then shows.
    QStringList Arguments() const override { return {"-D", "-e", "-f", FFolder + "/sshd_config"}; }
    QString Prepare() override
    {
        if (!QFileInfo(Program()).isExecutable())
            return QStringLiteral("/usr/sbin/sshd is missing: install the package openssh-server.");
        // As root, sshd wants the privilege separation folder the system's service makes at boot.
        if (::geteuid() == 0)
            QDir().mkpath(QStringLiteral("/run/sshd"));
        QDir().mkpath(RemoteFolder());
        // Keys with an empty passphrase are made only when missing, so a second Start keeps the
        // same fingerprint.
        for (const QString &key : {HostKey(), UserKey()})
            if (!QFileInfo::exists(key))
                if (const QString failure =
                        RunTestTool(QStringLiteral("ssh-keygen"), {"-q", "-t", "ed25519", "-N", "", "-f", key});
                    !failure.isEmpty())
                    return failure;
        // Removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(FFolder + "/authorized_keys");
        QFile::copy(UserKey() + ".pub", FFolder + "/authorized_keys");
        QFile config(FFolder + "/sshd_config");
        config.open(QIODevice::WriteOnly);
        // After .arg(FPort) fills %1, the two-argument .arg fills %2 with the host key and every
        // %3 with the folder.
        config.write(
            QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\nAuthorizedKeysFile %3/authorized_keys\n"
                           "PidFile %3/sshd.pid\nStrictModes no\nUsePAM no\nPasswordAuthentication no\n"
                           "KbdInteractiveAuthentication no\nPermitRootLogin prohibit-password\n"
                           "Subsystem sftp internal-sftp\n")
                .arg(FPort)
                .arg(HostKey(), FFolder)
                .toUtf8());
        return {};
    }

private:
    // trimmed drops the trailing newline, so the last field read from the file has none.
    static QByteArray ReadAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }
};

// Apache with mod_dav, Basic authentication of one user.
class TWebDavTestServer : public TTestServer
{
public:
    using TTestServer::TTestServer;

    static QString User() { return QStringLiteral("alice"); }
    static QString Password() { return QStringLiteral("s3cret pass"); }
    // The URL carries the user but not the password.
    QString Url() const override { return QStringLiteral("http://%1@127.0.0.1:%2/site/").arg(User()).arg(FPort); }
    QString RemoteFolder() const override { return FFolder + QStringLiteral("/root/site"); }

protected:
    QString Program() const override { return QStringLiteral("/usr/sbin/apache2"); }
    // -X runs a single process in the foreground, so QProcess can watch it and Stop can end it.
    QStringList Arguments() const override { return {"-X", "-f", FFolder + "/httpd.conf"}; }
    QString Prepare() override
    {
        if (!QFileInfo(Program()).isExecutable())
            return QStringLiteral("/usr/sbin/apache2 is missing: install the package apache2.");
        QDir().mkpath(FFolder + "/root");
        QFile users(FFolder + "/users");
        users.open(QIODevice::WriteOnly);
        // The users file line is the user, then {SHA} and the base64 of the password's SHA-1
        // digest.
        users.write(User().toUtf8() + ":{SHA}" +
                    QCryptographicHash::hash(Password().toUtf8(), QCryptographicHash::Sha1).toBase64() + '\n');
        const QString modules = QStringLiteral("/usr/lib/apache2/modules/");
        QString text = QStringLiteral("ServerRoot %1\nServerName 127.0.0.1\nListen 127.0.0.1:%2\nPidFile %1/httpd.pid\n"
                                      "ErrorLog %1/error.log\nDAVLockDB %1/lockdb\nDocumentRoot %1/root\n")
                           .arg(FFolder)
                           .arg(FPort);
        // Each module yields a line such as "LoadModule dav_module
        // /usr/lib/apache2/modules/mod_dav.so".
        for (const char *module :
             {"mpm_prefork", "authz_core", "authz_user", "authn_core", "authn_file", "auth_basic", "dav", "dav_fs"})
            text += QStringLiteral("LoadModule %1_module %2mod_%1.so\n").arg(QLatin1String(module), modules);
        text += QStringLiteral("<Directory %1/root>\nDav On\nAuthType Basic\nAuthName upload\nAuthUserFile %1/users\n"
                               "Require valid-user\n</Directory>\n")
                    .arg(FFolder);
        QFile config(FFolder + "/httpd.conf");
        config.open(QIODevice::WriteOnly);
        config.write(text.toUtf8());
        return {};
    }
};

// pyftpdlib's FTP server with one user who may write.
class TFtpTestServer : public TTestServer
{
public:
    using TTestServer::TTestServer;

    static QString User() { return QStringLiteral("bob"); }
    static QString Password() { return QStringLiteral("ftp secret"); }
    QString Url() const override { return QStringLiteral("ftp://%1@127.0.0.1:%2/site/").arg(User()).arg(FPort); }
    QString RemoteFolder() const override { return FFolder + QStringLiteral("/root/site"); }

protected:
    // Debian's Python, which has the package, whatever python3 stands first on PATH.
    QString Program() const override { return QStringLiteral("/usr/bin/python3"); }
    QStringList Arguments() const override
    {
        // -w grants the user write permission; -d makes root the served folder.
        return {"-m", "pyftpdlib", "-i", "127.0.0.1",       "-p", QString::number(FPort), "-u", User(),
                "-P", Password(),  "-d", FFolder + "/root", "-w"};
    }
    QString Prepare() override
    {
        // Checks for the package folder rather than the interpreter, which is taken to exist.
        if (!QFileInfo::exists(QStringLiteral("/usr/lib/python3/dist-packages/pyftpdlib")))
            return QStringLiteral("pyftpdlib is missing: install the package python3-pyftpdlib.");
        QDir().mkpath(FFolder + "/root");
        return {};
    }
};
