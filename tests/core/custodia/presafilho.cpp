// "--presa <casa> <A> <B> <group> <velkor-dbinit> <held file> <A's file>
// <B's file> <new file>", run as root on a /tmp of its own, as a computer
// just started: a run of user A opens the held file and stops inside the
// engine (the lock on its lock tables' set-up held, the process stopped);
// meanwhile another run of A's on the held file and the system's gbak on it
// are refused, and another run of A's, one of B's (both of the office's
// group) and B's velkor-dbinit creating a new file each go on. It writes one line
// "<step> <what that run wrote>" per run ("não terminou" after a minute), then
// "restos <what is left in A's place for the lock tables>", and after the
// stopped run is killed and A starts again, "restos-depois <the same>".

#include "presafilho.h"

#include "casapessoa.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

struct Pessoa {
    QString uid, grupo;
};

// The program (or `programa`) as that person, at home in his folder of `casa`.
void comoPessoa(QProcess &p, const QString &casa, const Pessoa &pessoa, const QStringList &argumentos,
                const QString &programa = {})
{
    const QString propria = casa + u'/' + pessoa.uid;
    p.setProcessEnvironment(velkor::teste::EmCasa(QProcessEnvironment::systemEnvironment(), propria));
    p.setWorkingDirectory(propria);
    p.setProcessChannelMode(QProcess::MergedChannels);
    const QByteArray uid = pessoa.uid.toLatin1(), grupo = pessoa.grupo.toLatin1();
    if (programa.isEmpty()) {
        p.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--como"), pessoa.uid, pessoa.uid, pessoa.grupo} + argumentos);
        return;
    }
    // Another program: the person is made before it runs.
    p.setChildProcessModifier([uid, grupo] {
        const gid_t outros[] = {gid_t(grupo.toUInt())};
        if (::setgroups(1, outros) != 0 || ::setgid(gid_t(uid.toUInt())) != 0 || ::setuid(uid_t(uid.toUInt())) != 0)
            ::_exit(9);
    });
    p.start(programa, argumentos);
}

void diz(const char *passo, const QString &texto)
{
    std::printf("%s %s\n", passo, texto.simplified().toUtf8().constData());
    std::fflush(stdout);
}

// Runs it to its end, or a minute: what it wrote.
void roda(const char *passo, QProcess &p)
{
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(30000);
        diz(passo, QStringLiteral("não terminou"));
        return;
    }
    diz(passo, QString::fromUtf8(p.readAll()));
}

QString restos(const QString &lugar)
{
    return QDir(lugar).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).join(u',');
}

}  // namespace

int RodaPresa(const QStringList &a)
{
    if (a.size() < 9) return 2;
    const QString casa = a[0];
    const Pessoa ana{a[1], a[3]}, beto{a[2], a[3]};
    const QString dbinit = a[4], presa = a[5], deAna = a[6], deBeto = a[7], novo = a[8];

    QProcess parada;
    comoPessoa(parada, casa, ana, {QStringLiteral("--abre"), presa, QStringLiteral("segura")});
    QString dito;
    while (!dito.contains(QStringLiteral("lido=")) && !dito.contains(QStringLiteral("erro=")) &&
           parada.waitForReadyRead(60000))
        dito += QString::fromUtf8(parada.readAll());
    diz("parada", dito);
    // Its engine's lock tables: a folder of its own, or the system's.
    QString travas = dito.section(QStringLiteral("travas="), 1).section(u'\n', 0, 0).trimmed();
    if (travas.isEmpty()) travas = QStringLiteral("/tmp/firebird");
    const int inicio = ::open(QFile::encodeName(travas + QStringLiteral("/fb_init")).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC, 0660);
    if (inicio < 0 || ::flock(inicio, LOCK_EX) != 0) return 3;
    ::kill(pid_t(parada.processId()), SIGSTOP);

    // Nothing else opens the held file on other lock tables: another run is
    // refused by the reservation, a program on the system's settings by the
    // engine itself.
    QProcess mesmo, sistema;
    comoPessoa(mesmo, casa, ana, {QStringLiteral("--abre"), presa});
    roda("mesmo", mesmo);
    comoPessoa(sistema, casa, ana,
               {QStringLiteral("-b"), presa, QStringLiteral("/tmp/copia.fbk"), QStringLiteral("-user"),
                QStringLiteral("SYSDBA")},
               QStringLiteral("/usr/bin/gbak"));
    roda("sistema", sistema);

    QProcess outraDeAna, deB, criacao;
    comoPessoa(outraDeAna, casa, ana, {QStringLiteral("--abre"), deAna});
    roda("a", outraDeAna);
    comoPessoa(deB, casa, beto, {QStringLiteral("--abre"), deBeto});
    roda("b", deB);
    comoPessoa(criacao, casa, beto, {novo}, dbinit);
    roda("novo", criacao);
    const QString lugarDeAna = QStringLiteral("/tmp/velkor-firebird-") + ana.uid;
    diz("restos", restos(lugarDeAna));

    parada.kill();
    parada.waitForFinished(30000);
    ::close(inicio);
    QProcess depois;
    comoPessoa(depois, casa, ana, {QStringLiteral("--abre"), deAna});
    roda("depois", depois);
    diz("restos-depois", restos(lugarDeAna));
    return 0;
}
