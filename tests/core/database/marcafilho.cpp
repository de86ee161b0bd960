// A run of its own for the mark tests: takes the mark of the file it is
// given, says so on its output and, unless told to end cleanly, waits to be
// killed.

#include "core/database/marcaexecucao.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    velkor::MarcaExecucao marca(QString::fromLocal8Bit(argv[1]));
    std::puts("marcado");
    std::fflush(stdout);
    if (argc > 2 && qstrcmp(argv[2], "fecha") == 0) return 0;
    for (;;) QThread::sleep(60);
}
