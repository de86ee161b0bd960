/*
 * Describes the procedure record to the generic registry code and adds the checks that code is not
 * given: the general account and the existence of the accounts. The description is the shared
 * base: the editor's fields, the list's columns and the mandatory fields come from it, and both
 * reading and saving look it up under "Procedimento". A save goes through missing fields, then the
 * accounts, then the write, which for a new procedure priced by agreements also creates its price
 * rows.
 */
#include "clinic/procedimentos.h"

#include "core/base/money.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"

namespace velkor {

namespace {
// Used both as the field's caption and in the list of missing fields, so the message names the
// account as the editor does.
const QString RotuloContaGeral = QStringLiteral("P.Contas");

// The caption is read as UTF-8 because of its accents; column names are plain ASCII.
CampoRegistro campo(const char *coluna, const char *rotulo, TipoCampo tipo)
{
    return CampoEditor(QString::fromLatin1(coluna), {}, QString::fromUtf8(rotulo), tipo);
}
}  // namespace

// The order is a rule: the first entry is taken as the general account, both for its caption and
// for the mandatory check. A new account column goes after it.
const QStringList &ContasProcedimento()
{
    static const QStringList contas{QStringLiteral("plc_codigo"), QStringLiteral("plc_planocli"),
                                    QStringLiteral("plc_planoesp"), QStringLiteral("plc_partcli"),
                                    QStringLiteral("plc_partesp")};
    return contas;
}

DescricaoRegistro DescricaoProcedimento()
{
    DescricaoRegistro d = DescricaoPadrao(QStringLiteral("Procedimento"), QStringLiteral("procedimento"),
                                          QStringLiteral("pto"));
    d.tamanhoDescricao = 500;
    d.tituloLista = QStringLiteral("Procedimento");
    d.tituloEditor = QStringLiteral("Cadastro de procedimento");
    d.linhaPermissao = PermissaoProcedimento;
    d.tipoConsulta = ConsultaProcedimento;
    d.condicaoLista = QStringLiteral("pto_codigo > 0");
    d.colunas = {{QStringLiteral("pto_codigo"), QStringLiteral("Código"), 1, {}},
                 {QStringLiteral("pto_descricao"), QStringLiteral("Procedimento"), 2, {}}};
    d.perguntaExclusao = QStringLiteral("Deseja realmente excluir ?");
    ExclusaoLogica(d, QStringLiteral("pto"));
    d.exclusaoLogicaComUso = true;

    // This assignment replaces the whole field list, so the accounts and amounts must be appended
    // after it.
    d.campos = {CampoTexto("pto_codaux", "edAuxiliar", "TUSS", 100, true)};
    // Accounts and prices have controls of the editor's own.
    for (const QString &conta : ContasProcedimento()) {
        CampoRegistro c = CampoEditor(conta, {}, conta == ContasProcedimento().first() ? RotuloContaGeral
                                                                                        : QStringLiteral("Plc.Conta"),
                                      TipoCampo::Inteiro);
        c.nuloSeZero = true;
        d.campos.push_back(c);
    }
    // Captions that tell the eight amounts apart in a message.
    for (const CampoRegistro &c : {campo("pto_vlrplanocli", "Clínico (Plano)", TipoCampo::Valor),
                                   campo("pto_vlrplanoesp", "Especialista (Plano)", TipoCampo::Valor),
                                   campo("pto_vlrrepplacli", "Repasse do clínico (Plano)", TipoCampo::Valor),
                                   campo("pto_vlrrepplaesp", "Repasse do especialista (Plano)", TipoCampo::Valor),
                                   campo("pto_vlrpartcli", "Clínico (Particular)", TipoCampo::Valor),
                                   campo("pto_vlrpartesp", "Especialista (Particular)", TipoCampo::Valor),
                                   campo("pto_vlrrepparcli", "Repasse do clínico (Particular)", TipoCampo::Valor),
                                   campo("pto_vlrrepparesp", "Repasse do especialista (Particular)", TipoCampo::Valor)})
        d.campos.push_back(c);
    return d;
}

ValoresRegistro LeProcedimento(TDm &dm, qint64 codigo)
{
    // An unknown code gives an empty set of values, not an error.
    return LeRegistro(dm, Registro(QStringLiteral("Procedimento")), codigo).value_or(ValoresRegistro());
}

Desfecho GravaProcedimento(TDm &dm, ModoCadastro modo, qint64 &codigo, const ValoresRegistro &valores,
                           int tipoAgendamento, const QString &tela, const ValoresRegistro &lidos)
{
    const DescricaoRegistro &d = Registro(QStringLiteral("Procedimento"));
    QStringList faltam = CamposVaziosRegistro(d, valores);
    const bool contaGeral = tipoAgendamento == static_cast<int>(PrecoAgendamento::Convenio);
    // An empty text and "0" both count as missing. It joins the other missing fields, so the user
    // gets them in one message.
    if (contaGeral && valores.value(ContasProcedimento().first()).trimmed().toLongLong() <= 0)
        faltam << RotuloContaGeral;
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    // Runs over all five accounts whatever the pricing mode, and stops at the first one not found,
    // with the search's own message. Nothing has been written by then.
    for (const QString &conta : ContasProcedimento()) {
        const QString texto = valores.value(conta).trimmed();
        // Empty or zero means no account was chosen, so there is nothing to look up.
        if (texto.isEmpty() || texto.toLongLong() == 0) continue;
        const ResultadoBusca r = BuscaDescricao(QStringLiteral("PlanoConta"), texto);
        if (!r.achou) return Desfecho::recusado(r.mensagem);
    }
    GravacaoDependente precos;
    // Changing a procedure, or pricing by the matrix, leaves `precos` without a function. The new
    // code arrives as an argument, since an include gets it during the save.
    if (modo == ModoCadastro::Inclusao && contaGeral)
        precos.grava = [](TDm &banco, qint64 procedimento) {
            PrecosConveniosProcedimento(banco, procedimento);
            return Desfecho::feito();
        };
    return GravaRegistro(dm, d, modo, codigo, valores, tela, precos, lidos);
}

// One statement inserts a row for each agreement in convenio. An agreement whose highest
// ctp_codigo is 7 gets 8; one without rows has a null maximum, read as 0, and gets 1. The
// statement does not look for rows the procedure already has, so it belongs to the include and not
// to later saves.
void PrecosConveniosProcedimento(TDm &dm, qint64 procedimento)
{
    // Each agreement numbers its rows on from its own highest number.
    // No price yet: a 0 here would book free consultations nobody agreed to.
    dm.executa(QStringLiteral("insert into convenioprocedimento (cvo_codigo, ctp_codigo, pto_codigo) "
                              "select c.cvo_codigo, coalesce((select max(p.ctp_codigo) from convenioprocedimento p "
                              "where p.cvo_codigo = c.cvo_codigo), 0) + 1, ? from convenio c"),
               {procedimento});
}

}  // namespace velkor
