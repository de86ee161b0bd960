/*
 * Reads, writes and clears the death and burial columns of a holder or a dependant, and lists the
 * deaths of a period. One small descriptor, chosen by the dependant's code, supplies table, column
 * prefix and key, so the same statements serve both tables. The order of ColunasFalecimento ties
 * the parts together: the update takes its values by position, while reading goes by the alias
 * given there. Informing and cancelling both update the row first and write the member event only
 * if a row was found, inside the same transaction.
 */
#include "services/falecimentos.h"

#include "core/base/locale.h"
#include "core/base/sqlliterals.h"
#include "core/database/auditoria.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/medidascolunas.h"
#include "core/database/gravacao.h"
#include "core/base/textos.h"

#include <QSqlQuery>

namespace velkor {

namespace {

// The table, the columns' prefix and the key of the person's row.
struct Pessoa {
    // `chave` is a where condition with placeholders, and `valores` holds their values in the same
    // order.
    QString tabela, prefixo, chave;
    QVariantList valores;
};
// Dependant 0 means the holder: (50, 0) gives table pessoa, prefix pes and the value 50, while
// (50, 2) gives table dependente, prefix dep and the values 50 and 2.
Pessoa pessoa(qint64 membro, int dependente)
{
    if (dependente == 0)
        return {QStringLiteral("pessoa"), QStringLiteral("pes"), QStringLiteral("pes_codigo = ? and pes_natureza = 1"),
                {membro}};
    return {QStringLiteral("dependente"), QStringLiteral("dep"), QStringLiteral("pes_codigo = ? and dep_codigo = ?"),
            {membro, dependente}};
}

// The seven columns ("%1" the table's prefix), each with the name it is read by.
const std::pair<const char *, const char *> ColunasFalecimento[] = {
    {"%1_dtfalecimento", "falecimento"},      {"%1_dtsepultamento", "sepultamento"},
    {"%1_hrsepultamento", "hora_sepultamento"}, {"%1_localsepultamento", "local_sepultamento"},
    {"cid_sepultamento", "cid_sepultamento"}, {"%1_feretrosairasepultamento", "saida"},
    {"%1_obssepultamento", "obs"}};

// Lists the columns in the order of ColunasFalecimento. For a dependant the first is
// "dep_dtfalecimento", or "dep_dtfalecimento falecimento" with `comNomes`. The plain form is for
// the update, where an alias would not be valid SQL.
QString colunas(const Pessoa &p, bool comNomes = false)
{
    QStringList c;
    for (const auto &[coluna, nome] : ColunasFalecimento) {
        QString texto = QString::fromLatin1(coluna);
        // cid_sepultamento has no "%1" and passes unchanged, as it has the same name in both
        // tables.
        texto.replace(QStringLiteral("%1"), p.prefixo);
        c << texto + (comNomes ? QStringLiteral(" ") + QString::fromLatin1(nome) : QString());
    }
    return c.join(QStringLiteral(", "));
}

const ColunasRegistro<DadosFalecimento> &colunasFalecimento()
{
    // Reads by alias and not by column name, so one map serves both tables.
    static const ColunasRegistro<DadosFalecimento> c = [] {
        using D = DadosFalecimento;
        ColunasRegistro<D> t;
        t.data(QStringLiteral("falecimento"), &D::falecimento)
            .data(QStringLiteral("sepultamento"), &D::sepultamento)
            .texto(QStringLiteral("hora_sepultamento"), &D::hora)
            .texto(QStringLiteral("local_sepultamento"), &D::local)
            .inteiro(QStringLiteral("cid_sepultamento"), &D::cidade)
            .texto(QStringLiteral("saida"), &D::saida)
            .texto(QStringLiteral("obs"), &D::obs);
        return t;
    }();
    return c;
}

const ColunasRegistro<LinhaObito> &colunasObito()
{
    static const ColunasRegistro<LinhaObito> c = [] {
        using L = LinhaObito;
        ColunasRegistro<L> t;
        // The two literals of the union have 7 and 10 characters, and the shorter can come padded
        // with blanks to the longer one's width. Without the trim, a comparison with "TITULAR"
        // could fail.
        t.leitura(QStringLiteral("tipo"), [](L &l, const QVariant &v) { l.tipo = v.toString().trimmed(); })
            .texto(QStringLiteral("nome"), &L::nome)
            .data(QStringLiteral("dtobito"), &L::falecimento)
            .inteiro(QStringLiteral("pes_contrato"), &L::contrato)
            .data(QStringLiteral("pes_dtsepultamento"), &L::sepultamento)
            .texto(QStringLiteral("pes_hrsepultamento"), &L::hora)
            .texto(QStringLiteral("pes_localsepultamento"), &L::local);
        return t;
    }();
    return c;
}


// A null that still carries its type, so that the binding knows what kind of column it is for.
QVariant nula(QMetaType::Type t) { return QVariant(QMetaType(t)); }

// Updates the seven columns; false when no such person exists.
bool gravaColunas(TDm &dm, const Pessoa &p, const QVariantList &valores)
{
    QStringList sets;
    // Splits on the very separator that `colunas` joins with; the two must change together.
    for (const QString &c : colunas(p).split(QStringLiteral(", "))) sets << c + QStringLiteral(" = ?");
    QVariantList v = valores;
    // The key's values go after the column values because the where clause comes after the set.
    // `valores` must hold exactly seven, in the order of ColunasFalecimento.
    v << p.valores;
    return dm.executaComando(
               QStringLiteral("update %1 set %2 where %3").arg(p.tabela, sets.join(QStringLiteral(", ")), p.chave), v) > 0;
}

const QString NaoEncontrado = QStringLiteral("Associado não encontrado.");

// The longest texts the columns hold.
constexpr qsizetype TamanhoLocal = 500;
constexpr qsizetype TamanhoSaidaObs = 5000;

}  // namespace

std::optional<DadosFalecimento> CarregaFalecimento(TDm &dm, qint64 membro, int dependente)
{
    // A result does not mean that a death was informed: a living person's row is found too. Only a
    // missing row gives nothing.
    const Pessoa p = pessoa(membro, dependente);
    return colunasFalecimento().primeiro(
        dm, QStringLiteral("select %1 from %2 where %3").arg(colunas(p, true), p.tabela, p.chave), p.valores);
}

QStringList FaltamFalecimento(const DadosFalecimento &d)
{
    // Text made only of blanks counts as empty. `obs` is the one field not asked for.
    QStringList faltam;
    if (!d.falecimento.isValid()) faltam << QStringLiteral("Falecimento");
    if (!d.sepultamento.isValid()) faltam << QStringLiteral("Dt.Sepultamento");
    if (d.hora.trimmed().isEmpty()) faltam << QStringLiteral("Hr.Sepultamento");
    if (d.local.trimmed().isEmpty()) faltam << QStringLiteral("Local");
    if (d.saida.trimmed().isEmpty()) faltam << QStringLiteral("Saída");
    if (d.cidade <= 0) faltam << QStringLiteral("Cidade");
    return faltam;
}

Desfecho InformaFalecimento(TDm &dm, qint64 membro, int dependente, const QString &nome, const DadosFalecimento &d,
                            const QString &tela)
{
    // Zero is a valid dependant, the holder, so only a negative one is refused.
    if (membro <= 0 || dependente < 0) return Desfecho::faltam({QStringLiteral("Associado")});
    const QStringList faltam = FaltamFalecimento(d);
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    // Kept as their columns hold them, in the event too: what a pasted text
    // has beyond its column is never stored, and refuses nothing.
    const QString local = CortaComoGravado(d.local, TamanhoLocal);
    const QString saida = CortaComoGravado(d.saida, TamanhoSaidaObs);
    const QString obs = CortaComoGravado(d.obs, TamanhoSaidaObs);
    // Built once, before the transaction, from the cut texts. The event keeps upper and lower case
    // as typed, while the columns receive the place, the departure and the notes in capitals.
    const QStringList evento = {
        QStringLiteral("DT.FALECIMENTO : ") + formataData(d.falecimento),
        QStringLiteral("FALECIDO : ") + nome,
        QStringLiteral("DT.SEPULTAMENTO : ") + formataData(d.sepultamento),
        QStringLiteral("HR.SEPULTAMENTO : ") + d.hora,
        QStringLiteral("LOCAL : ") + local,
        QStringLiteral("SAÍDA : ") + saida,
        QStringLiteral("OBS : ") + obs};
    // A character the database cannot hold is refused naming the screen's field.
    const RotulosDaGravacao rotulos(dm, {{"pes_localsepultamento", "Local"},
                                         {"dep_localsepultamento", "Local"},
                                         {"pes_feretrosairasepultamento", "Saída"},
                                         {"dep_feretrosairasepultamento", "Saída"},
                                         {"pes_obssepultamento", "Obs"},
                                         {"dep_obssepultamento", "Obs"}});
    // The block can run more than once, so it only reads what it captures and builds its values
    // anew each time. `rotulos` is a named local so that it is still alive while the write runs.
    const Desfecho r = ExecutaGravacaoRepetindo(dm, OpcoesGravacao{.form = tela}, [&] {
        // By position, as ColunasFalecimento lists the columns. Two values swapped here would land
        // in each other's column.
        const QVariantList valores = {d.falecimento,
                                      d.sepultamento,
                                      TextoValor(d.hora, true),
                                      TextoValor(EmMaiusculas(local), true),
                                      d.cidade,
                                      TextoValor(EmMaiusculas(saida), true),
                                      TextoValor(EmMaiusculas(obs), true)};
        // Refused before the event is written, so a person who does not exist leaves no event
        // behind.
        if (!gravaColunas(dm, pessoa(membro, dependente), valores)) return Desfecho::recusado(NaoEncontrado);
        // Filed under the holder's code even when a dependant died; the name in the text tells who
        // it was.
        GravaEventoPessoa(QString::number(membro), tela, QStringLiteral("INFORME DE FALECIMENTO"), false,
                          QStringLiteral("1"), evento.join(u'\r'));
        return Desfecho::feito(FalecimentoInformado);
    });
    return r;
}

Desfecho CancelaFalecimento(TDm &dm, qint64 membro, int dependente, const QString &nome, const QString &tela)
{
    if (membro <= 0 || dependente < 0) return Desfecho::faltam({QStringLiteral("Associado")});
    return ExecutaGravacaoRepetindo(dm, OpcoesGravacao{.form = tela}, [&] {
        // Seven typed nulls in the order of ColunasFalecimento. The city goes back to null as
        // well, not to the 0 a new record starts with.
        const QVariantList nulos = {nula(QMetaType::QDate),   nula(QMetaType::QDate),   nula(QMetaType::QString),
                                    nula(QMetaType::QString), nula(QMetaType::LongLong), nula(QMetaType::QString),
                                    nula(QMetaType::QString)};
        if (!gravaColunas(dm, pessoa(membro, dependente), nulos)) return Desfecho::recusado(NaoEncontrado);
        GravaEventoPessoa(QString::number(membro), tela, QStringLiteral("CANCELAMENTO DE INFORME DE FALECIMENTO"), false,
                          QStringLiteral("0"), QStringLiteral("\rFALECIDO : ") + nome);
        return Desfecho::feito(FalecimentoCancelado);
    });
}

QList<LinhaObito> ObitosPeriodo(TDm &dm, const QDate &inicial, const QDate &final)
{
    // A union takes its column names from the first select, so the dependants' dep_ columns arrive
    // under the holders' names and one map reads both. Each half has its own pair of dates, hence
    // the period bound twice; `between` includes both ends and drops the living, whose date is
    // null. The left join keeps a dependant whose holder row is missing, without a contract.
    // Dependant code 0, which stands for the holder elsewhere, is left out.
    return colunasObito().lista(
        dm,
        QStringLiteral("select 'TITULAR' as tipo, p.pes_nome as nome, p.pes_dtfalecimento as dtobito, p.pes_contrato, "
                       "p.pes_dtsepultamento, p.pes_hrsepultamento, p.pes_localsepultamento from pessoa p "
                       "where p.pes_natureza = 1 and p.pes_dtfalecimento between ? and ? "
                       "union all "
                       "select 'DEPENDENTE', d.dep_nome, d.dep_dtfalecimento, t.pes_contrato, d.dep_dtsepultamento, "
                       "d.dep_hrsepultamento, d.dep_localsepultamento from dependente d "
                       "left join pessoa t on (t.pes_codigo = d.pes_codigo and t.pes_natureza = 1) "
                       "where d.dep_codigo > 0 and d.dep_dtfalecimento between ? and ?"),
        {inicial, final, inicial, final});
}

}  // namespace velkor
