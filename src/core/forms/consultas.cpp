#include "core/forms/consultas.h"

#include "core/shell/aparencia.h"
#include "core/components/comportamento.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"
#include "core/forms/ganchosformularios.h"
#include "core/base/locale.h"
#include "core/base/logerro.h"
#include "core/base/parametrocolaborador.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>

namespace velkor {

bool MostraBusca(const ResultadoBusca &r, QLineEdit *edit, QString &saida)
{
    if (r.achou) {
        saida = r.texto;
        return true;
    }
    if (r.mensagem.isEmpty()) return false;  // empty field: nothing happens
    saida.clear();
    if (edit) VoltaFoco(edit);
    Mensagem(r.mensagem, MsgInformacao);
    return false;
}

namespace {
QString textoDe(const QLineEdit *edit) { return edit ? edit->text() : QString(); }
}  // namespace

bool BuscaCodigo(const QString &busca, QLineEdit *edit, QString &saida)
{
    return MostraBusca(BuscaDescricao(busca, textoDe(edit)), edit, saida);
}

qint64 BuscaEmitente(QWidget *owner, const QString &banco, const QString &agencia, QLineEdit *rg, QLineEdit *cpf,
                     QLineEdit *nome, const QString &conta)
{
    auto e = BuscaDadosEmitente(banco, agencia, conta);
    if (!e) return 0;
    if (e->codigo == 0) {
        const auto &cadastra = ganchosFormularios().CadastraEmitente;
        if (!cadastra) {
            GravaLogErro(QStringLiteral("Cadastro de emitente indisponível."), {}, owner ? owner->objectName() : QString());
            return 0;
        }
        *e = cadastra(owner, banco, agencia, conta);
    }
    if (nome) nome->setText(e->nome);
    if (cpf) cpf->setText(e->cpfCnpj);
    if (rg) rg->setText(e->rgIe);
    return e->codigo;
}

void EmitenteDoCheque::busca(QWidget *owner, const QString &banco, const QString &agencia, const QString &conta,
                             QLineEdit *rg, QLineEdit *cpf, QLineEdit *nome)
{
    const QString chave = banco + u'|' + agencia + u'|' + conta;
    if (chave == m_chave) return;
    m_chave = chave;
    m_codigo = BuscaEmitente(owner, banco, agencia, rg, cpf, nome, conta);
}

namespace {
enum class Selecao { Nenhuma, Primeira };

void preenche(TZNCombo *combo, const QString &sql, const QVariantList &valores, bool esvazia, Selecao selecao,
              const QString &codigoPrimeiro = {}, const QString &textoPrimeiro = {}, bool comPrimeiro = false)
{
    if (esvazia) combo->clearCombo();
    if (comPrimeiro) {
        combo->Vetor << codigoPrimeiro;
        combo->addItem(textoPrimeiro);
    }
    QSqlQuery q = Dm().executa(sql, valores);
    while (ProximaLinha(Dm(), q)) {
        combo->Vetor << q.value(0).toString();
        combo->addItem(q.value(1).toString());
    }
    combo->ajustaSelecionados();
    if (selecao == Selecao::Primeira && combo->count() > 0) combo->setCurrentIndex(0);
}

}  // namespace

void PreencheCombo(TZNCombo *combo, const QString &sql, const QVariantList &valores, bool selecionaPrimeira)
{
    preenche(combo, sql, valores, true, selecionaPrimeira ? Selecao::Primeira : Selecao::Nenhuma);
}

namespace {
const QString sqlCidades = QStringLiteral(
    "select cid_codigo, cid_descricao from cidade where coalesce(cid_excluido,0) = 0 order by cid_descricao");
const QString sqlContasBoleto = QStringLiteral(
    "select cta_codigo, cta_descricao from conta where cta_codigo > 0 and cta_boleto = 1 order by cta_descricao");
}  // namespace

void CarregaLotesNfs(TZNCombo *c)
{
    preenche(c, QStringLiteral("select lnf_codigo, lnf_descricao from lotensf where coalesce(lnf_excluido,0) = 0 "
                               "order by lnf_codigo"),
             {}, true, Selecao::Primeira);
}
void CarregaCidades(TZNCombo *c) { preenche(c, sqlCidades, {}, true, Selecao::Primeira); }
void CarregaCidadesCombo(TZNCombo *c) { preenche(c, sqlCidades, {}, false, Selecao::Primeira); }
void CarregaConvenios(TZNCombo *c, bool branco)
{
    preenche(c, QStringLiteral("select cvo_codigo, cvo_nome from convenio where coalesce(cvo_excluido,0) = 0 "
                               "order by cvo_nome"),
             {}, true, Selecao::Primeira, QStringLiteral("0"), QString(), branco);
}
void CarregaMotivosCancelamento(TZNCombo *c)
{
    preenche(c, QStringLiteral("select mco_codigo, mco_descricao from motivocancelamento where "
                               "coalesce(mco_excluido,0) = 0 order by mco_descricao"),
             {}, true, Selecao::Primeira);
}
void CarregaEquipes(TZNCombo *c)
{
    preenche(c, QStringLiteral("select equ_codigo, equ_descricao from equipe where equ_codigo > 0 order by equ_descricao"),
             {}, true, Selecao::Primeira);
}
void CarregaPlanos(TZNCombo *c)
{
    preenche(c, QStringLiteral("select pla_codigo, pla_descricao from plano where coalesce(pla_excluido,0) = 0 "
                               "order by pla_descricao"),
             {}, false, Selecao::Primeira);
}
void CarregaParentescos(TZNCombo *c)
{
    preenche(c, QStringLiteral("select prt_codigo, prt_descricao from parentesco where coalesce(prt_excluido,0) = 0 "
                               "and prt_codigo > 0 order by prt_descricao"),
             {}, true, Selecao::Primeira);
}
void CarregaCentrosCusto(TZNCombo *c)
{
    // Code 0 is the "no cost centre" of titles, never a choice.
    preenche(c,
             QStringLiteral("select ctc_codigo, ctc_descricao from centrocusto where ctc_codigo > 0 "
                            "order by ctc_descricao"),
             {}, true, Selecao::Primeira);
}
void CarregaContasComBoleto(TZNCombo *c) { preenche(c, sqlContasBoleto, {}, true, Selecao::Primeira); }
void CarregaContasBoletoCombo(TZNCombo *c) { preenche(c, sqlContasBoleto, {}, true, Selecao::Primeira); }

void CarregaContas(TZNCombo *combo, const QString &tipo, const QString &restricao, int disponivel, bool qualquer)
{
    const FiltroSql f = CondicaoContasOferecidas(tipo, restricao, disponivel);
    preenche(combo,
             QStringLiteral("select cta_codigo, cta_descricao, emp_visualiza from conta where 1 = 1") + f.condicao +
                 QStringLiteral(" order by cta_descricao"),
             f.valores, false, Selecao::Nenhuma, QStringLiteral("0"), QStringLiteral("QUALQUER"), qualquer);
    combo->setMaxVisibleItems(12);
}

void CarregaContasBancoUsuario(TZNCombo *combo)
{
    if (UsuarioPossuiContas())
        preenche(combo,
                 QStringLiteral("select cta_codigo, cta_descricao from conta where cta_tipo = 1 and cta_codigo in "
                                "(select cta_codigo from colaboradorconta where col_codigo = ?) order by cta_descricao"),
                 {sessao().InfoUsuario.Usr_Codigo}, false, Selecao::Nenhuma);
    else
        preenche(combo, QStringLiteral("select cta_codigo, cta_descricao from conta where cta_tipo = 1 order by cta_descricao"),
                 {}, false, Selecao::Nenhuma);
}

namespace {
void operadores(TZNCombo *combo, const FiltroSql &condicao, bool todos, bool selecionaSoComTodos)
{
    preenche(combo,
             QStringLiteral("select col_codigo, col_nome from colaborador where coalesce(col_excluido,0) = 0 and "
                            "substring(col_paramentro from %1 for 1) = '1'")
                     .arg(pmt::TipoCaixa) +
                 condicao.condicao + QStringLiteral(" order by col_nome"),
             condicao.valores, true, todos || !selecionaSoComTodos ? Selecao::Primeira : Selecao::Nenhuma,
             QStringLiteral("0"), QStringLiteral("TODOS"), todos);
}
}  // namespace

void CarregaOperadoresCaixa(TZNCombo *c, const FiltroSql &condicao, bool todos) { operadores(c, condicao, todos, true); }
void CarregaOperadoresCaixaTodos(TZNCombo *c, const FiltroSql &condicao) { operadores(c, condicao, true, true); }

void CarregaCobradores(TZNCombo *c, const FiltroSql &condicao)
{
    preenche(c,
             QStringLiteral("select col_codigo, col_nome from colaborador where coalesce(col_excluido,0) = 0 and "
                            "substring(col_paramentro from %1 for 1) = '1'")
                     .arg(pmt::Cobrador) +
                 condicao.condicao + QStringLiteral(" and col_codigo > 0 order by col_nome"),
             condicao.valores, true, Selecao::Primeira);
}

void CarregaSituacoesCheque(TZNCombo *c, bool todos)
{
    preenche(c, QStringLiteral("select chs_codigo, chs_descricao from chequesituacao order by chs_descricao"), {}, true,
             Selecao::Primeira, QStringLiteral("0"), QStringLiteral("TODOS"), todos);
}

void CarregaClinicasMedico(TZNCombo *c, int medico)
{
    preenche(c, QStringLiteral("select c.cli_codigo, c.cli_nome from clinica c join medicoclinica m on "
                               "m.cli_codigo = c.cli_codigo where m.med_codigo = ?"),
             {medico}, true, Selecao::Primeira);
}

void CarregaEspecialidadesMedico(TZNCombo *c, int medico)
{
    preenche(c, QStringLiteral("select e.esp_codigo, e.esp_descricao from especialidade e join medicoespecialidade m "
                               "on m.esp_codigo = e.esp_codigo where m.med_codigo = ?"),
             {medico}, true, Selecao::Primeira);
}

void CarregaConsultasPaciente(TZNStg *grade, qint64 pesCodigo, int depCodigo, int medico)
{
    LimpaPrimeiraLinhaGrid(grade);
    // A booking as its row shows it.
    struct Consulta {
        QString procedimento, obs, codigo;
        int dias = 0;
        QDate data;
    };
    static const ColunasRegistro<Consulta> colunas = [] {
        ColunasRegistro<Consulta> t;
        t.texto(QStringLiteral("pto_descricao"), &Consulta::procedimento)
            .inteiro(QStringLiteral("dias"), &Consulta::dias)
            .data(QStringLiteral("agm_data"), &Consulta::data)
            .leitura(QStringLiteral("agm_obs"), [](Consulta &c, const QVariant &v) { c.obs = QString::fromUtf8(v.toByteArray()); })
            .leitura(QStringLiteral("agm_codigo"), [](Consulta &c, const QVariant &v) { c.codigo = v.toString(); });
        return t;
    }();
    const QList<Consulta> consultas = colunas.lista(
        Dm(),
        QStringLiteral("select p.pto_descricao, datediff(day from a.agm_data to current_date) dias, a.agm_data, "
                       "a.agm_obs, a.agm_codigo from agmedica a left join procedimento p on p.pto_codigo = a.pto_codigo "
                       "where a.pes_codigo = ? and a.dep_codigo = ? and a.med_codigo = ? and a.agm_status not in (0,7) "
                       "and a.agm_data <= current_date order by a.agm_data desc"),
        {pesCodigo, depCodigo, medico});
    for (const Consulta &c : consultas) {
        AdicionaLinhaGrid(grade);
        const int r = grade->rowCount() - 1;
        const QStringList celulas = {c.procedimento, c.dias == 0 ? QStringLiteral("HOJE") : QString::number(c.dias),
                                     formataData(c.data), c.obs, c.codigo};
        for (int c = 0; c < celulas.size() && c < grade->columnCount(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
}

}  // namespace velkor
