#include "clinic/medicamentos.h"

#include "clinic/colunasmedico.h"
#include "clinic/vias.h"
#include "core/base/sqlliterals.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"

#include <QSqlQuery>

namespace velkor {

namespace {

QStringList colunasPosologia(int medico)
{
    QStringList l;
    for (const ColunaMedico &c : ColunasPosologia()) l << NomeColunaMedico(c.prefixo, medico);
    return l;
}

QVariant primeiraForma(TDm &dm)
{
    QSqlQuery q = dm.executa(QStringLiteral("select first 1 mfo_codigo from medicamentoforma "
                                            "order by mfo_descricao, mfo_codigo"));
    return q.next() ? q.value(0) : QVariant();
}

}  // namespace

std::optional<Medicamento> LeMedicamento(TDm &dm, qint64 codigo, int medico)
{
    // The column names come from the fixed prefixes and the staff code.
    QSqlQuery q = dm.executa(QStringLiteral("select mto_nome, mto_uso, %1 from medicamento where mto_codigo = ?")
                                 .arg(colunasPosologia(medico).join(QStringLiteral(", "))),
                             {codigo});
    if (!q.next()) return std::nullopt;
    Medicamento m;
    m.codigo = codigo;
    m.nome = q.value(0).toString();
    m.uso = q.value(1).isNull() ? ViaPadrao : q.value(1).toInt();
    for (int i = 0; i < 5; ++i) m.posologias[size_t(i)] = q.value(2 + i).toString();
    return m;
}

Medicamento NovoMedicamento(const QString &textoPesquisa)
{
    Medicamento m;
    m.nome = textoPesquisa.trimmed().toUpper();
    m.uso = ViaOral;
    return m;
}

Desfecho GravaMedicamento(TDm &dm, ModoCadastro modo, Medicamento &m, int medico, const QString &tela)
{
    if (m.nome.trimmed().isEmpty()) return Desfecho::faltam({RotuloDescricaoMedicamento});
    if (modo != ModoCadastro::Inclusao && modo != ModoCadastro::Alteracao) return Desfecho::feito();
    // The presets are text blobs, which hold any length: the limit is kept here.
    for (const QString &p : m.posologias)
        if (p.trimmed().size() > TamanhoPosologia) return Desfecho::recusado(PosologiaLonga);
    const QStringList colunas = colunasPosologia(medico);
    QVariantList posologias;
    for (const QString &p : m.posologias) posologias << TextoValor(p.trimmed().toUpper(), true);
    QString ultimo;
    OpcoesGravacao opcoes;
    opcoes.form = tela;
    opcoes.sqlDoLog = &ultimo;
    qint64 codigo = m.codigo;
    const Desfecho d = ExecutaGravacao(dm, opcoes, [&] {
        const QVariant forma = primeiraForma(dm);
        const QVariant nome = TextoValor(m.nome.toUpper(), true);
        const int uso = NomeVia(m.uso).isEmpty() ? ViaPadrao : m.uso;
        if (modo == ModoCadastro::Inclusao) {
            codigo = dm.GeraCodigo(QStringLiteral("gen_medicamento"));
            QVariantList v{codigo, nome, uso, forma};
            v << posologias;
            const QString sql = QStringLiteral("insert into medicamento (mto_codigo, mto_nome, mto_uso, mfo_codigo, %1) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(colunas.join(QStringLiteral(", ")));
            ExecutaRegistrando(dm, ultimo, sql, v);
        } else {
            QVariantList v{nome, uso, forma};
            v << posologias << codigo;
            const QString sql = QStringLiteral("update medicamento set mto_nome = ?, mto_uso = ?, mfo_codigo = ?, %1 "
                                 "where mto_codigo = ?")
                      .arg(colunas.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?"));
            ExecutaRegistrando(dm, ultimo, sql, v);
        }
        return Desfecho::feito();
    });
    if (d.ok()) m.codigo = codigo;
    return d;
}

QList<MedicamentoPesquisado> PesquisaMedicamentos(TDm &dm, const QString &texto)
{
    const QString t = texto.trimmed().toUpper();
    QList<MedicamentoPesquisado> l;
    if (t.size() < MinimoPesquisaMedicamento) return l;
    // "starting with" takes the text literally: no pattern characters.
    QSqlQuery q = dm.executa(QStringLiteral("select mto_codigo, mto_nome from medicamento "
                                            "where mto_codigo > 0 and mto_nome starting with ? order by mto_nome"),
                             {t});
    while (q.next()) l.append({q.value(0).toLongLong(), q.value(1).toString()});
    return l;
}

}  // namespace velkor
