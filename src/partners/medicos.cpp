#include "partners/medicos.h"

#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/registros.h"
#include "core/database/linhas.h"

namespace velkor {

namespace {

const ColunasRegistro<DadosMedico> &colunasMedico()
{
    static const ColunasRegistro<DadosMedico> t = [] {
        using M = DadosMedico;
        ColunasRegistro<M> c;
        c.texto(QStringLiteral("med_conselho"), &M::conselho)
            .inteiro(QStringLiteral("med_divulgar"), &M::divulgar)
            .texto(QStringLiteral("med_crm"), &M::crm)
            .texto(QStringLiteral("med_rqe"), &M::rqe)
            .texto(QStringLiteral("med_nome"), &M::nome)
            .texto(QStringLiteral("med_celular"), &M::celular)
            .texto(QStringLiteral("med_obs"), &M::obs)
            .inteiro(QStringLiteral("med_situacao"), &M::situacao)
            .data(QStringLiteral("med_dtatualizacao"), &M::dtAtualizacao)
            .valor(QStringLiteral("med_vlrparticular"), &M::vlrParticular)
            .valor(QStringLiteral("med_vlrplano"), &M::vlrPlano)
            .texto(QStringLiteral("med_procedimento"), &M::procedimento);
        return c;
    }();
    return t;
}

QList<VinculoMedico> vinculos(TDm &dm, const QString &sql, qint64 codigo)
{
    QList<VinculoMedico> r;
    const Linhas l = LeLinhas(dm, sql, {codigo});
    for (const QVariantList &v : l.valores) r << VinculoMedico{v.value(0).toLongLong(), v.value(1).toString()};
    return r;
}

// The codes of a grid: empty rows dropped, each code once, in the grid's order.
QList<qint64> codigosVinculo(const QList<qint64> &codigos)
{
    QList<qint64> r;
    for (qint64 c : codigos)
        if (c > 0 && !r.contains(c)) r << c;
    return r;
}

void regravaVinculos(TDm &dm, const QString &tabela, const QString &coluna, qint64 medico, const QList<qint64> &codigos)
{
    dm.executa(QStringLiteral("delete from %1 where med_codigo = ?").arg(tabela), {medico});
    const QString insere = QStringLiteral("insert into %1 (med_codigo, %2) values (?, ?)").arg(tabela, coluna);
    for (qint64 c : codigosVinculo(codigos)) dm.executa(insere, {medico, c});
}

}  // namespace

std::optional<DadosMedico> CarregaMedico(TDm &dm, qint64 codigo)
{
    auto m = colunasMedico().primeiro(dm, QStringLiteral("select * from medico where med_codigo = ?"), {codigo});
    if (!m) return std::nullopt;
    m->codigo = codigo;
    for (const auto &v : EspecialidadesMedico(dm, codigo)) m->especialidades << v.codigo;
    for (const auto &v : ClinicasMedico(dm, codigo)) m->clinicas << v.codigo;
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

Desfecho GravaMedico(TDm &dm, ModoCadastro modo, DadosMedico &m)
{
    if (m.nome.trimmed().isEmpty()) return Desfecho::faltam({QStringLiteral("Nome")});
    if (!Editando(modo)) return Desfecho::feito();
    DadosMedico gravado = m;
    gravado.nome = gravado.nome.toUpper();
    qint64 codigo = m.codigo;
    const Desfecho r = ExecutaGravacao(dm, QStringLiteral("FrmCadMedico"), [&] {
        const ColunasValores valores = colunasMedico().valores(gravado);
        if (modo == ModoCadastro::Inclusao) {
            codigo = dm.GeraCodigo(QStringLiteral("gen_medico"));
            ColunasValores comChave{{QStringLiteral("med_codigo"), codigo}};
            comChave.insert(comChave.end(), valores.begin(), valores.end());
            const ComandoSql c = ComandoInsercao(QStringLiteral("medico"), comChave);
            dm.executa(c.sql, c.valores);
        } else {
            const ComandoSql c = ComandoAlteracao(QStringLiteral("medico"), valores, QStringLiteral("med_codigo"), codigo);
            dm.executa(c.sql, c.valores);
        }
        regravaVinculos(dm, QStringLiteral("medicoespecialidade"), QStringLiteral("esp_codigo"), codigo,
                        gravado.especialidades);
        regravaVinculos(dm, QStringLiteral("medicoclinica"), QStringLiteral("cli_codigo"), codigo, gravado.clinicas);
        return Desfecho::feito();
    });
    if (r.ok()) m.codigo = codigo;
    return r;
}

Desfecho ExcluiMedico(TDm &dm, qint64 codigo, const QString &tela)
{
    // His links go with him (their foreign key cascades).
    return ExcluiSemUso(dm, QStringLiteral("delete from medico where med_codigo = ?"), codigo,
                        {{QStringLiteral("requisicaomedica"), QStringLiteral("med_codigo"),
                          QStringLiteral("med_codigo = ?"), QStringLiteral("requisições")}},
                        QStringLiteral("Esse médico não pode ser excluído"), QStringLiteral("FrmMedico"), tela);
}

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
