/*
 * Puts a copy of the test database on a server with two connections, and uses the step hook of
 * LeituraDeUmMomento to commit from the second one in the middle of a reading. muda() has to
 * succeed before either write method is called, as it creates the second connection.
 */
#include "momentoservidor.h"

#include "core/database/dm.h"

#include <QFile>

namespace velkor::teste {

MomentoNoServidor::MomentoNoServidor() = default;

MomentoNoServidor::~MomentoNoServidor()
{
    LeituraDeUmMomento::DefinePasso({});
    m_outra.reset();
}

bool MomentoNoServidor::muda(TDm &dm, const QString &arquivo, QString *erro)
{
    if (!m_servidor.inicia(erro)) return false;
    const QString noServidor = m_servidor.pasta() + QStringLiteral("/MOMENTO.FDB");
    // Closed before the copy, so this connection does not write to the file meanwhile.
    dm.Desconecta();
    if (!QFile::copy(arquivo, noServidor)) {
        *erro = QStringLiteral("cópia do banco para o servidor");
        return false;
    }
    QFile::setPermissions(noServidor, QFile::ReadOwner | QFile::WriteOwner);
    const QString database = m_servidor.database(noServidor);
    dm.ConectaBanco(database, QStringLiteral("SYSDBA"), m_servidor.senha());
    m_outra = std::make_unique<TDm>(QStringLiteral("outraEstacao"));
    m_outra->ConectaBanco(database, QStringLiteral("SYSDBA"), m_servidor.senha());
    return true;
}

void MomentoNoServidor::gravaNaOutra(const std::function<void(TDm &)> &grava)
{
    Transacao t(*m_outra);
    grava(*m_outra);
    t.confirma();
}

bool MomentoNoServidor::gravaDuranteLeitura(int passo, const std::function<void(TDm &)> &grava,
                                            const std::function<void()> &le)
{
    bool gravou = false;
    LeituraDeUmMomento::DefinePasso([&](int p) {
        if (p != passo || gravou) return;
        // Set before the write, so a later snapshot reaching the same step does not commit again.
        gravou = true;
        gravaNaOutra(grava);
    });
    try {
        le();
    } catch (...) {
        // The hook refers to locals of this call, so it is removed on an exception too.
        LeituraDeUmMomento::DefinePasso({});
        throw;
    }
    LeituraDeUmMomento::DefinePasso({});
    return gravou;
}

}  // namespace velkor::teste
