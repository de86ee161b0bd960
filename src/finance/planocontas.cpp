/*
 * Loads, saves, deletes and prints the accounts of the chart. One column map serves both reading
 * and writing, so the stored form of each field is decided in a single place. An edit starts with
 * CarregaPlanoConta, which keeps a copy of what it read; GravaPlanoConta hands that copy to the
 * write and then loads the account again, leaving the caller ready for another save. Deletion
 * depends on the list of references, and the printout works only on the rows it is given.
 */
#include "finance/planocontas.h"

#include "core/base/sqlliterals.h"
#include "core/base/textos.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/database/gravacao.h"
#include "core/database/listagem.h"
#include "core/report/cabecalho.h"
#include "core/report/relatorio.h"
#include "finance/textoaparado.h"


namespace velkor {

namespace {
// Blank text is stored as null rather than as an empty string; anything else loses its outer
// blanks.
QVariant textoOuNulo(const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }

// The row as the editor reads it and writes it: the description in capitals,
// the nature in capitals without blanks, the number as typed through the mask.
const ColunasRegistro<PlanoConta> &colunasPlanoConta()
{
    using P = PlanoConta;
    // Capitals and trimming are applied on the way to the database, so the editor's struct may
    // hold the text as typed until the reload after a save brings back the stored form.
    static const auto c = ColunasRegistro<P>()
        .codigo(QStringLiteral("plc_codigo"), &P::codigo)
        .liga(QStringLiteral("plc_conta"), [](const P &p) { return textoOuNulo(NumeroPlanoContaDigitado(p.conta)); },
              [](P &p, const QVariant &v) { p.conta = LeColunaTexto(v); })
        .rotulo(QStringLiteral("Conta"))
        .liga(QStringLiteral("plc_descricao"), [](const P &p) { return textoOuNulo(EmMaiusculas(p.descricao)); },
              [](P &p, const QVariant &v) { p.descricao = LeColunaTexto(v); })
        .rotulo(QStringLiteral("Descrição"))
        .liga(QStringLiteral("plc_natureza"), [](const P &p) { return textoOuNulo(p.natureza.trimmed().toUpper()); },
              financeiro::TextoAparado(&P::natureza))
        .rotulo(QStringLiteral("Natureza"))
        .valor(QStringLiteral("plc_vlrmeta"), &P::meta)
        .rotulo(QStringLiteral("Meta"));
    return c;
}
}  // namespace

int NivelPlanoConta(const QString &conta)
{
    // Only the digits count: "1.02.03" has five and is level 3, "1.02.03.0004" has nine and is
    // level 4. A half-typed "1.0" has two and gives 0, as does an untouched mask.
    switch (SomenteDigitos(conta).size()) {
    case 1: return 1;
    case 3: return 2;
    case 5: return 3;
    case 9: return 4;
    default: return 0;
    }
}

bool PlanoContaAnalitico(const QString &conta) { return ValidaContaAnalitica(conta); }

QString NumeroPlanoContaDigitado(const QString &textoMascara) { return textoMascara.trimmed(); }

std::optional<PlanoConta> CarregaPlanoConta(TDm &dm, qint64 codigo)
{
    auto p = colunasPlanoConta().primeiro(dm,
                                          QStringLiteral("select plc_codigo, plc_conta, plc_descricao, plc_natureza, "
                                                         "plc_vlrmeta from planoconta where plc_codigo = ?"),
                                          {codigo});
    // The copy is taken before the caller can edit anything; GravaPlanoConta passes it on as the
    // state the edit started from.
    if (p) p->lido.guarda(*p);
    return p;
}

Desfecho GravaPlanoConta(TDm &dm, ModoCadastro modo, PlanoConta &p)
{
    // Outside the editing modes the answer is success, with nothing written and `p` left alone.
    if (!Editando(modo)) return Desfecho::feito();
    if (p.descricao.trimmed().isEmpty()) return Desfecho::faltam({QStringLiteral("Descrição")});
    // Tested in the same form the column map writes, so " c " passes and is stored as "C"; an
    // empty nature passes too and becomes null.
    const QString natureza = p.natureza.trimmed().toUpper();
    if (!natureza.isEmpty() && natureza != QStringLiteral("C") && natureza != QStringLiteral("D"))
        return Desfecho::recusado(QStringLiteral("A natureza deve ser C ou D."));
    // The write works on a copy, so a failed save leaves the caller's account without the newly
    // generated code. `p` must also stay unchanged until then because the write reads its `lido`
    // through a pointer.
    PlanoConta gravado = p;
    const bool inclui = modo == ModoCadastro::Inclusao;
    const Desfecho r = ExecutaGravacao(dm, QStringLiteral("FrmCadPlanoConta"), [&] {
        if (inclui) gravado.codigo = dm.GeraCodigo(QStringLiteral("gen_planoconta"));
        return GravaLinhaDoRegistro(dm, inclui, colunasPlanoConta(), QStringLiteral("planoconta"),
                                    QStringLiteral("plc_codigo"), gravado.codigo, p.lido ? &*p.lido : nullptr,
                                    gravado);
    });
    if (r.ok())
        if (auto lido = CarregaPlanoConta(dm, gravado.codigo)) p = *lido;
    return r;
}

QString ConsultaPlanosConta()
{
    // The statement ends inside its where clause, so that a condition starting with " and", such
    // as the one from FiltroPlanosContaUsuario, can be appended directly.
    return QStringLiteral("select plc_codigo,plc_descricao,plc_conta from planoconta where plc_codigo > 0");
}

FiltroSql FiltroPlanosContaUsuario()
{
    // The list holds whole numbers only (see ListaPlanosContaUsuario).
    const QString lista = ListaPlanosContaUsuario().trimmed();
    // An empty list means no restriction; it also must not reach the text below, as "in ()" is not
    // valid SQL.
    if (lista.isEmpty()) return {};
    return {QStringLiteral(" and plc_codigo in (") + lista + u')', {}};
}

const std::vector<Referencia> &ReferenciasPlanoConta()
{
    // Each entry binds the account code once. The config entry turns the test round, looking for
    // the code among eight columns, so a further account column there blocks deletion only once it
    // is added to that list.
    static const std::vector<Referencia> r = {
        {QStringLiteral("recpag"), QStringLiteral("plc_codigo"), QStringLiteral("plc_codigo = ?"),
         QStringLiteral("títulos")},
        {QStringLiteral("bancocaixa"), QStringLiteral("plc_codigo"), QStringLiteral("plc_codigo = ?"),
         QStringLiteral("lançamentos")},
        {QStringLiteral("colaborador"), QStringLiteral("plc_codigo"), QStringLiteral("plc_codigo = ?"),
         QStringLiteral("colaboradores")},
        {QStringLiteral("colaboradorplanoconta"), QStringLiteral("plc_codigo"), QStringLiteral("plc_codigo = ?"),
         QStringLiteral("planos de contas permitidos a colaboradores")},
        {QStringLiteral("config"), QStringLiteral("cfg_plcmensalidade"),
         QStringLiteral("cast(? as integer) in (cfg_plcmensalidade, cfg_plctxadesao, cfg_plcremocao, cfg_plcfuneral, "
                        "cfg_plctarbancaria, cfg_plcabona, cfg_plcemprestimo, cfg_plcreneg)"),
         QStringLiteral("configuração do sistema")},
    };
    return r;
}

Desfecho ExcluiPlanoConta(TDm &dm, qint64 codigo, const QString &tela)
{
    return ExcluiSemUso(dm, QStringLiteral("delete from planoconta where plc_codigo = ?"), codigo,
                        ReferenciasPlanoConta(), QStringLiteral("Esse plano de contas não pode ser excluído"),
                        QStringLiteral("FrmPlanoConta"), tela);
}

std::unique_ptr<relatorio::Relatorio> RelatorioPlanoConta(const std::vector<QVariantList> &linhas)
{
    using namespace relatorio;
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Plano de contas");
    r->papel = Papel::A4();
    const double largura = r->papel.larguraUtil();
    ConfiguraCabecalhoRelatorio(r->cabecalhoPagina, QStringLiteral("Plano de contas"), largura);

    Banda &colunas = r->cabecalhoColunas;
    colunas.altura = 6;
    // Headings and detail fields are both laid out from this table, which keeps them aligned. The
    // description takes what is left: a usable width of 190 would give it 136.
    const struct {
        double x, l;
        const char *titulo, *campo;
    } cols[] = {{0, 20, "Código", "PLC_CODIGO"}, {22, 30, "Conta", "PLC_CONTA"}, {54, largura - 54, "Descrição", "PLC_DESCRICAO"}};
    for (const auto &c : cols) colunas.rotulo(c.x, 0.5, c.l, 5, QString::fromUtf8(c.titulo)).fonte.negrito = true;
    colunas.linha(0, 5.8, largura, 5.8);

    r->detalhe.altura = 5;
    for (const auto &c : cols) r->detalhe.campo(c.x, 0.5, c.l, 4.5, QString::fromLatin1(c.campo));

    r->resumo.altura = 3;
    r->resumo.linha(0, 0.5, largura, 0.5);

    // Values have no names of their own and are matched by position, so each row must come as
    // code, number, description. ConsultaPlanosConta selects the description before the number, so
    // its rows need reordering first.
    r->dados = std::make_shared<DadosMemoria>(
        QStringList{QStringLiteral("PLC_CODIGO"), QStringLiteral("PLC_CONTA"), QStringLiteral("PLC_DESCRICAO")}, linhas);
    return r;
}

}  // namespace velkor
