/*
 * Asks Firebird's monitoring tables, over the connection already open in the data module, how that
 * connection was made, who else is attached and whether the database is shut down. The answers
 * come back as plain values, and separate functions turn them into Portuguese messages for the
 * user. Those message functions need no connection, so they also serve when opening the database
 * has failed. No state is kept between calls.
 */
#include "core/database/estacoesbanco.h"
#include "core/database/linhas.h"

#include "core/base/erros.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace velkor {

namespace {
// "C:\Velko\Velko.exe" or "/opt/velkor/velkor": the program's own name.
QString nomeDoPrograma(QString caminho)
{
    caminho.replace(u'\\', u'/');
    // A bare name comes back whole; a path ending in a slash gives an empty text, which the caller
    // leaves out.
    return caminho.section(u'/', -1);
}
}  // namespace

bool ConexaoPeloServidor(TDm &dm)
{
    // A name with a server part reaches nothing but a server; asking the
    // engine (a snapshot of every attachment) is left for a plain path.
    if (!firebird::bancoLocal(dm.database())) return true;
    // Every user sees his own attachment.
    try {
        QSqlQuery q = dm.executa(QStringLiteral(
            "select mon$remote_protocol from mon$attachments where mon$attachment_id = current_connection"));
        // A null protocol is the one answer that gives false; a missing row counts as a server.
        return !ProximaLinha(dm, q) || !q.value(0).isNull();
    } catch (const ErroBanco &) {
        return true;
    }
}

QStringList OutrasEstacoes(TDm &dm)
{
    // Firebird keeps one monitoring snapshot per transaction, so asking again within the same
    // transaction repeats the old list. An ordinary user sees only attachments made under his own
    // name; the full list takes an administrator.
    QSqlQuery q = dm.executa(QStringLiteral("select mon$remote_host, mon$remote_address, mon$remote_process "
                                            "from mon$attachments where mon$attachment_id <> current_connection "
                                            "and mon$system_flag = 0 order by mon$attachment_id"));
    QStringList estacoes;
    while (ProximaLinha(dm, q)) {
        const QString host = q.value(0).toString().trimmed();
        // "10.0.0.7/51234": the port says nothing to the user.
        const QString endereco = q.value(1).toString().trimmed().section(u'/', 0, 0);
        const QString programa = nomeDoPrograma(q.value(2).toString().trimmed());
        QString linha = host.isEmpty() && endereco.isEmpty() ? QStringLiteral("conexão local")
                        : host.isEmpty()                     ? endereco
                        : endereco.isEmpty()                 ? host
                                                             : QStringLiteral("%1 (%2)").arg(host, endereco);
        if (!programa.isEmpty()) linha += QStringLiteral(": ") + programa;
        estacoes.append(linha);
    }
    return estacoes;
}

QString MensagemOutrasEstacoes(const QStringList &estacoes)
{
    return QStringLiteral("O banco de dados precisa ser atualizado, mas outras estações estão conectadas a ele:\n%1\n"
                          "Feche o sistema nessas estações e tente de novo; nada foi alterado.")
        .arg(estacoes.join(u'\n'));
}

bool BancoFechadoParaAtualizacao(TDm &dm)
{
    QSqlQuery q = dm.executa(QStringLiteral("select mon$shutdown_mode from mon$database"));
    // Mode 0 is a database online; no row also counts as open.
    return ProximaLinha(dm, q) && q.value(0).toInt() != 0;
}

QString MensagemBancoFechado(const QString &database)
{
    return QStringLiteral("O banco de dados \"%1\" está fechado para uma atualização, feita por outra estação ou "
                          "interrompida. Aguarde o fim dela; se nenhuma estiver em andamento, o administrador do "
                          "banco deve reabri-lo (gfix -online) antes que alguém o use.")
        .arg(database);
}

bool RecusaDeBancoFechado(const QString &erro)
{
    // Case matters here, and any text may stand between the two words, such as the file's path.
    static const QRegularExpression fechado(QStringLiteral("database .* shutdown"));
    return fechado.match(erro).hasMatch();
}

QString MensagemFalhaAbertura(const QString &database, const QString &erro)
{
    if (RecusaDeBancoFechado(erro)) return MensagemBancoFechado(database);
    // Both values go in by a single call, so a "%2" inside the path is not taken for a
    // placeholder.
    return QStringLiteral("Não foi possível abrir o banco de dados \"%1\": %2").arg(database, erro);
}

}  // namespace velkor
