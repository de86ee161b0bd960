/*
 * Each query function pairs a SQL text with a column map that is built once and turns rows into
 * records, so a column renamed in one has to be renamed in the other. The two writes go through
 * one helper that runs the statement and its log entry inside a single ExecutaGravacao call. The
 * mail functions form a chain: CaixasParaEmail picks the desks, EnviaCaixasPorEmail has
 * GravaPdfCaixa draw each one and sends it, and ResumoEnvio turns the collected outcomes into the
 * text to show.
 */
#include "finance/caixatablet.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/database/auditoria.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"
#include "core/report/relatorio.h"
#include "finance/textoaparado.h"

#include <QFile>
#include <QTemporaryDir>

namespace velkor::financeiro {

namespace {

const ColunasRegistro<FechamentoTablet> &colunasFechamentoTablet()
{
    using F = FechamentoTablet;
    // The static is filled on the first call and shared by later ones. Names here must match the
    // result column names, which is why the query gives its coalesce the alias tfc_situacao.
    static const auto c = ColunasRegistro<F>()
        .inteiro(QStringLiteral("cai_codigo"), &F::caixa)
        .data(QStringLiteral("tfc_data"), &F::data)
        .texto(QStringLiteral("tfc_hora"), &F::hora)
        .inteiro(QStringLiteral("col_codigo"), &F::colaborador)
        .texto(QStringLiteral("col_nome"), &F::nome)
        .valor(QStringLiteral("tfc_credito"), &F::total)
        .momento(QStringLiteral("tfc_lancadosistema"), &F::lancado)
        .inteiro(QStringLiteral("tfc_situacao"), &F::situacao)
        .texto(QStringLiteral("tfc_versaomonitor"), &F::versao);
    return c;
}

// The tablet's receipt beside the instalment it settled, when the instalment exists.
const ColunasRegistro<MensalidadeTablet> &colunasMensalidadeTablet()
{
    using M = MensalidadeTablet;
    // Two sources meet in one record: rpg_valorbaixado is what the tablet recorded, rpg_vlrpago
    // what recpag holds. The rpg_codigo read here comes from the left-joined recpag, so a null
    // means that no instalment matched and encontrada stays false. The cai_codigo is also
    // recpag's, not the tablet desk the query filters on.
    static const auto c = ColunasRegistro<M>()
        .texto(QStringLiteral("pes_codigo"), &M::contrato)
        .texto(QStringLiteral("pes_nome"), &M::associado)
        .texto(QStringLiteral("rpg_coordenadageo"), &M::coordenada)
        .data(QStringLiteral("rpg_dtbaixa"), &M::baixa)
        .texto(QStringLiteral("rpg_dthora"), &M::hora)
        .valor(QStringLiteral("rpg_valorbaixado"), &M::pagoTablet)
        .leitura(QStringLiteral("rpg_codigo"), [](M &m, const QVariant &v) { m.encontrada = !v.isNull(); })
        .valor(QStringLiteral("rpg_vlrpago"), &M::pagoSistema)
        .texto(QStringLiteral("rpg_microlog"), &M::quemBaixou)
        .inteiro(QStringLiteral("cai_codigo"), &M::caixaBaixa);
    return c;
}

const ColunasRegistro<DepositoTablet> &colunasDepositoTablet()
{
    using D = DepositoTablet;
    static const auto c = ColunasRegistro<D>()
        .codigo(QStringLiteral("tca_codigo"), &D::codigo)
        .texto(QStringLiteral("cta_descricao"), &D::conta)
        .valor(QStringLiteral("tca_valor"), &D::valor)
        .texto(QStringLiteral("tca_nautenticacao"), &D::autenticacao);
    return c;
}

const ColunasRegistro<CaixaEmail> &colunasCaixaEmail()
{
    using C = CaixaEmail;
    static const auto c = ColunasRegistro<C>()
        .inteiro(QStringLiteral("cai_codigo"), &C::caixa)
        .inteiro(QStringLiteral("col_codigo"), &C::colaborador)
        .texto(QStringLiteral("col_nome"), &C::nome)
        .leitura(QStringLiteral("col_email"), TextoAparado(&C::email));
    return c;
}

}  // namespace

std::vector<FechamentoTablet> FechamentosTablet(TDm &dm, const FiltroTablet &f)
{
    // The fixed "where" lets each filter below simply append " and ...". The join is an inner one,
    // so a closing whose collector has no row in colaborador is not listed.
    QString sql = QStringLiteral(
        "select a.cai_codigo, a.tfc_data, a.tfc_hora, a.col_codigo, b.col_nome, a.tfc_credito, "
        "a.tfc_lancadosistema, coalesce(a.tfc_situacao,0) as tfc_situacao, a.tfc_versaomonitor from tfechamentocaixa a "
        "join colaborador b on b.col_codigo = a.col_codigo where a.cai_codigo > 0");
    // Placeholders are positional: each "?" appended to the text needs its value appended here in
    // the same order.
    QVariantList v;
    if (f.colaborador > 0) {
        sql += QStringLiteral(" and a.col_codigo = ?");
        v << f.colaborador;
    }
    // Either end may be missing, which leaves that side of the period open; both ends are
    // inclusive.
    if (f.de.isValid()) {
        sql += QStringLiteral(" and a.tfc_data >= ?");
        v << f.de;
    }
    if (f.ate.isValid()) {
        sql += QStringLiteral(" and a.tfc_data <= ?");
        v << f.ate;
    }
    // A situation never filled in counts as pending, hence the coalesce. A null or 0 is found
    // under Pendente, 1 under Baixado, and 2 or 3 under ComErro.
    switch (f.situacao) {
    case SituacaoTablet::Pendente: sql += QStringLiteral(" and coalesce(a.tfc_situacao,0) = 0"); break;
    case SituacaoTablet::Baixado: sql += QStringLiteral(" and a.tfc_situacao = 1"); break;
    case SituacaoTablet::ComErro: sql += QStringLiteral(" and a.tfc_situacao > 1"); break;
    case SituacaoTablet::Qualquer: break;
    }
    // The company is the collector's (b.emp_codigo), as the query reads none from the closing
    // itself. The list is built in a filter of its own, and its text and values are then joined to
    // the ones gathered so far.
    if (!f.empresas.empty()) {
        FiltroSql empresas;
        empresas.acrescentaLista(QStringLiteral("b.emp_codigo"), f.empresas);
        sql += empresas.condicao;
        v << empresas.valores;
    }
    sql += QStringLiteral(" order by a.tfc_data desc, a.tfc_hora desc, b.col_nome");
    const QList<FechamentoTablet> r = colunasFechamentoTablet().lista(dm, sql, v);
    return {r.begin(), r.end()};
}

std::vector<MensalidadeTablet> MensalidadesTablet(TDm &dm, int caixa)
{
    // The left join keeps receipts whose instalment is not in recpag. It needs both code and
    // parcel, since one title code can cover several parcels. A missing instalment shows 0 as paid
    // through the coalesce, just like one with nothing paid yet; only encontrada tells the two
    // apart.
    const QList<MensalidadeTablet> m = colunasMensalidadeTablet().lista(
        dm,
        QStringLiteral("select a.pes_codigo, a.pes_nome, a.rpg_coordenadageo, a.rpg_dtbaixa, a.rpg_dthora, "
                       "a.rpg_valorbaixado, r.rpg_codigo, coalesce(r.rpg_vlrpago,0) as rpg_vlrpago, r.rpg_microlog, "
                       "r.cai_codigo from tmensalidade a left join recpag r on (r.rpg_codigo = a.rpg_codigo and "
                       "r.rpg_parcela = a.rpg_parcela) where a.cai_codigo = ? order by a.rpg_dthrinclusao"),
        {caixa});
    return {m.begin(), m.end()};
}

std::vector<DepositoTablet> DepositosTablet(TDm &dm, int caixa)
{
    // The inner join supplies the account's description and leaves out a deposit whose account is
    // not in conta.
    const QList<DepositoTablet> d = colunasDepositoTablet().lista(
        dm,
        QStringLiteral("select t.tca_codigo, c.cta_descricao, t.tca_valor, t.tca_nautenticacao "
                       "from tconta t inner join conta c on (t.cta_codigo = c.cta_codigo) "
                       "where t.cai_codigo = ? order by t.tca_codigo"),
        {caixa});
    return {d.begin(), d.end()};
}

namespace {
// The statement must have exactly one "?", which receives chave. The same falha text goes to the
// options and to the refusal for zero rows.
Desfecho escreveRegistrando(TDm &dm, const QString &sql, const QVariant &chave, const QString &tela,
                            const QString &falha, const QString &sucesso)
{
    OpcoesGravacao o;
    o.form = QStringLiteral("TfrmCaixaEnviadoTablet");
    o.falha = falha;
    o.caixa = MsgInformacao;
    return ExecutaGravacao(dm, o, [&] {
        // Zero means that no row matched, for instance a deposit already deleted. The refusal
        // returns before the log line, so logsql gets no entry for a change that did not happen.
        if (dm.executaComando(sql, {chave}) == 0) return Desfecho::recusado(falha);
        GravaLogSql(sql, {chave}, tela);
        return Desfecho::feito(sucesso);
    });
}
}  // namespace

Desfecho VoltaTabletParaPendente(TDm &dm, int caixa, const QString &tela)
{
    // The success text is left empty, so a closing put back to pending carries no message of its
    // own, unlike a deleted deposit.
    return escreveRegistrando(dm, QStringLiteral("update tfechamentocaixa set tfc_situacao = 0 where cai_codigo = ?"),
                              caixa, tela, ErroAtualizarSituacao, {});
}

Desfecho ExcluiDepositoTablet(TDm &dm, qint64 deposito, const QString &tela)
{
    return escreveRegistrando(dm, QStringLiteral("delete from tconta where tca_codigo = ?"), deposito, tela,
                              ErroExcluirDeposito, DepositoExcluido);
}

std::vector<CaixaEmail> CaixasParaEmail(TDm &dm, const QDate &dia, const std::vector<int> &colaboradores)
{
    // The coalesce turns a null address into an empty one, so a single test drops both. There is
    // one row per desk: a cashier who closed two desks that day appears twice and gets two mails.
    QString sql = QStringLiteral("select c.cai_codigo, o.col_codigo, o.col_nome, o.col_email from caixa c "
                                 "join colaborador o on (o.col_codigo = c.col_codigo) "
                                 "where c.cai_status = 1 and coalesce(o.col_email,'') <> '' "
                                 "and c.cai_dtfechamento = ?");
    // The day goes in first because its "?" comes before those of the optional list.
    QVariantList v{dia};
    if (!colaboradores.empty()) {
        FiltroSql lista;
        lista.acrescentaLista(QStringLiteral("c.col_codigo"), colaboradores);
        sql += lista.condicao;
        v << lista.valores;
    }
    sql += QStringLiteral(" order by o.col_nome, c.cai_codigo");
    const QList<CaixaEmail> r = colunasCaixaEmail().lista(dm, sql, v);
    return {r.begin(), r.end()};
}

QString PeriodoPorExtenso(const QDate &dia)
{
    // The day is not padded, and upper case is applied to the whole text because the locale
    // supplies the month's name: 5 March 2026 gives "5 DE MARÇO DE 2026".
    return (QString::number(dia.day()) + QStringLiteral(" DE ") + ptBR().monthName(dia.month()) +
            QStringLiteral(" DE ") + QString::number(dia.year()))
        .toUpper();
}

void GravaPdfCaixa(TDm &dm, const CaixaEmail &c, const QDate &dia, const QString &arquivo)
{
    using namespace relatorio;
    // The desk number is bound twice, first as the argument of caixa_lancamentos and then in the
    // where. That argument already limits the entries, so the join condition is simply true.
    // Entries of nature 'C' keep their sign and others are negated: a debit of 50.00 prints as
    // -50.00. With inner joins, a desk without entries returns no rows.
    const Linhas l = LeLinhas(
        dm,
        QStringLiteral("select caixa.cai_codigo, caixa.cai_dtfechamento, caixa.cai_debito, caixa.cai_comissao, "
                       "caixa.cai_saldofechamento as cai_saldo, bancocaixa.bcx_codigo, bancocaixa.bcx_historico, "
                       "bancocaixa.bcx_natureza, "
                       "case when bancocaixa.bcx_natureza = 'C' then bancocaixa.bcx_valor "
                       "else bancocaixa.bcx_valor * -1 end as bcx_valor from caixa "
                       "inner join caixa_lancamentos(?) lancamento on 1 = 1 "
                       "inner join bancocaixa on bancocaixa.bcx_codigo = lancamento.bcx_codigo "
                       "where caixa.cai_status = 1 and caixa.cai_codigo = ? order by bancocaixa.bcx_codigo"),
        {c.caixa, c.caixa});
    Relatorio r;
    r.nome = QStringLiteral("FECHAMENTO DE CAIXA");
    const double largura = r.papel.larguraUtil();
    r.cabecalhoPagina.altura = 20;
    Controle &titulo = r.cabecalhoPagina.rotulo(0, 0, largura, 7, QStringLiteral("FECHAMENTO DE CAIXA"));
    titulo.fonte.negrito = true;
    titulo.fonte.tamanho = 12;
    titulo.alinhamento = Qt::AlignHCenter;
    r.cabecalhoPagina.rotulo(0, 9, 25, 5, QStringLiteral("PERIODO :")).fonte.negrito = true;
    r.cabecalhoPagina.rotulo(25, 9, 120, 5, PeriodoPorExtenso(dia));
    r.cabecalhoPagina.rotulo(0, 14, 25, 5, QStringLiteral("USUARIO :")).fonte.negrito = true;
    // The collector's code is padded with zeros to three digits: 7 prints as "007", while 1234
    // stays whole.
    r.cabecalhoPagina.rotulo(25, 14, 120, 5, QStringLiteral("%1 - %2").arg(c.colaborador, 3, 10, QLatin1Char('0')).arg(c.nome));
    // Every row repeats the desk's totals, so they go in the header of a group on CAI_CODIGO and
    // print once instead of on each entry.
    Grupo &g = r.adicionaGrupo(QStringLiteral("CAI_CODIGO"));
    g.cabecalho.altura = 7;
    // Each value starts 15 units after its label and is 28 wide: "D:" at 45 has its value from 60
    // to 88, just before "CUSTO:" at 90. A null mask means no number format, as for the date.
    const struct {
        const char *rotulo, *campo, *mascara;
        double x;
    } cabecalho[] = {{"DATA:", "CAI_DTFECHAMENTO", nullptr, 0},
                     {"D:", "CAI_DEBITO", ",0.00", 45},
                     {"CUSTO:", "CAI_COMISSAO", ",0.00", 90},
                     {"TOTAL:", "CAI_SALDO", ",0.00", 140}};
    for (const auto &h : cabecalho) {
        g.cabecalho.rotulo(h.x, 1, 15, 5, QString::fromLatin1(h.rotulo)).fonte.negrito = true;
        g.cabecalho.campo(h.x + 15, 1, 28, 5, QString::fromLatin1(h.campo),
                          h.mascara ? QString::fromLatin1(h.mascara) : QString());
    }
    r.cabecalhoColunas.altura = 6;
    // The last column takes whatever width is left after 160, so the amounts end at the right
    // margin whatever the paper.
    const struct {
        const char *titulo, *campo;
        double x, l;
    } colunas[] = {{"LCTO", "BCX_CODIGO", 0, 20}, {"HISTORICO", "BCX_HISTORICO", 20, 120},
                   {"STATUS", "BCX_NATUREZA", 140, 20}, {"VALOR", "BCX_VALOR", 160, largura - 160}};
    r.detalhe.altura = 5;
    r.detalhe.corAlternada = QColor(235, 235, 235);
    for (const auto &col : colunas) {
        // The QByteArray makes this compare the text; two plain char pointers would compare
        // addresses.
        const bool valor = QByteArray(col.campo) == "BCX_VALOR";
        Controle &t = r.cabecalhoColunas.rotulo(col.x, 0.5, col.l - 1, 5, QString::fromLatin1(col.titulo));
        t.fonte.negrito = true;
        Controle &d = r.detalhe.campo(col.x, 0.5, col.l - 1, 4.5, QString::fromLatin1(col.campo),
                                      valor ? QStringLiteral(",0.00") : QString());
        if (valor) t.alinhamento = d.alinhamento = Qt::AlignRight;
    }
    r.cabecalhoColunas.linha(0, 5.8, largura, 5.8);
    // The rows are copied into a source the report holds, and this must be set before gera() runs.
    r.dados = std::make_shared<DadosMemoria>(l.campos, std::vector<QVariantList>(l.valores.begin(), l.valores.end()));
    salvaPdf(r.gera(), arquivo);
}

std::vector<EnvioCaixa> EnviaCaixasPorEmail(TDm &dm, const ContaEmail &conta, const QDate &dia,
                                            const std::vector<CaixaEmail> &caixas, const QString &login,
                                            const ProgressoEnvio &progresso)
{
    std::vector<EnvioCaixa> r;
    // Never in the program's folder: a folder of our own, removed at the end.
    QTemporaryDir pasta;
    // One name serves every desk, so the attachment is called caixa.pdf for all of them, and the
    // loop has to remove the file between desks.
    const QString arquivo = pasta.filePath(QStringLiteral("caixa.pdf"));
    for (size_t i = 0; i < caixas.size(); ++i) {
        // Called before the desk is handled and counted from 1: three desks give (1,3), (2,3),
        // (3,3). The test is needed because the default is an empty std::function, and calling
        // that throws.
        if (progresso) progresso(int(i) + 1, int(caixas.size()));
        EnvioCaixa e{caixas[i], false, {}};
        try {
            // Tested inside the try, so a folder that could not be created becomes a failure on
            // each desk's record instead of ending the whole run.
            if (!pasta.isValid()) throw std::runtime_error("Não foi possível criar a pasta temporária.");
            GravaPdfCaixa(dm, caixas[i], dia, arquivo);
            MensagemEmail m;
            // Only the address used for sending is lowered; the record, and so the summary, keeps
            // it as it was read.
            m.para = {caixas[i].email.toLower()};
            m.assunto = QStringLiteral("Envio de fechamento de caixa do dia ") + formataData(dia);
            m.texto = QStringLiteral("Segue em anexo do fechamento de caixa, enviado por ") + login;
            m.anexos = {arquivo};
            // EnviaEmail reports a failure in its result, while other steps may throw. Both routes
            // end in the same record, which starts as not sent.
            const ResultadoEmail envio = EnviaEmail(conta, m);
            e.enviado = envio.enviado;
            e.erro = envio.erro;
        } catch (const std::exception &erro) {
            e.erro = QString::fromUtf8(erro.what());
        }
        // Outside the try, so it runs after success and failure alike and the next desk never
        // finds the previous desk's PDF.
        QFile::remove(arquivo);
        r.push_back(e);
    }
    return r;
}

QString ResumoEnvio(const std::vector<EnvioCaixa> &envios)
{
    QStringList enviados, falhas;
    for (const EnvioCaixa &e : envios) {
        // Name and address are given in one arg call, which replaces both places at once, so a
        // "%3" inside a name is not expanded.
        const QString desc = QStringLiteral("%1 - %2 (%3)").arg(e.caixa.caixa).arg(e.caixa.nome, e.caixa.email);
        if (e.enviado)
            enviados << desc;
        else
            falhas << desc + (e.erro.isEmpty() ? QString() : QStringLiteral(": ") + e.erro);
    }
    // An empty list has no failures either and gets this same sentence.
    if (falhas.isEmpty()) return CaixasEnviados;
    QString t;
    if (!enviados.isEmpty()) t += QStringLiteral("Caixas enviados:\n") + enviados.join(u'\n') + QStringLiteral("\n\n");
    t += QStringLiteral("Caixas não enviados:\n") + falhas.join(u'\n');
    return t;
}

}  // namespace velkor::financeiro
