/*
 * Searches, issues and finishes the medical requisitions given to members. A search turns the
 * screen's filter into a condition with its bound values and reads the rows through one column
 * table. Issuing checks the typed data first and then, inside the write, that the doctor still has
 * the chosen clinic and speciality. Finishing takes two calls: the first asks for confirmation and
 * the second changes the row, provided it is still pending.
 */
#include "partners/requisicoes.h"

#include "admin/manutencao.h"
#include "core/base/carimbos.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "core/database/pesquisa.h"
#include "members/guiaconsulta.h"
#include "members/pesquisaassociado.h"

namespace velkor {

namespace {

const QString FormRequisicao = QStringLiteral("FrmRequisicaoConsulta");
const QString FormLista = QStringLiteral("FrmConReqConsulta");

// The columns of the search result and the fields they fill. The query also returns rme_situacao,
// which has no field here.
const ColunasRegistro<LinhaRequisicao> &colunasLinha()
{
    static const ColunasRegistro<LinhaRequisicao> t = [] {
        using L = LinhaRequisicao;
        ColunasRegistro<L> c;
        c.inteiro(QStringLiteral("RME_CODIGO"), &L::codigo)
            .inteiro(QStringLiteral("PES_CODIGO"), &L::pesCodigo)
            .data(QStringLiteral("RME_DATA"), &L::data)
            .texto(QStringLiteral("RME_HORA"), &L::hora)
            .texto(QStringLiteral("RME_PACIENTE"), &L::paciente)
            .texto(QStringLiteral("MED_NOME"), &L::medico)
            .texto(QStringLiteral("ESP_DESCRICAO"), &L::especialidade)
            .texto(QStringLiteral("CLI_NOME"), &L::clinica)
            .texto(QStringLiteral("RME_MICROLOG"), &L::colaborador)
            .valor(QStringLiteral("RME_VALOR"), &L::valor);
        return c;
    }();
    return t;
}

// Returns the labels of all the fields that fail, so the user sees them together. An hour that is
// blank or that HoraVazia takes as empty counts as missing; one that is filled but wrong passes
// here and is refused in GravaRequisicao. The dependant and the value are not checked.
QStringList obrigatoriosVazios(const DadosRequisicao &r)
{
    QStringList faltam;
    const auto falta = [&faltam](bool vazio, const char *rotulo) {
        if (vazio) faltam << QString::fromUtf8(rotulo);
    };
    falta(!r.data.isValid(), "Data");
    falta(r.hora.trimmed().isEmpty() || HoraVazia(r.hora), "Hora");
    falta(r.situacao != RequisicaoPendente && r.situacao != RequisicaoFinalizada, "Situação");
    falta(r.pesCodigo <= 0 || r.paciente.trimmed().isEmpty(), "Associado");
    falta(r.medico <= 0, "Médico");
    falta(r.especialidade <= 0, "Especialidade");
    falta(r.clinica <= 0, "Clínica");
    // The procedure is an index into the list of texts, so 0 is a valid choice, unlike the codes
    // above, which must be greater than 0.
    falta(r.procedimento < 0 || r.procedimento >= TextosProcedimentoRequisicao().size(), "Procedimento");
    return faltam;
}

bool existe(TDm &dm, const QString &sql, const QVariantList &valores) { return !LeLinhas(dm, sql, valores).vazio(); }

// The issuing user: his code with at least three digits, " - ", his login.
QString emissor()
{
    const auto &u = sessao().InfoUsuario;
    return DonoCaixa(u.Usr_Codigo, u.Usr_Nome);
}

}  // namespace

const QStringList &TextosSituacaoRequisicao()
{
    static const QStringList t{QStringLiteral("PENDENTE"), QStringLiteral("FINALIZADA")};
    return t;
}

// Collects texts from 0 up until an empty one comes, so the procedure numbers must have no gap: an
// empty text at 3 would leave only 0, 1 and 2 valid. The save accepts just the numbers found here.
QStringList TextosProcedimentoRequisicao()
{
    QStringList t;
    for (int i = 0; !TextoProcedimento(i).isEmpty(); ++i) t << TextoProcedimento(i);
    return t;
}

// Each part brings its placeholder and its value together, and the order of both must stay the
// same. A code of 0 or an invalid date leaves its filter out, while the situation is always
// filtered, with a null one counted as 1. Both dates are inclusive. The parts begin with " and",
// so the text has to follow an existing condition.
FiltroSql CondicaoRequisicoes(const FiltroRequisicoes &f)
{
    FiltroSql r;
    const FiltroSql p = CondicaoComoGravado(QStringLiteral("r.rme_paciente"), Contenha, f.paciente);
    r.condicao += p.condicao;
    r.valores += p.valores;
    if (f.medico > 0) r.acrescenta(" and r.med_codigo = ?", f.medico);
    if (f.clinica > 0) r.acrescenta(" and r.cli_codigo = ?", f.clinica);
    if (f.de.isValid()) r.acrescenta(" and r.rme_data >= ?", f.de);
    if (f.ate.isValid()) r.acrescenta(" and r.rme_data <= ?", f.ate);
    r.acrescenta(" and coalesce(r.rme_situacao, 1) = ?", f.situacao);
    return r;
}

// The inner joins leave out a requisition whose doctor or clinic is not found; one without a
// speciality still appears, with that name empty.
QList<LinhaRequisicao> PesquisaRequisicoes(TDm &dm, const FiltroRequisicoes &f)
{
    const FiltroSql c = CondicaoRequisicoes(f);
    return colunasLinha().lista(
        dm,
        QStringLiteral("select r.rme_codigo, r.rme_valor, r.rme_data, r.rme_hora, e.esp_descricao, m.med_nome, "
                       "c.cli_nome, r.rme_paciente, r.rme_microlog, r.pes_codigo, r.rme_situacao "
                       "from requisicaomedica r "
                       "inner join medico m on (m.med_codigo = r.med_codigo) "
                       "inner join clinica c on (c.cli_codigo = r.cli_codigo) "
                       "left join especialidade e on (e.esp_codigo = r.esp_codigo) "
                       "where r.rme_codigo > 0%1 order by r.rme_data, r.rme_hora, r.rme_paciente")
            .arg(c.condicao),
        c.valores);
}

// Only inserts: each success makes a new requisition with a new code, whatever code r held before.
// The field named in a refusal goes in campos, in the same wording as the labels of the mandatory
// check.
Desfecho GravaRequisicao(TDm &dm, DadosRequisicao &r)
{
    if (const QStringList faltam = obrigatoriosVazios(r); !faltam.isEmpty()) return Desfecho::faltam(faltam);
    if (!interpretaHora(r.hora).isValid()) {
        Desfecho d = Desfecho::recusado(MensagemHoraInvalida(QStringLiteral("Hora"), r.hora));
        d.campos = {QStringLiteral("Hora")};
        return d;
    }
    qint64 codigo = 0;
    // The two link checks run in the same write as the insert, and a refusal from either returns
    // before anything is inserted.
    const Desfecho d = ExecutaGravacao(dm, FormRequisicao, [&] {
        // The lists the screen showed may be older than the doctor's record.
        if (!existe(dm, QStringLiteral("select 1 from medicoclinica where med_codigo = ? and cli_codigo = ?"),
                    {r.medico, r.clinica})) {
            Desfecho recusa = Desfecho::recusado(ClinicaNaoEDoMedico);
            recusa.campos = {QStringLiteral("Clínica")};
            return recusa;
        }
        if (!existe(dm, QStringLiteral("select 1 from medicoespecialidade where med_codigo = ? and esp_codigo = ?"),
                    {r.medico, r.especialidade})) {
            Desfecho recusa = Desfecho::recusado(EspecialidadeNaoEDoMedico);
            recusa.campos = {QStringLiteral("Especialidade")};
            return recusa;
        }
        // Drawn after the checks, so a refused requisition does not use up a number.
        codigo = dm.GeraCodigo(QStringLiteral("gen_requisicaomedica"));
        dm.executa(QStringLiteral("insert into requisicaomedica (rme_codigo, rme_valor, rme_data, rme_hora, med_codigo, "
                                  "cli_codigo, pes_codigo, dep_codigo, rme_paciente, rme_procedimento, esp_codigo, "
                                  "rme_situacao, rme_microlog) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {codigo, r.valor.toVariant(), r.data, r.hora.trimmed(), r.medico, r.clinica, r.pesCodigo,
                    r.dependente, r.paciente, r.procedimento, r.especialidade, r.situacao, emissor()});
        return Desfecho::feito(RequisicaoGerada);
    });
    // The caller's record gets the code only once the write has succeeded; after a refusal or
    // failure it keeps its old one.
    if (d.ok()) r.codigo = codigo;
    return d;
}

// Call it first with confirmado false, which writes nothing and gives back either a refusal or the
// question, and then with true once the user agrees.
Desfecho FinalizaRequisicao(TDm &dm, qint64 codigo, bool confirmado)
{
    if (!confirmado) {
        const Linhas l = LeLinhas(
            dm, QStringLiteral("select coalesce(rme_situacao, 0) from requisicaomedica where rme_codigo = ?"), {codigo});
        // A code that does not exist gets the same answer as a requisition already finished.
        if (l.vazio() || l.valores[0].value(0).toInt() != RequisicaoPendente)
            return Desfecho::recusado(RequisicaoJaFinalizada);
        return Desfecho::confirmar(QStringLiteral("Deseja finalizar essa requisição ?"));
    }
    OpcoesGravacao o;
    o.form = FormLista;
    o.falha = ErroFinalizarRequisicao;
    o.caixa = MsgInformacao;
    return ExecutaGravacao(dm, o, [&] {
        // Only a pending one: a finish from another workstation keeps its own stamp.
        const int alteradas =
            dm.executa(QStringLiteral("update requisicaomedica set rme_situacao = ?, "
                                      "rme_dthrfinalizacao = current_timestamp, rme_micrologfinalizacao = ? "
                                      "where rme_codigo = ? and coalesce(rme_situacao, 0) = ?"),
                       {int(RequisicaoFinalizada), UsuarioLog(), codigo, int(RequisicaoPendente)})
                .numRowsAffected();
        // The row may have changed while the question was on the screen. If two workstations both
        // confirm, the first update alters 1 row and the second alters 0, and the second user is
        // told it was already finished.
        if (alteradas == 0) return Desfecho::recusado(RequisicaoJaFinalizada);
        return Desfecho::feito(RequisicaoFinalizadaComSucesso);
    });
}

}  // namespace velkor
