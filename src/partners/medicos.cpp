/*
 * Loads, saves, deletes and lists the doctors of the medical guide. One column table drives both
 * the reading and the writing of a doctor's row, while his specialities and clinics live in two
 * link tables handled beside it. CarregaMedico gathers row and lists and stores a copy of them in
 * the record; GravaMedico compares against that copy and then loads the doctor again, so the
 * caller goes on with a fresh one.
 */
#include "partners/medicos.h"

#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/database/gravacao.h"
#include "core/database/registros.h"
#include "core/database/linhas.h"

namespace velkor {

namespace {

// Pairs each column of medico with its field and the label shown for it. med_codigo is not in the
// table: CarregaMedico fills the code itself, and GravaMedico passes it apart as the key.
const ColunasRegistro<DadosMedico> &colunasMedico()
{
    static const ColunasRegistro<DadosMedico> t = [] {
        using M = DadosMedico;
        ColunasRegistro<M> c;
        c.texto(QStringLiteral("med_conselho"), &M::conselho).rotulo(QStringLiteral("Conselho"));
        c.inteiro(QStringLiteral("med_divulgar"), &M::divulgar).rotulo(QStringLiteral("Divulgar"));
        c.texto(QStringLiteral("med_crm"), &M::crm).rotulo(QStringLiteral("Número"));
        c.texto(QStringLiteral("med_rqe"), &M::rqe).rotulo(QStringLiteral("RQE"));
        c.maiusculo(QStringLiteral("med_nome"), &M::nome).rotulo(QStringLiteral("Nome"));
        c.texto(QStringLiteral("med_celular"), &M::celular).rotulo(QStringLiteral("Fone"));
        c.texto(QStringLiteral("med_obs"), &M::obs).rotulo(QStringLiteral("Obs."));
        c.inteiro(QStringLiteral("med_situacao"), &M::situacao).rotulo(QStringLiteral("Situação"));
        c.data(QStringLiteral("med_dtatualizacao"), &M::dtAtualizacao).rotulo(QStringLiteral("Dt.Atualização"));
        c.valor(QStringLiteral("med_vlrparticular"), &M::vlrParticular).rotulo(QStringLiteral("Vlr.Particular"));
        c.valor(QStringLiteral("med_vlrplano"), &M::vlrPlano).rotulo(QStringLiteral("Vlr.Plano"));
        c.texto(QStringLiteral("med_procedimento"), &M::procedimento).rotulo(QStringLiteral("Obs. Valor"));
        return c;
    }();
    return t;
}

// The query must take the doctor's code as its one parameter and return the link's code first and
// its description second, since the columns are read by position.
QList<VinculoMedico> vinculos(TDm &dm, const QString &sql, qint64 codigo)
{
    QList<VinculoMedico> r;
    const Linhas l = LeLinhas(dm, sql, {codigo});
    for (const QVariantList &v : l.valores) r << VinculoMedico{v.value(0).toLongLong(), v.value(1).toString()};
    return r;
}

}  // namespace

std::optional<DadosMedico> CarregaMedico(TDm &dm, qint64 codigo)
{
    auto m = colunasMedico().primeiro(dm, QStringLiteral("select * from medico where med_codigo = ?"), {codigo});
    if (!m) return std::nullopt;
    m->codigo = codigo;
    for (const auto &v : EspecialidadesMedico(dm, codigo)) m->especialidades << v.codigo;
    for (const auto &v : ClinicasMedico(dm, codigo)) m->clinicas << v.codigo;
    // Must stay last: the copy has to hold the code and both lists, or the next save would compare
    // the lists with empty ones.
    m->lido.guarda(*m);
    return m;
}

QList<VinculoMedico> EspecialidadesMedico(TDm &dm, qint64 codigo)
{
    return vinculos(dm,
                    QStringLiteral("select a.esp_codigo, b.esp_descricao from medicoespecialidade a "
                                   "inner join especialidade b on (a.esp_codigo = b.esp_codigo) where a.med_codigo = ?"),
                    codigo);
}

QList<VinculoMedico> ClinicasMedico(TDm &dm, qint64 codigo)
{
    return vinculos(dm,
                    QStringLiteral("select a.cli_codigo, b.cli_nome from medicoclinica a "
                                   "inner join clinica b on (a.cli_codigo = b.cli_codigo) where a.med_codigo = ?"),
                    codigo);
}

// The name is checked before the mode, so a blank name is reported even when the mode is not an
// editing one; with a name, such a mode returns success and writes nothing.
Desfecho GravaMedico(TDm &dm, ModoCadastro modo, DadosMedico &m)
{
    if (m.nome.trimmed().isEmpty()) return Desfecho::faltam({QStringLiteral("Nome")});
    if (!Editando(modo)) return Desfecho::feito();
    const bool inclui = modo == ModoCadastro::Inclusao;
    const DadosMedico *lido = !inclui && m.lido ? &*m.lido : nullptr;
    const auto lidos = [&](QList<qint64> DadosMedico::*lista) {
        // The list as it was before the screen changed it: empty for an include, the loaded one
        // for an alter, and no value when the doctor was not loaded through CarregaMedico. If he
        // was read with clinics 3 and 5 and now has 5 and 8, the save gets 3, 5 as the old list
        // and 5, 8 as the new.
        return inclui ? std::optional(QList<qint64>()) : lido ? std::optional(lido->*lista) : std::nullopt;
    };
    // A local copy, so that a failed include leaves the caller's record without the drawn code.
    qint64 codigo = m.codigo;
    const Desfecho r = ExecutaGravacao(dm, QStringLiteral("FrmCadMedico"), [&] {
        if (inclui) codigo = dm.GeraCodigo(QStringLiteral("gen_medico"));
        const ColunasValores registro{{QStringLiteral("med_codigo"), codigo}};
        // The doctor's row goes before the links, which refer to his code. A refusal at one step
        // returns at once and the later ones do not run.
        if (Desfecho d = GravaLinhaDoRegistro(dm, inclui, colunasMedico(), QStringLiteral("medico"),
                                              QStringLiteral("med_codigo"), codigo, lido, m);
            !d.ok())
            return d;
        if (Desfecho d = GravaCodigosLigados(dm, QStringLiteral("medicoespecialidade"), QStringLiteral("Especialidade"),
                                             registro, QStringLiteral("esp_codigo"), m.especialidades,
                                             lidos(&DadosMedico::especialidades));
            !d.ok())
            return d;
        return GravaCodigosLigados(dm, QStringLiteral("medicoclinica"), QStringLiteral("Clinica em que atende"),
                                   registro, QStringLiteral("cli_codigo"), m.clinicas, lidos(&DadosMedico::clinicas));
    });
    if (r.ok()) {
        m.codigo = codigo;
        // If the doctor can't be read back, the caller keeps what was typed, with the code already
        // set.
        if (auto gravado = CarregaMedico(dm, codigo)) m = *gravado;
    }
    return r;
}

// A requisition with this med_codigo blocks the delete, and the user is told with the word given
// here for that table.
Desfecho ExcluiMedico(TDm &dm, qint64 codigo, const QString &tela)
{
    // His links go with him (their foreign key cascades).
    return ExcluiSemUso(dm, QStringLiteral("delete from medico where med_codigo = ?"), codigo,
                        {{QStringLiteral("requisicaomedica"), QStringLiteral("med_codigo"),
                          QStringLiteral("med_codigo = ?"), QStringLiteral("requisições")}},
                        QStringLiteral("Esse médico não pode ser excluído"), QStringLiteral("FrmMedico"), tela);
}

// The joins multiply: a doctor with 2 clinics and 3 specialities comes out in 6 rows. The outer
// select turns med_filtro into an ordinary column that a condition can name, and the text ends
// inside a where, so further conditions can be added with "and".
QString ConsultaMedicos()
{
    return QStringLiteral(
        "select * from (select m.med_codigo, m.med_nome, c.cli_nome, c.cli_fone1, c.cli_fone2, c.cli_fone3, "
        "e.esp_descricao, coalesce(m.med_vlrparticular, 0) as med_vlrparticular, "
        "coalesce(m.med_vlrplano, 0) as med_vlrplano, ci.cid_descricao, "
        "coalesce(e.esp_descricao, '') || ' ' || coalesce(ci.cid_descricao, '') as med_filtro "
        "from medico m "
        "left join medicoclinica mc on (mc.med_codigo = m.med_codigo) "
        "left join clinica c on (c.cli_codigo = mc.cli_codigo) "
        "left join medicoespecialidade me on (me.med_codigo = m.med_codigo) "
        "left join especialidade e on (e.esp_codigo = me.esp_codigo) "
        "left join cidade ci on (ci.cid_codigo = c.cid_codigo) "
        "where m.med_codigo > 0) x where med_codigo > 0");
}

}  // namespace velkor
