#include "clinic/colunasmedico.h"

#include "core/database/dm.h"
#include "core/database/gravacao.h"

#include <QRegularExpression>

namespace velkor {

namespace {

bool identificadorSimples(const QString &nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return re.match(nome).hasMatch();
}

bool colunaExiste(TDm &dm, const QString &tabela, const QString &coluna)
{
    QSqlQuery q = dm.executa(
        QStringLiteral("select 1 from rdb$relation_fields where rdb$relation_name = ? and rdb$field_name = ?"),
        {tabela.toUpper(), coluna});
    return q.next();
}

}  // namespace

QList<ColunaMedico> ColunasPosologia()
{
    QList<ColunaMedico> l;
    for (int i = 1; i <= 5; ++i)
        l.append({QStringLiteral("medicamento"), QStringLiteral("med_pos%1").arg(i), QStringLiteral("varchar(80)")});
    return l;
}

ColunaMedico ColunaFrequenteAmb()
{
    return {QStringLiteral("amb"), QStringLiteral("AMB_FREQ"), QStringLiteral("integer")};
}

ColunaMedico ColunaFrequenteCid()
{
    return {QStringLiteral("cid"), QStringLiteral("CID_FREQ"), QStringLiteral("integer")};
}

QString NomeColunaMedico(const QString &prefixo, int colCodigo)
{
    return (prefixo + QString::number(colCodigo)).toUpper();
}

Desfecho CriaColunasMedico(TDm &dm, const QList<ColunaMedico> &colunas, int colCodigo)
{
    // Schema changes commit on their own: never inside someone's write.
    if (dm.emTransacao() || colCodigo <= 0) return Desfecho::erro(ErroCriacaoColunas);
    for (const ColunaMedico &c : colunas) {
        if (!identificadorSimples(c.tabela) || !identificadorSimples(c.prefixo)) return Desfecho::erro(ErroCriacaoColunas);
        const QString coluna = NomeColunaMedico(c.prefixo, colCodigo);
        if (colunaExiste(dm, c.tabela, coluna)) continue;
        // The names are built from fixed prefixes and a number: nothing typed reaches this text.
        const QString sql = QStringLiteral("alter table %1 add %2 %3").arg(c.tabela, coluna, c.tipo);
        OpcoesGravacao opcoes;
        opcoes.form = QStringLiteral("ColunasMedico");
        opcoes.falha = ErroCriacaoColunas;
        opcoes.sqlDoLog = &sql;
        const Desfecho d = ExecutaGravacao(dm, opcoes, [&] {
            dm.executaComando(sql);
            return Desfecho::feito();
        });
        if (!d.ok()) return d;
    }
    return Desfecho::feito();
}

}  // namespace velkor
