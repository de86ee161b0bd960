#include "members/fichaassociado.h"

#include "core/base/carimbos.h"
#include "core/base/instalacao.h"
#include "core/base/locale.h"
#include "core/database/auditoria.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/network/servicos.h"
#include "members/dmassociado.h"

#include <QSqlQuery>

namespace velkor {

namespace {
const QString CrFicha = QStringLiteral("\r");

QString numeroFicha(qint64 n) { return QString::number(n); }

// The state of a title now, read under lock inside the write.
struct EstadoTituloFicha {
    bool existe = false;
    Money pago;
    qint64 convenio = 0, remessa = 0, retorno = 0;
};
EstadoTituloFicha estadoAtualFicha(TDm &dm, qint64 serie, int parcela)
{
    QSqlQuery q = dm.executa(QStringLiteral("select coalesce(rpg_vlrpago,0), coalesce(fcv_codigo,0), "
                                            "coalesce(rem_codigo,0), coalesce(ret_codigo,0) from recpag "
                                            "where rpg_codigo = ? and rpg_parcela = ? with lock"),
                             {serie, parcela});
    EstadoTituloFicha e;
    if (!q.next()) return e;
    e.existe = true;
    e.pago = Money::fromVariant(q.value(0));
    e.convenio = q.value(1).toLongLong();
    e.remessa = q.value(2).toLongLong();
    e.retorno = q.value(3).toLongLong();
    return e;
}

// The title leaves with its cost-centre shares.
void apagaTituloFicha(TDm &dm, qint64 serie, int parcela)
{
    dm.executa(QStringLiteral("delete from rpgctcusto where rpg_codigo = ? and rpg_parcela = ?"), {serie, parcela});
    dm.executa(QStringLiteral("delete from recpag where rpg_codigo = ? and rpg_parcela = ?"), {serie, parcela});
}

const QString JaRecebidaFicha = QStringLiteral("Essa parcela já foi recebida, sendo assim nâo é possível mais excluí-la.");
const QString NaoMaisPendenteFicha =
    QStringLiteral("O título mudou desde que a lista foi aberta (foi recebido ou excluído), nada foi feito.");

QString perguntaFicha(const QString &inicio, const TituloFicha &t)
{
    return inicio + CrFicha + QStringLiteral("Valor : ") + t.pendente.toBr() + CrFicha + QStringLiteral("Com vencimento em :") +
           formataData(t.vencimento) + QStringLiteral(" ?");
}
}  // namespace

TituloFicha TituloDaLinha(const Linhas &l, int linha)
{
    TituloFicha t;
    const auto v = [&](const char *c) { return l.valor(linha, QString::fromLatin1(c)); };
    t.serie = v("RPG_CODIGO").toLongLong();
    t.parcela = v("RPG_PARCELA").isNull() ? 1 : v("RPG_PARCELA").toInt();
    t.tipo = v("RPG_TIPO").toString();
    t.valor = Money::fromVariant(v("RPG_VALOR"));
    t.pago = Money::fromVariant(v("RPG_VLRPAGO"));
    t.pendente = Money::fromVariant(v("RPG_VLRPENDENTE"));
    t.vencimento = v("RPG_DTVENCIMENTO").toDate();
    t.remessa = v("REM_CODIGO").toLongLong();
    t.retorno = v("RET_CODIGO").toLongLong();
    t.convenio = v("FCV_CODIGO").toLongLong();
    t.nossoNumero = v("RPG_NOSSONUMERO").toString().trimmed();
    t.remocao = t.remessa;  // the removals' list names the removal number rem_codigo
    t.removido = v("RPG_REMOVIDO").toString();
    t.enderecoRemocao = v("RPG_ENDERECOREMOCAO").toString();
    return t;
}

Linhas LeAbaFicha(TDm &dm, AbaFicha aba, const QVariant &parametro)
{
    using A = AbaFicha;
    const QString *sql = nullptr;
    switch (aba) {
    case A::Mensalidade: sql = &TDmAssociado::SqlMensalidade; break;
    case A::Remocao: sql = &TDmAssociado::SqlRemocao; break;
    case A::Equipamento: sql = &TDmAssociado::SqlEquipamento; break;
    case A::Historico: sql = &TDmAssociado::SqlHistorico; break;
    case A::Evento: sql = &TDmAssociado::SqlEvento; break;
    case A::SCPC: sql = &TDmAssociado::SqlSCPC; break;
    case A::HistCobranca: sql = &TDmAssociado::SqlHistCobranca; break;
    case A::Consulta: sql = &TDmAssociado::SqlConsulta; break;
    case A::RequisicaoConsulta: sql = &TDmAssociado::SqlRequisicaoConsulta; break;
    case A::Anexo: sql = &TDmAssociado::SqlAnexo; break;
    case A::NotificacaoApp: sql = &TDmAssociado::SqlNotificacaoApp; break;
    }
    return LeLinhas(dm, *sql, {parametro});
}

int PrimeiraPendente(const Linhas &m)
{
    for (int i = 0; i < m.tamanho(); ++i)
        if (Money::fromVariant(m.valor(i, QStringLiteral("RPG_VLRPENDENTE"))) > Money()) return i;
    return m.tamanho() - 1;
}

Desfecho ConfereExclusaoMensalidade(const TituloFicha &t, bool podeQualquerDia, const QDate &dtCadAux, QString *aviso)
{
    if (t.serie == 0) return Desfecho::recusado(QStringLiteral("Selecione uma mensalidade para excluir."));
    if (!podeQualquerDia && QDate::currentDate() != dtCadAux)
        return Desfecho::recusado(QStringLiteral("Você não possui permissão para excluir mensalidade."));
    if (!t.pago.isZero()) return Desfecho::recusado(JaRecebidaFicha);
    if (t.convenio != 0)
        return Desfecho::recusado(
            QStringLiteral("Essa parcela não pode ser excluída pois está vinculada ao fechamento de convênio nº ") +
            numeroFicha(t.convenio));
    if (aviso) {
        aviso->clear();
        if (t.remessa != 0)
            *aviso = QStringLiteral("Essa parcela está vinculada a uma remessa tenha certeza que você baixou o título "
                                    "no banco para não ter problemas.");
        else if (!t.nossoNumero.isEmpty())
            *aviso = QStringLiteral("Foi emitido um boleto dessa parcela, para um cancelamento mais seguro tenha em "
                                    "mãos o carnê do associado.");
    }
    return Desfecho::confirmar(perguntaFicha(QStringLiteral("Deseja excluir a ") + t.tipo, t));
}

Desfecho ExcluiMensalidade(TDm &dm, qint64 membro, const TituloFicha &t, const QString &tela)
{
    const OpcoesGravacao o{.form = tela, .falha = QStringLiteral("Não é possível excluir a parcela selecionada.")};
    return ExecutaGravacao(dm, o, [&]() -> Desfecho {
        const EstadoTituloFicha e = estadoAtualFicha(dm, t.serie, t.parcela);
        if (!e.existe || !e.pago.isZero() || e.convenio != 0) return Desfecho::recusado(NaoMaisPendenteFicha, MsgAlerta);
        apagaTituloFicha(dm, t.serie, t.parcela);
        GravaEventoPessoa(numeroFicha(membro), tela, QStringLiteral("PARCELA EXCLUÍDA"), false, QStringLiteral("0"),
                          QStringLiteral("EXCLUSÃO DE MENSALIDADE") + CrFicha + QStringLiteral("CÓDIGO : ") +
                              numeroFicha(t.serie) + CrFicha + QStringLiteral(" - PARCELA : ") + numeroFicha(t.parcela) + CrFicha +
                              QStringLiteral(" - VENCIMENTO : ") + formataData(t.vencimento) + CrFicha +
                              QStringLiteral(" - VALOR : ") + t.valor.toBr() + CrFicha + QStringLiteral(" - REMESSA : ") +
                              numeroFicha(e.remessa) + CrFicha + QStringLiteral(" - RETORNO : ") + numeroFicha(e.retorno));
        return Desfecho::feito(QStringLiteral("Mensalidade excluída com sucesso."));
    });
}

Desfecho ConfereCancelamentoRemessa(const TituloFicha &t)
{
    if (t.serie == 0 || t.remessa == 0)
        return Desfecho::recusado(QStringLiteral("Essa mensalidade não está vinculada a nenhum arqiuvo de remessa."));
    if (t.retorno != 0)
        return Desfecho::recusado(QStringLiteral("Esse título já foi recebido através de uma importação de retorno, "
                                                 "sendo assim não é possível mais excluir a remessa."));
    return Desfecho::confirmar(perguntaFicha(QStringLiteral("Deseja remover a remessa do título  ") + t.tipo, t));
}

Desfecho CancelaRemessa(TDm &dm, qint64 membro, const TituloFicha &t, const QString &tela)
{
    const OpcoesGravacao o{.form = tela, .falha = QStringLiteral("Erro ao remover título da remessa.")};
    return ExecutaGravacao(dm, o, [&]() -> Desfecho {
        const EstadoTituloFicha e = estadoAtualFicha(dm, t.serie, t.parcela);
        if (!e.existe || e.remessa == 0 || e.retorno != 0) return Desfecho::recusado(NaoMaisPendenteFicha, MsgAlerta);
        dm.executa(QStringLiteral("update recpag set rem_codigo = 0, rpg_dtrem = null where rpg_codigo = ? and "
                                  "rpg_parcela = ?"),
                   {t.serie, t.parcela});
        GravaEventoPessoa(numeroFicha(membro), tela, QStringLiteral("PARCELA REMOVIDA DA REMESSA"), false,
                          QStringLiteral("1"),
                          QStringLiteral("CÓDIGO : ") + numeroFicha(t.serie) + QStringLiteral(" - PARCELA : ") +
                              numeroFicha(t.parcela) + QStringLiteral(" - VENCIMENTO : ") + formataData(t.vencimento) +
                              QStringLiteral(" - VALOR : ") + t.valor.toBr() + QStringLiteral(" - REMESSA : ") +
                              numeroFicha(e.remessa));
        return Desfecho::feito(QStringLiteral("Título removido da remessa com sucesso."));
    });
}

Desfecho ConfereExclusaoRemocao(const TituloFicha &t, bool permitido)
{
    if (t.serie == 0) return Desfecho::recusado(QStringLiteral("Selecione uma remoção para excluir."));
    if (!permitido) return Desfecho::recusado(QStringLiteral("Você não possui permissão para excluir remoções."));
    if (!t.pago.isZero())
        return Desfecho::recusado(
            QStringLiteral("Essa remoção já foi recebida, sendo assim nâo é possível mais excluí-la."));
    if (t.convenio != 0)
        return Desfecho::recusado(
            QStringLiteral("Essa remoção não pode ser excluída pois está vinculada ao fechamento de convênio nº ") +
            numeroFicha(t.convenio));
    return Desfecho::confirmar(perguntaFicha(QStringLiteral("Deseja excluir a remoção"), t));
}

Desfecho ExcluiRemocao(TDm &dm, qint64 membro, const TituloFicha &t, const QString &tela)
{
    const OpcoesGravacao o{.form = tela, .falha = QStringLiteral("Erro ao excluir remoção.")};
    return ExecutaGravacao(dm, o, [&]() -> Desfecho {
        // the removal is the series' first instalment of that value
        QSqlQuery q = dm.executa(QStringLiteral("select 1 from recpag where rpg_codigo = ? and rpg_parcela = 1 and "
                                                "rpg_valor = ? and coalesce(rpg_vlrpago,0) = 0 and "
                                                "coalesce(fcv_codigo,0) = 0 with lock"),
                                 {t.serie, t.valor.toSql()});
        if (!q.next()) return Desfecho::recusado(NaoMaisPendenteFicha, MsgAlerta);
        q.finish();
        apagaTituloFicha(dm, t.serie, 1);
        GravaEventoPessoa(numeroFicha(membro), tela, QStringLiteral("EXCLUSÃO DE REMOÇÃO"), false, QStringLiteral("1"),
                          QStringLiteral("EXCLUSÃO DE REMOÇÃO") + CrFicha + QStringLiteral("CÓDIGO : ") + numeroFicha(t.serie) +
                              CrFicha + QStringLiteral(" - PARCELA : 1") + CrFicha + QStringLiteral(" - VENCIMENTO : ") +
                              formataData(t.vencimento) + CrFicha + QStringLiteral(" - VALOR : ") + t.valor.toBr() + CrFicha +
                              QStringLiteral(" - REMOVIDO : ") + t.removido + CrFicha +
                              QStringLiteral(" - END.REMOÇÃO : ") + t.enderecoRemocao);
        return Desfecho::feito(QStringLiteral("Remoção excluída com sucesso."));
    });
}

Desfecho ConfereExclusaoEmprestimo(const TituloFicha &t, bool permitido)
{
    if (t.serie == 0)
        return Desfecho::recusado(
            QStringLiteral("Selecione uma lançamento de financeiro do equipamento para excluir."));
    if (!permitido) return Desfecho::recusado(QStringLiteral("Você não possui permissão para excluir mensalidade."));
    if (!t.pago.isZero()) return Desfecho::recusado(JaRecebidaFicha);
    return Desfecho::confirmar(perguntaFicha(QStringLiteral("Deseja excluir o valor referente a empréstimo"), t));
}

Desfecho ExcluiEmprestimo(TDm &dm, qint64 membro, const TituloFicha &t, const QString &tela)
{
    const OpcoesGravacao o{.form = tela, .falha = QStringLiteral("Não é possível excluir a parcela selecionada.")};
    return ExecutaGravacao(dm, o, [&]() -> Desfecho {
        const EstadoTituloFicha e = estadoAtualFicha(dm, t.serie, t.parcela);
        if (!e.existe || !e.pago.isZero()) return Desfecho::recusado(NaoMaisPendenteFicha, MsgAlerta);
        apagaTituloFicha(dm, t.serie, t.parcela);
        GravaEventoPessoa(numeroFicha(membro), tela, QStringLiteral("PARCELA REF EMPRÉSTIMO EXCLUÍDA"), false,
                          QStringLiteral("1"),
                          QStringLiteral("EXCLUSÃO DE VALOR REF. EMPRÉSTIMO ") + CrFicha + QStringLiteral("CÓDIGO : ") +
                              numeroFicha(t.serie) + CrFicha + QStringLiteral(" - PARCELA : ") + numeroFicha(t.parcela) + CrFicha +
                              QStringLiteral(" - VENCIMENTO : ") + formataData(t.vencimento) + CrFicha +
                              QStringLiteral(" - VALOR : ") + t.valor.toBr());
        return Desfecho::feito(QStringLiteral("Mensalidade excluída com sucesso."));
    });
}

Desfecho ConfereExclusaoHistorico(bool temLinha, bool permitido)
{
    if (!temLinha) return Desfecho::recusado(QStringLiteral("Não existe histórico para exclusão."));
    if (!permitido)
        return Desfecho::recusado(QStringLiteral("Você não possui permissão para exclusão de histórico."));
    return Desfecho::confirmar(QStringLiteral("Confirma exclusão do histórico ?"));
}

Desfecho ExcluiHistorico(TDm &dm, qint64 codigo, const QString &tela)
{
    const OpcoesGravacao o{.form = tela, .falha = QStringLiteral("Não foi possível excluir o histórico.")};
    return ExecutaGravacao(dm, o, [&]() -> Desfecho {
        dm.executa(QStringLiteral("update pessoahistorico set phi_excluido = 1, phi_dthrexclusao = current_timestamp, "
                                  "phi_micrologexc = ? where phi_codigo = ?"),
                   {UsuarioLog(), codigo});
        return Desfecho::feito();
    });
}

Desfecho ConfereReimpressaoRecibo(bool temLinha, const Money &pendente)
{
    if (!temLinha) return Desfecho::recusado(QStringLiteral("Selecione um título para imprimir o recibo."));
    if (!pendente.isZero())
        return Desfecho::recusado(QStringLiteral("Não é possível imprimir recibo de um título pendente."));
    return Desfecho::confirmar(QStringLiteral("Deseja re-imprimir o recibo ?"));
}

std::optional<qint64> BaixaDoTitulo(TDm &dm, qint64 serie, int parcela)
{
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select bxa_codigo from baixa where rpg_codigo = ? and rpg_parcela = ? "
                                             "order by bxa_codigo desc"),
                              {serie, parcela});
    if (l.vazio()) return std::nullopt;
    return l.valores.first().value(0).toLongLong();
}

