// A run of its own for the mark tests: takes the mark of the file it is
// given, says so on its output and, unless told to end cleanly, waits to be
// killed. With "--reserva" first it reserves the database file instead.
// With "--reinicia" it starts another run of itself and ends at once, as the
// program does after an update; that run ("--le") waits until the first one
// is gone, reads a text of the database and writes it (or the error) to a
// file. With "--motor" it chooses the engine's folder among the folders it
// is given and writes "raiz=<folder>" or "aviso=<why none serves>", then
// "restos=" and the entries of each folder. "--reserva" writes
// "recusado=<why>" when refused. "--abre <file>" opens the file as the
// program does ("direto": by the driver alone, without the program's step that reserves it),
// writes "travas=<the engine's lock folder chosen>" and "lido=<a text>" or
// "erro=<why>", and with "segura" ("direto-segura") waits to be killed. "--usuarios <id A>
// <id B> <A's file> <B's file> <a file of both>" plays two users of one
// computer, one after the other and at the same time, and writes
// "<step> <what each run wrote>". "--chave <file>" runs the start's step of
// the cipher key with the program's settings and writes "pronta=<notice>",
// "recusado=<why>" or "erro=<why>"; "--inicia <file>" the start's steps on
// the database up to it (its run marked, an update that did not end undone,
// its version) and writes the same. "--atualiza-com-falha <file>" runs an
// update whose script fails on the file and writes "restaurado" or
// "erro=<why>". "--tmp-de-outro <A> <B> <arguments...>", run as root on a
// /tmp of its own, leaves it as user A's runs would for user B (the engine's
// lock folder closed to him, and his own name in /tmp made first by A), then
// runs itself with the arguments and writes what that run wrote. "--marca <file> [fecha]" takes the mark as the default does
// and writes "marcado interrompida=<0|1>". "--corrige <file>" mends the file
// as the maintenance tool does and writes "corrigido" or "erro=<why>".
// "--executa <mask> <program> <arguments...>" runs that program in its place
// with that creation mask (octal). "--como <user> <group> <other groups>"
// (comma-separated, or "-") before any of these runs it as that person of
// the computer (the test runs as root). "--presa": see presafilho.cpp.
// "--sai-com-thread-presa <file>" ends while a thread of its own waits in
// the engine on the file, and writes "saindo".

#include "core/base/erros.h"
#include "core/base/instalacao.h"
#include "core/base/programa.h"
#include "core/custodia/chavecifra.h"
#include "core/custodia/custodia.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "core/custodia/marcaexecucao.h"
#include "core/custodia/motorlocal.h"
#include "core/custodia/preparabanco.h"
#include "core/custodia/reservalocal.h"
#include "core/custodia/verificacaobanco.h"
#include "core/custodia/versaobanco.h"
#include "presafilho.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSaveFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <cerrno>
#include <atomic>
#include <future>
#include <thread>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <sys/stat.h>
#include <memory>
#include <vector>
#include <unistd.h>

namespace {

const char *const Texto = "select cast('AÇÃO' as varchar(10) character set iso8859_1) from rdb$database";

QString umaLinha(QString texto) { return texto.replace(u'\n', u' ').trimmed(); }

int abre(const QString &database, const QByteArray &modo)
{
    velkor::firebird::PreparaMotorLocal();
    std::printf("travas=%s\n", qgetenv("FIREBIRD_LOCK").constData());
    QString resultado;
    std::unique_ptr<velkor::TDm> dm;
    const bool direto = modo == "direto" || modo == "direto-segura";
    if (direto) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("direto"));
        db.setDatabaseName(database);
        db.setUserName(QStringLiteral("SYSDBA"));
        if (!db.open()) {
            resultado = QStringLiteral("erro=") + umaLinha(db.lastError().text());
        } else {
            QSqlQuery q(db);
            resultado = q.exec(QString::fromUtf8(Texto)) && q.next() ? QStringLiteral("lido=") + q.value(0).toString()
                                                                     : QStringLiteral("erro=") + q.lastError().text();
        }
    } else {
        try {
            dm = std::make_unique<velkor::TDm>(QStringLiteral("abre"));
            dm->ConectaBanco(database, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
            QSqlQuery q = dm->executa(QString::fromUtf8(Texto));
            resultado = q.next() ? QStringLiteral("lido=") + q.value(0).toString() : QStringLiteral("erro=nada lido");
        } catch (const velkor::ErroBanco &e) {
            resultado = QStringLiteral("erro=") + umaLinha(e.mensagem());
        }
    }
    std::puts(resultado.toUtf8().constData());
    std::fflush(stdout);
    if (modo == "segura" || modo == "direto-segura")
        for (;;) QThread::sleep(60);
    return 0;
}

