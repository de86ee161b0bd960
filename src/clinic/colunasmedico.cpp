#include "clinic/colunasmedico.h"

#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/gravacao.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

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
    return ProximaLinha(dm, q);
}

// Firebird keeps at most this many formats of a table's record; a backup
// and restore starts the count again.
constexpr int MaximoVersoesTabela = 255;

int versaoFormato(TDm &dm, const QString &tabela)
{
    QSqlQuery q = dm.executa(QStringLiteral("select rdb$format from rdb$relations where rdb$relation_name = ?"),
                             {tabela.toUpper()});
    return ProximaLinha(dm, q) ? q.value(0).toInt() : 0;
}

}  // namespace

QList<ColunaMedico> ColunasPosologia()
{
    // Text blobs: five varchar(80) a doctor would fill the table's row
    // (64 KB) long before the clinic has run out of doctors.
    QList<ColunaMedico> l;
    for (int i = 1; i <= 5; ++i)
        l.append({QStringLiteral("medicamento"), QStringLiteral("med_pos%1").arg(i), QStringLiteral("blob sub_type text")});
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

QString LimiteAlteracoesTabela(const QString &tabela)
{
    return ErroCriacaoColunas + QStringLiteral("\nA tabela ") + tabela.toUpper() +
           QStringLiteral(" chegou ao limite de alterações de estrutura do banco de dados. Peça ao administrador "
                          "que faça o backup e a restauração do banco pela ferramenta de manutenção, que zera essa "
                          "contagem, e tente de novo.");
}

Desfecho CriaColunasMedico(TDm &dm, const QList<ColunaMedico> &colunas, int colCodigo)
{
    // Schema changes commit on their own: never inside someone's write.
    if (dm.emTransacao() || colCodigo <= 0) return Desfecho::erro(ErroCriacaoColunas);
    // The doctor's missing columns of each table, in the order first named.
    QStringList tabelas;
    QHash<QString, QStringList> faltam;
    for (const ColunaMedico &c : colunas) {
        if (!identificadorSimples(c.tabela) || !identificadorSimples(c.prefixo)) return Desfecho::erro(ErroCriacaoColunas);
        const QString coluna = NomeColunaMedico(c.prefixo, colCodigo);
        if (colunaExiste(dm, c.tabela, coluna)) continue;
        if (!tabelas.contains(c.tabela)) tabelas << c.tabela;
        // The names are built from fixed prefixes and a number: nothing typed reaches this text.
        faltam[c.tabela] << QStringLiteral("add %1 %2").arg(coluna, c.tipo);
    }
    // One statement a table: every change of a table's columns spends one of
    // the few versions of its record format the engine allows.
    for (const QString &tabela : tabelas) {
        const QString sql = QStringLiteral("alter table %1 %2").arg(tabela, faltam[tabela].join(QStringLiteral(", ")));
        OpcoesGravacao opcoes;
        opcoes.form = QStringLiteral("ColunasMedico");
        opcoes.falha = ErroCriacaoColunas;
        opcoes.sqlDoLog = &sql;
        if (versaoFormato(dm, tabela) >= MaximoVersoesTabela) return Desfecho::erro(LimiteAlteracoesTabela(tabela));
        const Desfecho d = ExecutaGravacao(dm, opcoes, [&] {
            dm.executaComando(sql);
            return Desfecho::feito();
        });
        if (d.ok()) continue;
        // The engine refuses the last version at the commit.
        return versaoFormato(dm, tabela) >= MaximoVersoesTabela - 1 ? Desfecho::erro(LimiteAlteracoesTabela(tabela)) : d;
    }
    return Desfecho::feito();
}

}  // namespace velkor
