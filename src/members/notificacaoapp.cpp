#include "members/notificacaoapp.h"

#include "core/base/cifra.h"
#include "core/base/instalacao.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/database/auditoria.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/network/servicos.h"
#include "core/network/exportacao.h"
#include "members/valoressql.h"

#include <QSqlQuery>

namespace velkor {

QUrl EnderecoAppCliente(const QString &endpoint)
{
    const QString base = Instalacao::valor(QStringLiteral("servicos/appcliente")).toString().trimmed();
    if (base.isEmpty()) return {};
    return QUrl(base + QStringLiteral("/ws/appcliente/") +
                QString::fromLatin1(QUrl::toPercentEncoding(sessao().InfoCfg.Cfg_CodCLiente.trimmed())) +
                QStringLiteral("/") + endpoint);
}

QString ChaveDoDiaAppCliente(const QDate &hoje)
{
    const QString acesso = Instalacao::valor(QStringLiteral("servicos/appclientechave")).toString();
    return GeraMd5(acesso + formataData(hoje));
}

Desfecho IncluiNotificacaoApp(TDm &dm, const NotificacaoApp &n, qint64 *codigo)
{
    qint64 cod = 0;
    OpcoesGravacao o;
    o.form = QStringLiteral("Cadastro de notificação");
    o.falha = QStringLiteral("Erro ao incluir notificação, tente novamente mais tarde");
    o.caixa = MsgInformacao;
    const Desfecho gravou = ExecutaGravacao(dm, o, [&]() -> Desfecho {
        cod = dm.GeraCodigo(QStringLiteral("gen_pessoappnotificacao"));
        dm.executa(QStringLiteral("insert into pessoappnotificacao (pap_codigo, pap_titulo, pap_descricao, "
                                  "pap_linkimagem, pap_linkvideo, pes_cpf, pap_data, pap_hora) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {cod, sqlvalor::texto(n.titulo.trimmed().left(100)), sqlvalor::texto(n.descricao.trimmed().left(500)),
                    sqlvalor::texto(n.imagem.trimmed()), sqlvalor::texto(n.video.trimmed()),
                    sqlvalor::texto(n.cpf.trimmed()), sqlvalor::data(n.data), sqlvalor::texto(n.hora.trimmed())});
        return Desfecho::feito();
    });
    if (!gravou.ok()) return gravou;
    if (codigo) *codigo = cod;

    const QUrl url = EnderecoAppCliente(QStringLiteral("setnotificaapp.php"));
    if (url.isEmpty())
        return Desfecho::feito(QStringLiteral("Notificação gravada, mas não enviada: o serviço do aplicativo do "
                                              "cliente não está configurado."));
    QString dados;
    {
        QSqlQuery q = dm.executa(
            QStringLiteral("select pap_titulo as \"not_titulo\", pap_descricao as \"not_descricao\", "
                           "pap_data as \"not_data\", pap_hora as \"not_hora\", pes_cpf as \"pes_cpf\", "
                           "'0' as \"not_excluida\", '0' as \"not_visualizada\", pap_linkimagem as \"not_imagem\", "
                           "pap_linkvideo as \"not_video\" from pessoappnotificacao where pap_codigo = ?"),
            {cod});
        dados = DataSetParaJson(q).json;
    }
    const QByteArray corpo = "chave=" + QUrl::toPercentEncoding(ChaveDoDiaAppCliente(QDate::currentDate())) +
                             "&dados=" + QUrl::toPercentEncoding(dados);
    const RespostaHttp r = RequisicaoHttp("POST", url, corpo);
    const QString resposta = QString::fromUtf8(r.corpo).trimmed();
    if (r.status != 200 || !resposta.isEmpty()) {
        const QString motivo = r.status == 0 ? r.erro
                               : r.status != 200 ? QStringLiteral("HTTP ") + QString::number(r.status)
                                                 : resposta;
        return Desfecho::feito(QStringLiteral("Notificação gravada, mas o aplicativo não a recebeu (") + motivo +
                               QStringLiteral(")."));
    }
    ExecutaGravacao(dm, o.form, [&]() -> Desfecho {
        dm.executa(QStringLiteral("update pessoappnotificacao set pap_dthrenvioweb = current_timestamp "
                                  "where pap_codigo = ?"),
                   {cod});
        return Desfecho::feito();
    });
    GravaLogApp(QStringLiteral("INCLUSÃO DE NOTIFICAÇÃO COD ") + QString::number(cod), true);
    return Desfecho::feito(QStringLiteral("Notificação incluida com sucesso."));
}

}  // namespace velkor
