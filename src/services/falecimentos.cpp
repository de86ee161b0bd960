#include "services/falecimentos.h"

#include "core/base/locale.h"
#include "core/base/sqlliterals.h"
#include "core/database/auditoria.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"

#include <QSqlQuery>

namespace velkor {

namespace {

// The table, the columns' prefix and the key of the person's row.
struct Pessoa {
    QString tabela, prefixo, chave;
    QVariantList valores;
};
Pessoa pessoa(qint64 membro, int dependente)
{
    if (dependente == 0)
        return {QStringLiteral("pessoa"), QStringLiteral("pes"), QStringLiteral("pes_codigo = ? and pes_natureza = 1"),
                {membro}};
    return {QStringLiteral("dependente"), QStringLiteral("dep"), QStringLiteral("pes_codigo = ? and dep_codigo = ?"),
            {membro, dependente}};
}

QString colunas(const Pessoa &p)
{
    return QStringLiteral("%1_dtfalecimento, %1_dtsepultamento, %1_hrsepultamento, %1_localsepultamento, "
                          "cid_sepultamento, %1_feretrosairasepultamento, %1_obssepultamento")
        .arg(p.prefixo);
}


QVariant nula(QMetaType::Type t) { return QVariant(QMetaType(t)); }

// Updates the seven columns; false when no such person exists.
bool gravaColunas(TDm &dm, const Pessoa &p, const QVariantList &valores)
{
    QStringList sets;
    for (const QString &c : colunas(p).split(QStringLiteral(", "))) sets << c + QStringLiteral(" = ?");
    QVariantList v = valores;
    v << p.valores;
    return dm.executaComando(
               QStringLiteral("update %1 set %2 where %3").arg(p.tabela, sets.join(QStringLiteral(", ")), p.chave), v) > 0;
}

const QString NaoEncontrado = QStringLiteral("Associado não encontrado.");

}  // namespace

std::optional<DadosFalecimento> CarregaFalecimento(TDm &dm, qint64 membro, int dependente)
{
    const Pessoa p = pessoa(membro, dependente);
    QSqlQuery q = dm.executa(QStringLiteral("select %1 from %2 where %3").arg(colunas(p), p.tabela, p.chave), p.valores);
    if (!q.next()) return std::nullopt;
    DadosFalecimento d;
    d.falecimento = q.value(0).toDate();
    d.sepultamento = q.value(1).toDate();
    d.hora = LeColunaTexto(q.value(2));
    d.local = LeColunaTexto(q.value(3));
    d.cidade = q.value(4).toLongLong();
    d.saida = LeColunaTexto(q.value(5));
    d.obs = LeColunaTexto(q.value(6));
    return d;
}

QStringList FaltamFalecimento(const DadosFalecimento &d)
{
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
    if (membro <= 0 || dependente < 0) return Desfecho::faltam({QStringLiteral("Associado")});
    const QStringList faltam = FaltamFalecimento(d);
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    const QStringList evento = {
        QStringLiteral("DT.FALECIMENTO : ") + formataData(d.falecimento),
        QStringLiteral("FALECIDO : ") + nome,
        QStringLiteral("DT.SEPULTAMENTO : ") + formataData(d.sepultamento),
        QStringLiteral("HR.SEPULTAMENTO : ") + d.hora,
        QStringLiteral("LOCAL : ") + d.local,
        QStringLiteral("SAÍDA : ") + d.saida,
        QStringLiteral("OBS : ") + d.obs};
    const Desfecho r = ExecutaGravacao(dm, tela, [&] {
        const QVariantList valores = {d.falecimento,
                                      d.sepultamento,
                                      TextoValor(d.hora, true),
                                      TextoValor(d.local.toUpper().left(500), true),
                                      d.cidade,
                                      TextoValor(d.saida.toUpper().left(5000), true),
                                      TextoValor(d.obs.toUpper().left(5000), true)};
        if (!gravaColunas(dm, pessoa(membro, dependente), valores)) return Desfecho::recusado(NaoEncontrado);
        GravaEventoPessoa(QString::number(membro), tela, QStringLiteral("INFORME DE FALECIMENTO"), false,
                          QStringLiteral("1"), evento.join(u'\r'));
        return Desfecho::feito(FalecimentoInformado);
    });
    return r;
}

Desfecho CancelaFalecimento(TDm &dm, qint64 membro, int dependente, const QString &nome, const QString &tela)
{
    if (membro <= 0 || dependente < 0) return Desfecho::faltam({QStringLiteral("Associado")});
    return ExecutaGravacao(dm, tela, [&] {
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
    QSqlQuery q = dm.executa(
        QStringLiteral("select 'TITULAR' as tipo, p.pes_nome as nome, p.pes_dtfalecimento as dtobito, p.pes_contrato, "
                       "p.pes_dtsepultamento, p.pes_hrsepultamento, p.pes_localsepultamento from pessoa p "
                       "where p.pes_natureza = 1 and p.pes_dtfalecimento between ? and ? "
                       "union all "
                       "select 'DEPENDENTE', d.dep_nome, d.dep_dtfalecimento, t.pes_contrato, d.dep_dtsepultamento, "
                       "d.dep_hrsepultamento, d.dep_localsepultamento from dependente d "
                       "left join pessoa t on (t.pes_codigo = d.pes_codigo and t.pes_natureza = 1) "
                       "where d.dep_codigo > 0 and d.dep_dtfalecimento between ? and ?"),
        {inicial, final, inicial, final});
    QList<LinhaObito> r;
    while (q.next()) {
        LinhaObito l;
        l.tipo = q.value(0).toString().trimmed();
        l.nome = LeColunaTexto(q.value(1));
        l.falecimento = q.value(2).toDate();
        l.contrato = q.value(3).toLongLong();
        l.sepultamento = q.value(4).toDate();
        l.hora = LeColunaTexto(q.value(5));
        l.local = LeColunaTexto(q.value(6));
        r << l;
    }
    return r;
}

}  // namespace velkor