// This program again as user `id` (0: this one), with the engine's settings
// of its own (none inherited), at home in `casa`.
void comoUsuario(QProcess &p, unsigned id, const QString &casa, const QStringList &argumentos, bool sistema = false)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"FIREBIRD", "FIREBIRD_LOCK", "VELKOR_FIREBIRD_PROPRIO", "VELKOR_FIREBIRD_LOCK_PROPRIO",
                          "XDG_RUNTIME_DIR"})
        ambiente.remove(QLatin1String(v));
    ambiente.insert(QStringLiteral("HOME"), casa);
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), casa + QStringLiteral("/dados"));
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), casa + QStringLiteral("/config"));
    // The system's settings, as its own programs run.
    if (sistema) ambiente.insert(QStringLiteral("FIREBIRD"), QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0"));
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(casa);
    // Each of the office's group (pessoasdoescritorio.h).
    if (id != 0)
        p.setChildProcessModifier([id] {
            const gid_t escritorio = 65530;
            if (::setgroups(1, &escritorio) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0) ::_exit(9);
        });
    p.start(QCoreApplication::applicationFilePath(), argumentos);
}

QString saida(QProcess &p)
{
    p.waitForFinished(120000);
    return umaLinha(QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
}

int usuarios(char **argv)
{
    const unsigned a = unsigned(QByteArray(argv[2]).toUInt()), b = unsigned(QByteArray(argv[3]).toUInt());
    const QString deA = QString::fromLocal8Bit(argv[4]), deB = QString::fromLocal8Bit(argv[5]),
                  deAmbos = QString::fromLocal8Bit(argv[6]);
    const auto pasta = [](const QString &arquivo) { return QFileInfo(arquivo).absolutePath(); };
    const auto passo = [](const char *nome, const QString &texto) {
        std::printf("%s %s\n", nome, texto.toUtf8().constData());
        std::fflush(stdout);
    };
    const auto roda = [&](const char *nome, unsigned id, const QString &arquivo, const QString &casa,
                          const QStringList &mais = {}, bool sistema = false) {
        QProcess p;
        comoUsuario(p, id, casa, QStringList{QStringLiteral("--abre"), arquivo} + mais, sistema);
        passo(nome, saida(p));
    };
    roda("a", a, deA, pasta(deA));
    roda("b", b, deB, pasta(deB));
    QProcess segura;
    comoUsuario(segura, a, pasta(deA), {QStringLiteral("--abre"), deAmbos, QStringLiteral("segura")});
    while (segura.waitForReadyRead(120000) && !segura.canReadLine()) {}
    while (segura.canReadLine()) passo("segura", umaLinha(QString::fromUtf8(segura.readLine())));
    segura.readAllStandardOutput();
    roda("b-ambos", b, deAmbos, pasta(deB));
    roda("sistema", 0, deAmbos, pasta(deAmbos), {QStringLiteral("direto")}, true);
    segura.kill();
    segura.waitForFinished(30000);
    roda("b-depois", b, deAmbos, pasta(deB));
    return 0;
}

// The start's step of the cipher key, with the program's own settings.
int chave(const QString &database)
{
    velkor::DefineNomesDoPrograma();
    try {
        velkor::TDm dm(QStringLiteral("chave"));
        dm.ConectaBanco(database, QStringLiteral("SYSDBA"), velkor::Instalacao::SenhaAdministradorLocal());
        const velkor::Desfecho d = velkor::PreparaChaveCifra(dm);
        std::puts(qPrintable((d.ok() ? QStringLiteral("pronta=") : QStringLiteral("recusado=")) + umaLinha(d.texto)));
    } catch (const velkor::ErroBanco &e) {
        std::puts(qPrintable(QStringLiteral("erro=") + umaLinha(e.mensagem())));
    }
    return 0;
}

// The start's steps on the database, as the program takes them: connected,
// its run marked, an update that did not end undone, brought to the
// program's version, its cipher key. "pronta=<notice>", "recusado=<why>" or
// "erro=<why>".
int inicia(const QString &database)
{
    velkor::DefineNomesDoPrograma();
    try {
        velkor::TDm dm(QStringLiteral("inicio"));
        dm.ConectaBanco(database, QStringLiteral("SYSDBA"), velkor::Instalacao::SenhaAdministradorLocal());
        const velkor::MarcaExecucao marca(database);
        const velkor::ResultadoRecuperacao recuperacao = velkor::RecuperaMigracaoInterrompida(dm);
        if (!recuperacao.ok) {
            std::puts(qPrintable(QStringLiteral("recusado=") + umaLinha(recuperacao.mensagem)));
            return 0;
        }
        const velkor::ResultadoMigracao versao = velkor::PoeNaVersaoDosScripts(dm, velkor::ScriptsDoPrograma());
        if (!versao.ok()) {
            std::puts(qPrintable(QStringLiteral("recusado=") + umaLinha(velkor::MensagemMigracao(versao))));
            return 0;
        }
        const velkor::Desfecho d = velkor::PreparaChaveCifra(dm);
        std::puts(qPrintable((d.ok() ? QStringLiteral("pronta=") : QStringLiteral("recusado=")) + umaLinha(d.texto)));
    } catch (const velkor::ErroBanco &e) {
        std::puts(qPrintable(QStringLiteral("erro=") + umaLinha(e.mensagem())));
    }
    return 0;
}

}  // namespace

