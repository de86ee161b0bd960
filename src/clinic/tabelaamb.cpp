/*
 * Reads, checks and saves the exam codes and flips a doctor's frequent mark on them. CarregaAmb
 * keeps a snapshot of what it read inside the returned data, and GravaAmb hands it on with the new
 * name so that a change made by another desk can be noticed. The code travels as typed text and
 * becomes a number only through codigoAmb.
 */
#include "clinic/tabelaamb.h"

#include "clinic/colunasmedico.h"
#include "clinic/marcafrequente.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/database/gravacao.h"
#include "core/database/medidascolunas.h"
#include "core/base/textos.h"

#include <QSqlQuery>

namespace velkor {

namespace {

// The code typed as a whole number above 0; nothing otherwise.
std::optional<int> codigoAmb(const QString &texto)
{
    // Spaces around the number and leading zeros are accepted, so " 012 " gives 12; "12a", "1.5",
    // an empty text and a number too large for an int give nothing.
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    if (!ok || codigo <= 0) return std::nullopt;
    return codigo;
}

bool ambExiste(TDm &dm, int codigo)
{
    return dm.executa(QStringLiteral("select 1 from amb where amb_codigo = ?"), {codigo}).next();
}

}  // namespace

std::optional<DadosAmb> CarregaAmb(TDm &dm, qint64 codigo)
{
    QSqlQuery q = dm.executa(QStringLiteral("select amb_codigo, amb_descricao from amb where amb_codigo = ?"), {codigo});
    if (!ProximaLinha(dm, q)) return std::nullopt;
    DadosAmb amb{q.value(0).toString(), q.value(1).toString(), {}};
    amb.lido.guarda(amb);
    return amb;
}

bool AmbCadastrado(TDm &dm, const QString &codigo)
{
    const auto c = codigoAmb(codigo);
    // Text that is no code stops here and never reaches the database.
    return c && ambExiste(dm, *c);
}

Desfecho GravaAmb(TDm &dm, ModoCadastro modo, const DadosAmb &amb)
{
    // The trimmed upper-case name is what gets checked, measured and stored, so a name of spaces
    // alone counts as missing.
    const QString descricao = EmMaiusculas(amb.descricao.trimmed());
    QStringList faltam;
    if (amb.codigo.trimmed().isEmpty()) faltam << QStringLiteral("Código");
    if (descricao.isEmpty()) faltam << QStringLiteral("Descrição");
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    // Outside an editing mode nothing is written, yet missing fields have already been reported.
    if (!Editando(modo)) return Desfecho::feito();
    const auto codigo = codigoAmb(amb.codigo);
    if (!codigo) return Desfecho::recusado(AmbCodigoInvalido);
    const QString excesso = ExcessoNaColuna({TamanhoDescricaoAmb, -1}, QStringLiteral("Descrição"), descricao);
    if (!excesso.isEmpty()) return Desfecho::recusado(excesso);
    return ExecutaGravacao(dm, QStringLiteral("FrmCadAmb"), [&] {
        if (modo == ModoCadastro::Inclusao) {
            // Another workstation may have typed the same code meanwhile.
            if (ambExiste(dm, *codigo)) return Desfecho::recusado(AmbRepetido);
            dm.executa(QStringLiteral("insert into amb (amb_codigo, amb_descricao) values (?, ?)"),
                       {*codigo, descricao});
            return Desfecho::feito();
        }
        AlteracaoLinha a;
        a.tabela = QStringLiteral("amb");
        a.chave = QStringLiteral("amb_codigo");
        a.valorChave = *codigo;
        // The name as read, as typed and as now stored all pass through this one form, so case and
        // outer spaces never count as a change: "raio x " and "RAIO X" are equal.
        const auto comoGravada = [](const QString &texto) {
            return ValoresColunas{{QStringLiteral("amb_descricao"), EmMaiusculas(texto.trimmed())}};
        };
        if (amb.lido) a.lidos = comoGravada(amb.lido->descricao);
        a.agora = comoGravada(descricao);
        a.comoLidos = [&](const Linhas &l, int linha) {
            return comoGravada(LeColunaTexto(l.valor(linha, QStringLiteral("amb_descricao"))));
        };
        a.rotulo = [](const QString &) { return QStringLiteral("Descrição"); };
        return GravaAlteracaoLinha(dm, a);
    });
}

Desfecho AlternaFrequenteAmb(TDm &dm, qint64 amb, int colCodigo)
{
    return AlternaMarcaFrequente(dm, ColunaFrequenteAmb(), QStringLiteral("amb_codigo"), amb, colCodigo,
                                 ErroFrequenteAmb);
}

}  // namespace velkor