QUrl EnderecoZeraSenhaApp(const QString &cpf)
{
    const QString base = Instalacao::valor(QStringLiteral("servicos/appcliente")).toString().trimmed();
    if (base.isEmpty()) return {};
    const QString acesso = Instalacao::valor(QStringLiteral("servicos/appclienteacesso"), QStringLiteral("6215H8"))
                               .toString()
                               .trimmed();
    QUrl url(base + QStringLiteral("/ws/appcliente/") + acesso + QStringLiteral("/resetpassword.php"));
    url.setQuery(QStringLiteral("PES_CPF=") + QString::fromLatin1(QUrl::toPercentEncoding(cpf)), QUrl::StrictMode);
    return url;
}

Desfecho ZeraSenhaApp(const QString &cpf)
{
    const QUrl url = EnderecoZeraSenhaApp(cpf);
    if (!url.isValid() || url.host().isEmpty())
        return Desfecho::recusado(QStringLiteral("O serviço do aplicativo do cliente não está configurado."));
    const RespostaHttp r = RequisicaoHttp("POST", url, QByteArrayLiteral("hremissao="));
    if (r.status < 200 || r.status > 299)
        return Desfecho::erro(QStringLiteral("Não foi possível zerar a senha do aplicativo, tente novamente mais "
                                             "tarde.") +
                              (r.erro.isEmpty() ? QString() : QStringLiteral("\r") + r.erro));
    return Desfecho::feito(QStringLiteral("Senha zerada com sucesso."));
}

}  // namespace velkor
