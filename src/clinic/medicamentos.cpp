/*
 * Loads, saves and searches medicines together with the five dosage presets of one doctor, whose
 * columns are named by his code. LeMedicamento keeps a snapshot of what it read, and
 * GravaMedicamento compares against it when altering, so that only changed columns are written.
 * After a successful save the medicine is read again, which renews the snapshot for the next one.
 * The save names the doctor's columns directly, so they must have been created before it runs.
 */
#include "clinic/medicamentos.h"

#include "clinic/colunasmedico.h"
#include "clinic/vias.h"
#include "core/base/sqlliterals.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/database/gravacao.h"
#include "core/database/pesquisa.h"
#include "core/base/textos.h"

#include <QSqlQuery>

namespace velkor {

namespace {

// The order of this list ties column to preset: entry i belongs to posologias[i] in the read, the
// insert and the comparison alike.
QStringList colunasPosologia(int medico)
{
    QStringList l;
    for (const ColunaMedico &c : ColunasPosologia()) l << NomeColunaMedico(c.prefixo, medico);
    return l;
}

QVariant primeiraForma(TDm &dm)
{
    // The code breaks ties between equal descriptions, so repeated calls pick the same form.
    return PrimeiroValor(dm, QStringLiteral("select first 1 mfo_codigo from medicamentoforma "
                                            "order by mfo_descricao, mfo_codigo"));
}

}  // namespace

std::optional<Medicamento> LeMedicamento(TDm &dm, qint64 codigo, int medico)
{
    // The column names come from the fixed prefixes and the staff code.
    QSqlQuery q = dm.executa(QStringLiteral("select mto_nome, mto_uso, %1 from medicamento where mto_codigo = ?")
                                 .arg(colunasPosologia(medico).join(QStringLiteral(", "))),
                             {codigo});
    if (!ProximaLinha(dm, q)) return std::nullopt;
    Medicamento m;
    m.codigo = codigo;
    m.nome = q.value(0).toString();
    // A route never stored reads as the default one, the same value the save gives a route without
    // a name.
    m.uso = q.value(1).isNull() ? ViaPadrao : q.value(1).toInt();
    // Name and route take positions 0 and 1, so preset i is at 2 + i and the fifth one at 6.
    for (int i = 0; i < 5; ++i) m.posologias[size_t(i)] = q.value(2 + i).toString();
    // The snapshot comes after every field is filled, since it is what a later save takes as the
    // state read from the database.
    m.lido.guarda(m);
    return m;
}

Medicamento NovoMedicamento(const QString &textoPesquisa)
{
    // The code stays 0 and no snapshot is kept, as there is no stored row yet.
    Medicamento m;
    m.nome = EmMaiusculas(textoPesquisa.trimmed());
    m.uso = ViaOral;
    return m;
}

Desfecho GravaMedicamento(TDm &dm, ModoCadastro modo, Medicamento &m, int medico, const QString &tela)
{
    if (m.nome.trimmed().isEmpty()) return Desfecho::faltam({RotuloDescricaoMedicamento});
    // Any other mode counts as done without touching the database.
    if (modo != ModoCadastro::Inclusao && modo != ModoCadastro::Alteracao) return Desfecho::feito();
    // The presets are text blobs, which hold any length: the limit is kept here.
    for (const QString &p : m.posologias)
        if (TextoPlano(p).trimmed().size() > TamanhoPosologia) return Desfecho::recusado(PosologiaLonga);
    const QStringList colunas = colunasPosologia(medico);
    QVariantList posologias;
    for (const QString &p : m.posologias) posologias << TextoValor(EmMaiusculas(p.trimmed()), true);
    // The medicine's columns as its save writes them (the doctor's presets only).
    const auto comoGravado = [&colunas](const Medicamento &x) {
        // Every side of the comparison passes through this form, so differences the save would
        // erase do not count as changes: the presets " 1 cp " and "1 CP" both become "1 CP", and a
        // route without a name becomes ViaPadrao.
        ValoresColunas v{{QStringLiteral("mto_nome"), TextoValor(EmMaiusculas(x.nome), true)},
                         {QStringLiteral("mto_uso"), NomeVia(x.uso).isEmpty() ? ViaPadrao : x.uso}};
        for (int i = 0; i < colunas.size(); ++i)
            v.insert(colunas[i].toLower(), TextoValor(EmMaiusculas(x.posologias[size_t(i)].trimmed()), true));
        return v;
    };
    // Declared outside the transaction body because the options keep a pointer to it, and the body
    // fills it with the last command for the log.
    QString ultimo;
    OpcoesGravacao opcoes;
    opcoes.form = tela;
    opcoes.sqlDoLog = &ultimo;
    // The new code is held here until the save succeeds, so a failed inclusion leaves the caller's
    // medicine with its former code.
    qint64 codigo = m.codigo;
    const Desfecho d = ExecutaGravacao(dm, opcoes, [&] {
        if (modo == ModoCadastro::Inclusao) {
            const QVariant nome = TextoValor(EmMaiusculas(m.nome), true);
            const int uso = NomeVia(m.uso).isEmpty() ? ViaPadrao : m.uso;
            codigo = dm.GeraCodigo(QStringLiteral("gen_medicamento"));
            QVariantList v{codigo, nome, uso, primeiraForma(dm)};
            v << posologias;
            // Nine values are bound: four fixed ones, then the five presets in the order of the
            // joined column names. A change in the number of presets has to change the
            // placeholders too.
            const QString sql = QStringLiteral("insert into medicamento (mto_codigo, mto_nome, mto_uso, mfo_codigo, %1) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(colunas.join(QStringLiteral(", ")));
            ExecutaRegistrando(dm, ultimo, sql, v);
            return Desfecho::feito();
        }
        AlteracaoLinha a;
        a.tabela = QStringLiteral("medicamento");
        a.chave = QStringLiteral("mto_codigo");
        a.valorChave = codigo;
        // Without a snapshot the earlier values are left unset, and the comparison falls back on
        // what is stored.
        if (m.lido) a.lidos = comoGravado(*m.lido);
        a.agora = comoGravado(m);
        // Turns the stored row into the same normalised form as the other two sides; a null route
        // becomes the default here as it does in LeMedicamento.
        a.comoLidos = [&](const Linhas &l, int linha) {
            Medicamento gravado;
            gravado.nome = LeColunaTexto(l.valor(linha, QStringLiteral("mto_nome")));
            const QVariant via = l.valor(linha, QStringLiteral("mto_uso"));
            gravado.uso = via.isNull() ? ViaPadrao : via.toInt();
            for (int i = 0; i < colunas.size(); ++i)
                gravado.posologias[size_t(i)] = LeColunaTexto(l.valor(linha, colunas[i]));
            return comoGravado(gravado);
        };
        // The name and the route have labels of their own; whatever else can differ is a preset
        // column.
        a.rotulo = [](const QString &coluna) {
            if (coluna == QStringLiteral("mto_nome")) return RotuloDescricaoMedicamento;
            if (coluna == QStringLiteral("mto_uso")) return QStringLiteral("Via");
            return QStringLiteral("Posologia");
        };
        ComandoSql c;
        const Desfecho r = GravaAlteracaoLinha(dm, a, &c);
        // Filled before the result is checked, so the log text is that of this command even when
        // the change is refused.
        ultimo = SqlComValores(c.sql, c.valores);
        if (!r.ok()) return r;
        // No screen offers the form: every save puts the first one back.
        ExecutaRegistrando(dm, ultimo,
                           QStringLiteral("update medicamento set mfo_codigo = ? where mto_codigo = ? "
                                          "and mfo_codigo is distinct from ?"),
                           {primeiraForma(dm), codigo, primeiraForma(dm)});
        return r;
    });
    if (d.ok()) {
        // The fresh read brings back the texts as stored, in upper case, and a new snapshot;
        // without it a second save of the same object would compare with outdated values.
        m.codigo = codigo;
        if (auto gravado = LeMedicamento(dm, codigo, medico)) m = *gravado;
    }
    return d;
}

QList<MedicamentoPesquisado> PesquisaMedicamentos(TDm &dm, const QString &texto)
{
    QList<MedicamentoPesquisado> l;
    // The length is measured on the normalised text, and a single character returns an empty list
    // without a query.
    if (TextoNome(texto).size() < MinimoPesquisaMedicamento) return l;
    // As stored ("µG" stays), taken literally: no pattern characters.
    const FiltroSql f = CondicaoComoGravadoAoDigitar(QStringLiteral("mto_nome"), IniciadoPor, texto);
    // The name condition is joined straight after the code test, so it has to bring its own "and";
    // its values are the only ones bound.
    QSqlQuery q = dm.executa(QStringLiteral("select mto_codigo, mto_nome from medicamento where mto_codigo > 0") +
                                 f.condicao + QStringLiteral(" order by mto_nome"),
                             f.valores);
    while (ProximaLinha(dm, q)) l.append({q.value(0).toLongLong(), q.value(1).toString()});
    return l;
}

}  // namespace velkor
