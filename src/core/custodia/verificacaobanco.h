#pragma once
// The database check of the maintenance tools: the engine's own validation of
// every page, which finds what a killed engine may leave behind (orphan pages,
// data pages their pointer page no longer names) long before a query trips
// over it; and, for a damaged local file, the mend a failed migration uses:
// backup and restore into a fresh file, the damaged one kept aside.

#include "core/base/desfecho.h"
#include "core/base/progresso.h"

#include <QString>
#include <QStringList>

namespace velkor {

class TDm;

struct ResultadoVerificacao {
    bool executada = false;  // the engine ran the check; false: `erro` says why not
    QString erro;
    QStringList achados;   // the engine's summary, one count a line, in Portuguese
    QStringList detalhes;  // the engine's own lines, with the table each is about
    bool integro() const { return executada && achados.isEmpty(); }
    // What the check tells the user.
    QString mensagem() const;
};

// Checks a database that has no attachment open (the check needs it alone).
ResultadoVerificacao VerificaBanco(const QString &database, const QString &usuario, const QString &senha);

struct ResultadoCorrecao {
    bool ok = false;     // the mended file took the database's place
    QString deLado;      // where the damaged file was kept
    QString erro;        // why nothing changed
    ResultadoVerificacao verificacao;  // the mended database's own check
    QString mensagem() const;
};

// The name the damaged file takes beside the database when it is mended.
QString ArquivoDanificado(const QString &database);

// Mends a local database file with no attachment open: the engine marks what
// it cannot read on a throwaway copy, a backup of that copy is restored beside
// the database and takes its place, and the damaged file stays aside. A
// failure at any step leaves the database as it was.
ResultadoCorrecao CorrigeBanco(const QString &database, const QString &usuario, const QString &senha,
                               const Progresso &p = {});

// The tool on the program's connection, which is closed while the engine
// works and opened again. Check: done when sound; damage in a local file asks
// whether to mend it; in a server's, it says the mend is the server's; a check
// that could not run is an error. Mend: done when the mended file checks
// sound.
Desfecho VerificacaoDoBanco(TDm &dm, const Progresso &p = {});
Desfecho CorrecaoDoBanco(TDm &dm, const Progresso &p = {});

}  // namespace velkor