// A run whose worker thread still waits inside the engine (told it does
// not answer, and going on waiting) when the main thread is done: writes
// "saindo" and ends with status 0.
int saiComThreadPresa(const QString &database)
{
    static std::promise<void> esperando;
    static std::atomic<bool> avisado{false};
    velkor::firebird::defineAvisoMotorParado([](const QString &) {
        if (!avisado.exchange(true)) esperando.set_value();
        return true;
    });
    std::thread([database] {
        try {
            velkor::TDm dm(QStringLiteral("presa"));
            dm.ConectaBanco(database, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        } catch (const velkor::ErroBanco &) {
        }
    }).detach();
    esperando.get_future().wait();
    std::puts("saindo");
    std::fflush(stdout);
    return 0;
}

// Becomes user `uid` of main group `gid` and of the groups listed, before
// anything else runs (as his login would make him).
bool tornaSe(const char *uid, const char *gid, const char *outros)
{
    std::vector<gid_t> grupos;
    if (qstrcmp(outros, "-") != 0)
        for (const QByteArray &g : QByteArray(outros).split(','))
            grupos.push_back(gid_t(g.toUInt()));
    return ::setgroups(grupos.size(), grupos.data()) == 0 && ::setgid(gid_t(QByteArray(gid).toUInt())) == 0 &&
           ::setuid(uid_t(QByteArray(uid).toUInt())) == 0;
}

int main(int argc, char **argv)
{
    if (argc > 4 && qstrcmp(argv[1], "--como") == 0) {
        if (!tornaSe(argv[2], argv[3], argv[4])) return 9;
        argv[4] = argv[0];
        argv += 4;
        argc -= 4;
    }
    if (argc > 3 && qstrcmp(argv[1], "--executa") == 0) {
        ::umask(mode_t(std::strtoul(argv[2], nullptr, 8)));
        ::execv(argv[3], argv + 3);
        return 127;
    }
    QCoreApplication app(argc, argv);
    velkor::InstalaCustodia();
    if (argc < 2) return 2;
    if (qstrcmp(argv[1], "--corrige") == 0) {
        if (argc < 3) return 2;
        const velkor::ResultadoCorrecao r = velkor::CorrigeBanco(QString::fromLocal8Bit(argv[2]), QStringLiteral("SYSDBA"),
                                                                 QStringLiteral("masterkey"));
        std::puts(r.ok ? "corrigido" : qPrintable(QStringLiteral("erro=") + umaLinha(r.mensagem())));
        return 0;
    }
    if (qstrcmp(argv[1], "--reserva") == 0) {
        if (argc < 3) return 2;
        // Named as the program names itself.
        velkor::DefineNomesDoPrograma();
        if (QString motivo; !velkor::firebird::ReservaBancoLocal(QString::fromLocal8Bit(argv[2]), &motivo)) {
            std::puts(qPrintable(QStringLiteral("recusado=") + motivo));
            return 3;
        }
        std::puts("reservado");
        std::fflush(stdout);
        for (;;) QThread::sleep(60);
    }
    if (qstrcmp(argv[1], "--abre") == 0) {
        if (argc < 3) return 2;
        return abre(QString::fromLocal8Bit(argv[2]), argc > 3 ? QByteArray(argv[3]) : QByteArray());
    }
    if (qstrcmp(argv[1], "--atualiza-com-falha") == 0) {
        if (argc < 3) return 2;
        try {
            velkor::TDm dm(QStringLiteral("atualiza"));
            dm.ConectaBanco(QString::fromLocal8Bit(argv[2]), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
            const QList<velkor::ScriptBanco> scripts = {{velkor::VersaoBanco(dm) + 1, QStringLiteral("falha.sql"),
                                                         QStringLiteral("alter table nao_existe add y integer;")}};
            const velkor::ResultadoMigracao r = velkor::MigraComCopia(dm, scripts);
            std::puts(r.restaurado ? "restaurado" : qPrintable(QStringLiteral("erro=") + velkor::MensagemMigracao(r)));
        } catch (const velkor::ErroBanco &e) {
            std::puts(qPrintable(QStringLiteral("erro=") + umaLinha(e.mensagem())));
        }
        return 0;
    }
    if (qstrcmp(argv[1], "--tmp-de-outro") == 0) {
        if (argc < 5) return 2;
        const uid_t a = uid_t(QByteArray(argv[2]).toUInt());
        const QByteArray deB = QByteArrayLiteral("/tmp/velkor-firebird-") + argv[3];
        for (const QByteArray &pasta : {QByteArrayLiteral("/tmp/firebird"), deB})
            if ((::mkdir(pasta.constData(), 0700) != 0 && errno != EEXIST) || ::chown(pasta.constData(), a, a) != 0)
                return 8;
        QStringList resto;
        for (int i = 4; i < argc; ++i) resto << QString::fromLocal8Bit(argv[i]);
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), resto);
        p.waitForFinished(120000);
        std::fputs(p.readAll().constData(), stdout);
        return 0;
    }
    if (qstrcmp(argv[1], "--usuarios") == 0) return argc < 7 ? 2 : usuarios(argv);
    if (qstrcmp(argv[1], "--chave") == 0) return argc < 3 ? 2 : chave(QString::fromLocal8Bit(argv[2]));
    if (qstrcmp(argv[1], "--inicia") == 0) return argc < 3 ? 2 : inicia(QString::fromLocal8Bit(argv[2]));
    if (qstrcmp(argv[1], "--presa") == 0) return RodaPresa(QCoreApplication::arguments().mid(2));
    if (qstrcmp(argv[1], "--sai-com-thread-presa") == 0)
        return argc < 3 ? 2 : saiComThreadPresa(QString::fromLocal8Bit(argv[2]));
    if (qstrcmp(argv[1], "--motor") == 0) {
        QStringList pastas;
        for (int i = 2; i < argc; ++i) pastas << QString::fromLocal8Bit(argv[i]);
        const velkor::firebird::EscolhaMotor e = velkor::firebird::EscolheMotorLocal(pastas);
        std::puts(qPrintable(e.raiz.isEmpty() ? QStringLiteral("aviso=") + e.aviso : QStringLiteral("raiz=") + e.raiz));
        // And what each folder holds after it (a disk of its own is seen only here).
        for (const QString &pasta : pastas)
            std::puts(qPrintable(QStringLiteral("restos=") +
                                 QDir(pasta)
                                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                                     .join(u',')));
        return 0;
    }
    if (qstrcmp(argv[1], "--reinicia") == 0) {
        if (argc < 4) return 2;
        velkor::firebird::PreparaMotorLocal();
        const QStringList resto{QStringLiteral("--le"), QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                QString::number(QCoreApplication::applicationPid())};
        return QProcess::startDetached(QCoreApplication::applicationFilePath(), resto) ? 0 : 4;
    }
    if (qstrcmp(argv[1], "--le") == 0) {
        if (argc < 5) return 2;
        // Until the run that started this one has ended.
        const pid_t primeira = pid_t(QByteArray(argv[4]).toLongLong());
        for (int i = 0; i < 3000 && ::kill(primeira, 0) == 0; ++i) QThread::msleep(10);
        QString texto;
        try {
            velkor::TDm dm(QStringLiteral("le"));
            dm.ConectaBanco(QString::fromLocal8Bit(argv[2]), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
            QSqlQuery q = dm.executa(QStringLiteral("select cast('AÇÃO' as varchar(10) character set iso8859_1) "
                                                    "from rdb$database"));
            texto = q.next() ? q.value(0).toString() : QStringLiteral("nenhuma linha: ") + q.lastError().text();
        } catch (const velkor::ErroBanco &e) {
            texto = e.mensagem();
        }
        QSaveFile saida(QString::fromLocal8Bit(argv[3]));
        if (!saida.open(QIODevice::WriteOnly)) return 5;
        saida.write(texto.toUtf8());
        return saida.commit() ? 0 : 5;
    }
    const bool diz = qstrcmp(argv[1], "--marca") == 0 && argc > 2;
    if (diz) {
        --argc;
        ++argv;
    }
    velkor::MarcaExecucao marca(QString::fromLocal8Bit(argv[1]));
    std::puts(diz ? (marca.anteriorInterrompida() ? "marcado interrompida=1" : "marcado interrompida=0") : "marcado");
    std::fflush(stdout);
    if (argc > 2 && qstrcmp(argv[2], "fecha") == 0) return 0;
    for (;;) QThread::sleep(60);
}
