// A run of its own for the mark tests: takes the mark of the file it is
// given, says so on its output and, unless told to end cleanly, waits to be
// killed. With "--reserva" first it reserves the database file instead.

#include "core/database/marcaexecucao.h"
#include "core/database/reservalocal.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    if (qstrcmp(argv[1], "--reserva") == 0) {
        if (argc < 3 || !velkor::firebird::ReservaBancoLocal(QString::fromLocal8Bit(argv[2]), nullptr)) return 3;
        std::puts("reservado");
        std::fflush(stdout);
        for (;;) QThread::sleep(60);
    }
    velkor::MarcaExecucao marca(QString::fromLocal8Bit(argv[1]));
    std::puts("marcado");
    std::fflush(stdout);
    if (argc > 2 && qstrcmp(argv[2], "fecha") == 0) return 0;
    for (;;) QThread::sleep(60);
}
