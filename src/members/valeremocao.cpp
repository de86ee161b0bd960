/*
 * Loads one removal from the title that carries it and lays it out as a narrow printed voucher.
 * The loader returns at most one row, and the layout function takes those rows without touching
 * the database, so the caller loads first and then builds. The text lines go through a roll
 * helper, while the signature is drawn directly in the report's summary band.
 */
#include "members/valeremocao.h"

#include "core/base/locale.h"
#include "core/database/dm.h"
#include "members/desenhoimpresso.h"

namespace velkor {

using namespace relatorio;

// The person is an inner join, so a title without a matching pessoa row of nature 1 yields
// nothing; the collector is a left join and may be missing. Code 12 with no name still gives "12
// ", because coalesce keeps a null name from turning the whole concatenation null.
Linhas CarregaRemocao(TDm &dm, qint64 remocao)
{
    // rem_codigo also holds remittance codes of slips: only rows carrying a removal count.
    return LeLinhas(
        dm,
        QStringLiteral(
            "select first 1 r.rpg_dtvencimento, r.rpg_dtremocao, r.rpg_localremocao, r.rpg_hrremocao, r.rpg_valor, "
            "r.rpg_enderecoremocao, r.rpg_removido, p.pes_nome, p.pes_contrato, p.pes_codigo, r.rem_codigo, "
            "r.rpg_microloggerou, r.rpg_dthrgerou, p.pes_fone, p.pes_celular, r.rpg_historico, r.rpg_foneremocao, "
            "r.rpg_celularremocao, "
            "iif(c.col_codigo is null, '', c.col_codigo || ' ' || coalesce(c.col_nome, '')) as col_cobrador "
            "from recpag r join pessoa p on p.pes_codigo = r.pes_codigo and p.pes_natureza = 1 "
            "left join colaborador c on c.col_codigo = p.col_codcobrador "
            "where r.rem_codigo = ? and (r.rpg_dtremocao is not null or r.rpg_removido is not null)"),
        {remocao});
}

std::unique_ptr<Relatorio> RelatorioRemocao(const Linhas &rem)
{
    // Must come before registro(0), which needs a row to read.
    if (rem.vazio()) return nullptr;
    const QVariantMap m = rem.registro(0);
    // Looks fields up by upper-case name, as QVariantMap keys are case-sensitive. A missing or
    // null field becomes an empty string, so its label is still printed, with nothing after it.
    auto v = [&m](const char *c) { return m.value(QString::fromLatin1(c)).toString(); };
    auto r = std::make_unique<Relatorio>();
    impresso::Bobina b(*r, QStringLiteral("Remoção"), 200, 5);
    const double l = b.largura();
    b.empresa(QStringLiteral("   "));
    b.linha(QStringLiteral("REMOÇÃO Nº ") + v("REM_CODIGO"), impresso::FonteTitulo);
    // Formatted once because both the "Emissão" and the "Data" lines print the removal date.
    const QString dataRemocao = formataData(m.value(QStringLiteral("RPG_DTREMOCAO")).toDate());
    b.linha(QStringLiteral("Emissão: ") + dataRemocao);
    b.linha(QStringLiteral("Funcionário: ") + v("RPG_MICROLOGGEROU"));
    b.linha(QStringLiteral("Representante: ") + v("COL_COBRADOR"));
    b.linha(QStringLiteral("Titular: ") + v("PES_NOME"));
    b.linha(QStringLiteral("Removido: ") + v("RPG_REMOVIDO"));
    b.linha(QStringLiteral("Endereço: ") + v("RPG_ENDERECOREMOCAO"));
    b.linha(QStringLiteral("Fone: ") + v("RPG_FONEREMOCAO"));
    b.linha(QStringLiteral("Celular: ") + v("RPG_CELULARREMOCAO"));
    b.linha(QStringLiteral("Local: ") + v("RPG_LOCALREMOCAO"));
    b.linha(QStringLiteral("Contrato: ") + v("PES_CONTRATO"));
    b.linha(QStringLiteral("Data: ") + dataRemocao + QStringLiteral("  Hora: ") + v("RPG_HRREMOCAO"));
    b.linha(QStringLiteral("Valor: ") + impresso::ValorBr(m.value(QStringLiteral("RPG_VALOR"))), impresso::FonteValor);
    b.linha(QStringLiteral("Obs.: ") + v("RPG_HISTORICO"));
    b.fecha(2);
    // The height must cover what is drawn below: the rule sits at 12 and the caption starts at 13
    // with height 4, ending at 17, within the 18. The rule is inset by 5 at each side, so a width
    // of 70 would run it from 5 to 65.
    r->resumo.altura = 18;
    r->resumo.linha(5, 12, l - 5, 12);
    r->resumo.rotulo(0, 13, l, 4, QStringLiteral("ASSINATURA DO REMOVIDO")).alinhamento = Qt::AlignHCenter;
    return r;
}

}  // namespace velkor
