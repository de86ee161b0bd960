// A run of its own for the mark tests: takes the mark of the file it is
// given, says so on its output and, unless told to end cleanly, waits to be
// killed. With "--reserva" first it reserves the database file instead.
// With "--reinicia" it starts another run of itself and ends at once, as the
// program does after an update; that run ("--le") waits until the first one
// is gone, reads a text of the database and writes it (or the error) to a
// file. With "--motor" it chooses the engine's folder among the folders it
// is given and writes "raiz=<folder>" or "aviso=<why none serves>", then
// "restos=" and the entries of each folder. "--reserva" writes
// "recusado=<why>" when refused.

#include "core/base/erros.h"
#include "core/database/dm.h"
#include "core/database/marcaexecucao.h"
#include "core/database/motorlocal.h"
#include "core/database/reservalocal.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    if (qstrcmp(argv[1], "--reserva") == 0) {
        if (argc < 3) return 2;
        if (QString motivo; !velkor::firebird::ReservaBancoLocal(QString::fromLocal8Bit(argv[2]), &motivo)) {
            std::puts(qPrintable(QStringLiteral("recusado=") + motivo));
            return 3;
        }
        std::puts("reservado");
        std::fflush(stdout);
        for (;;) QThread::sleep(60);
    }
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
    velkor::MarcaExecucao marca(QString::fromLocal8Bit(argv[1]));
    std::puts("marcado");
    std::fflush(stdout);
    if (argc > 2 && qstrcmp(argv[2], "fecha") == 0) return 0;
    for (;;) QThread::sleep(60);
}
