#pragma once
// A mark beside a local database file while a run of the program has it open.
// A run that ends cleanly removes it, so a mark found at the start means the
// last run was killed or the computer went down under it: the embedded engine
// may then have left damage in the file that only its own check finds. The
// mark is whoever's ran last, of any of the database's people: the next
// start, his or another's, is told and takes it over. A mark of anyone else
// is not read (the custody's trust rule, RecusaAoLado).

#include "core/base/desfecho.h"

#include <QByteArray>
#include <QString>

namespace velkor {

// The mark of a local database file: beside it.
QString ArquivoMarcaExecucao(const QString &database);

// Lives while the run has the database open: writes the mark, remembering
// whether the last run left one; removes it when destroyed.
class MarcaExecucao {
public:
    explicit MarcaExecucao(const QString &database);
    ~MarcaExecucao();
    MarcaExecucao(const MarcaExecucao &) = delete;
    MarcaExecucao &operator=(const MarcaExecucao &) = delete;

    bool anteriorInterrompida() const { return m_interrompida; }
    // What the start tells the user: nothing after a clean stop; after a run
    // that did not end, the suggestion to check the database (an alert).
    Desfecho desfecho() const;

private:
    QString m_arquivo;
    QByteArray m_conteudo;  // what this run wrote
    bool m_interrompida = false;
};

// What the start tells the user after a run that did not end cleanly.
QString AvisoExecucaoInterrompida();

}  // namespace velkor
