#pragma once
// The other workstations attached to a database, and whether a server keeps
// it closed for an update: a database on a server is updated only while no
// one else works on it.

#include <QString>
#include <QStringList>

namespace velkor {

class TDm;

// The open connection came through a server (any network protocol, the
// server's own computer included): only the embedded engine's attachment
// has none. How the database's name is written does not tell: an address in
// IPv6 form, or a bare path the client hands to the server on its own
// computer, reach a server all the same; a name with a server part never
// reaches the embedded engine, so only a plain path costs a question to the
// engine. When the engine does not answer it is taken as a server's, the
// case that asks more.
bool ConexaoPeloServidor(TDm &dm);

// One line per other attachment ("host (address): program"); the engine's
// own attachments are not workstations.
QStringList OutrasEstacoes(TDm &dm);
// The update refused while they are attached, naming them.
QString MensagemOutrasEstacoes(const QStringList &estacoes);

// The database is in the engine's shutdown (closed to all but one
// administrator's attachment), as an update on a server leaves it while it runs.
bool BancoFechadoParaAtualizacao(TDm &dm);
// Why nobody may work on such a database.
QString MensagemBancoFechado(const QString &database);
// The engine's answer to an attachment such a database does not take
// ("database ... shutdown").
bool RecusaDeBancoFechado(const QString &erro);
// A failure to open `database`, for the user: the engine's answer of a
// database closed for an update gives its message, any other failure its own
// words.
QString MensagemFalhaAbertura(const QString &database, const QString &erro);

}  // namespace velkor
