/*
 * Stores a notification, posts it to the client-app service and marks it once accepted. The row is
 * recorded before the post, and the posted text is read back from it, so the service gets the
 * values as trimmed and cut for storage. A refusal by the client or the service therefore still
 * leaves a stored row, without the sending time.
 */
#include "members/notificacaoapp.h"

#include "core/base/locale.h"
#include "core/base/sqlliterals.h"
#include "core/base/logerro.h"
#include "core/database/auditoria.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/network/appcliente.h"
#include "core/network/exportacao.h"
#include "members/valoressql.h"

#include <QSqlQuery>

namespace velkor {

namespace {
const QString FormNotificacao = QStringLiteral("Cadastro de notificação");

// Counts as done because the row exists; only the alert box and the text tell it from an accepted
// notification.
Desfecho naoAceita(const QString &motivo)
{
    Desfecho d = Desfecho::feito(QStringLiteral("Notificação gravada, mas não aceita pelo aplicativo: ") + motivo);
    d.caixa = MsgAlerta;
    return d;
}
}  // namespace

QString TabelaNotificacaoApp(TDm &dm, qint64 codigo)
{
    // The aliases become the member names of the JSON, so renaming one changes what the service
    // receives. The excluded and viewed flags are constants, not columns of the table.
    QSqlQuery q = dm.executa(
        QStringLiteral("select pap_titulo as not_titulo, pap_descricao as not_descricao, pap_data as not_data, "
                       "pap_hora as not_hora, pes_cpf, '0' as not_excluida, '0' as not_visualizada, "
                       "pap_linkimagem as not_imagem, pap_linkvideo as not_video "
                       "from pessoappnotificacao where pap_codigo = ?"),
        {codigo});
    return DataSetParaJson(q).json;
}

Desfecho IncluiNotificacaoApp(TDm &dm, const ClienteAppCliente &cliente, const NotificacaoApp &n, qint64 *codigo)
{
    // The app shows the notice at that time of the day: 25:70 is none, and
    // nothing is stored or sent with it. No hour at all stays allowed.
    if (!n.hora.trimmed().isEmpty() && !interpretaHora(n.hora).isValid()) {
        Desfecho r = Desfecho::recusado(MensagemHoraInvalida(RotuloHoraNotificacao, n.hora));
        r.campos = {RotuloHoraNotificacao};
        return r;
    }
    qint64 cod = 0;
    OpcoesGravacao o;
    o.form = FormNotificacao;
    o.falha = QStringLiteral("Erro ao incluir notificação, tente novamente mais tarde");
    o.caixa = MsgInformacao;
    const Desfecho gravou = ExecutaGravacao(dm, o, [&]() -> Desfecho {
        // The code is drawn before the insert because the caller, the post and the later mark all
        // need it.
        cod = dm.GeraCodigo(QStringLiteral("gen_pessoappnotificacao"));
        dm.executa(QStringLiteral("insert into pessoappnotificacao (pap_codigo, pap_titulo, pap_descricao, "
                                  "pap_linkimagem, pap_linkvideo, pes_cpf, pap_data, pap_hora) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {cod, sqlvalor::texto(CortaComoGravado(n.titulo.trimmed(), 100)), sqlvalor::texto(CortaComoGravado(n.descricao.trimmed(), 500)),
                    sqlvalor::texto(n.imagem.trimmed()), sqlvalor::texto(n.video.trimmed()),
                    sqlvalor::texto(n.cpf.trimmed()), sqlvalor::data(n.data), sqlvalor::texto(n.hora.trimmed())});
        return Desfecho::feito();
    });
    if (!gravou.ok()) return gravou;
    // Set before the post, so the caller has the code even when the service does not accept the
    // notification.
    if (codigo) *codigo = cod;

    // A client that already states a refusal ends it here: nothing is posted and no error is
    // logged.
    const QString recusa = cliente.recusa();
    if (!recusa.isEmpty()) return naoAceita(recusa);
    const QString script = QStringLiteral("setnotificaapp.php");
    const RespostaAppCliente r = cliente.enviaFormulario(script, TabelaNotificacaoApp(dm, cod), QDate::currentDate());
    // The service takes a notification by answering nothing.
    if (!r.ok() || !r.texto.isEmpty()) {
        // An answer with text is itself the reason, cut to 300 characters; a failed post gives the
        // client's own reason.
        const QString motivo = r.ok() ? r.texto.left(300) : r.motivo();
        // A failure to write the log is swallowed, so the user still learns why the notification
        // was not accepted.
        try {
            // The address and the reason go in through a single arg call, so a percent sequence in
            // the address, such as "%3", is not taken for the next placeholder.
            GravaLogErro(QStringLiteral("Notificação %1 não aceita (%2): %3")
                             .arg(cod)
                             .arg(cliente.endpoint(script).toString(), motivo),
                         QString(), FormNotificacao);
        } catch (const std::exception &) {
        }
        return naoAceita(motivo);
    }
    // A recording of its own, since the insert ended before the post; the sending time comes from
    // the database clock.
    const Desfecho marcou = ExecutaGravacao(dm, FormNotificacao, [&]() -> Desfecho {
        dm.executa(QStringLiteral("update pessoappnotificacao set pap_dthrenvioweb = current_timestamp "
                                  "where pap_codigo = ?"),
                   {cod});
        return Desfecho::feito();
    });
    if (!marcou.ok()) return marcou;
    GravaLogApp(QStringLiteral("INCLUSÃO DE NOTIFICAÇÃO COD ") + QString::number(cod), true);
    return Desfecho::feito(QStringLiteral("Notificação incluida com sucesso."));
}

}  // namespace velkor
