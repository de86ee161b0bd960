#pragma once
// Schema migrations: numbered scripts ("0003_financeiro.sql") applied in
// order, each in one transaction; config.cfg_versao holds the number of the
// last script applied whole. The program's own scripts and the ones the
// self-update downloads go through the same runner.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace velkor {

class TDm;

struct ScriptBanco {
    int numero = 0;
    QString nome;
    QString texto;
    // The update server's scripts hold one statement per line.
    bool umaInstrucaoPorLinha = false;
};

struct ResultadoMigracao {
    int versaoInicial = 0;
    int versaoFinal = 0;
    int scriptComFalha = 0;  // 0 when every script applied
    QString erro;
    QString instrucao;
    bool naConfirmacao = false;  // every statement ran; the engine refused the commit
    // What the scripts applied have to tell the office (a change they made to
    // data the users chose), oldest first.
    QStringList avisos;
    // Set by the run with a backup (MigraComCopia, preparabanco.h): why no
    // script could run at all, the backup made before the first script (empty
    // once a success removed it), and whether the database went back to it
    // after a failure.
    QString impedimento;
    QString copia;
    bool restaurado = false;
    QString falhaRestauracao;  // why the backup could not go back (it is still marked)
    bool ok() const { return scriptComFalha == 0 && impedimento.isEmpty(); }
};

// What a run tells as it goes; any may be empty. passo: each script begun
// and committed; instrucao: each statement about to run; scriptAberto: each
// script's transaction begun, before its first statement (whatever it notes
// then comes before all the script does).
struct AvisosMigracao {
    std::function<void(const QString &)> passo;
    std::function<void(const QString &)> instrucao;
    std::function<void()> scriptAberto;
};

// The scripts built into the program.
QList<ScriptBanco> ScriptsDoPrograma();
// "NNNN_name.sql" files of a folder, by number.
QList<ScriptBanco> ScriptsDaPasta(const QString &pasta);

// Splits a script into statements the way isql does: ";" ends a statement,
// "SET TERM" changes the terminator for PSQL bodies, comments are dropped,
// quoted text is left alone.
QStringList DivideInstrucoes(const QString &texto);
// The statements of a script, in either of its forms.
QStringList InstrucoesDoScript(const ScriptBanco &script);

// cfg_versao of the database; 0 for a database without the configuration row.
int VersaoBanco(TDm &dm);

// Applies every script newer than the database, in order, and stops at the
// first failure; what that script did is rolled back. Each script first locks
// the configuration row, so two workstations never apply the same script.
// Firebird cannot run DML on a table created in the same transaction: a script
// that creates a table leaves filling it to a later script.
// Each script commits together with its version row; only the script that
// creates the configuration table (the first one of a new database) has its
// row written in a second transaction: a run that stopped between the two
// leaves that table without its row, and the next run writes the version of
// the script that created it and goes on from there. A new local database is
// built in a file of its own until complete (preparabanco.h).
ResultadoMigracao AplicaScripts(TDm &dm, const QList<ScriptBanco> &scripts, const AvisosMigracao &avisos = {});

}  // namespace velkor
