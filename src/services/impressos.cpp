/*
 * Builds the parts that several service printouts share. The bold headings, the detail row and the
 * field names all derive from one list of ColunaListagem, so each heading stands over its own
 * field and the data can be created with matching names. The promissory note's sentence is put
 * together separately, from strings the caller has already prepared.
 */
#include "services/impressos.h"

#include "core/report/mascara.h"

namespace velkor {

relatorio::Controle &Negrito(relatorio::Controle &c)
{
    c.fonte.negrito = true;
    return c;
}

void TitulosListagem(relatorio::Banda &b, double y, const std::vector<ColunaListagem> &colunas, double largura)
{
    // A column without a field is a gap: it gets no heading here, no field in the detail row and
    // no name in CamposListagem.
    for (const ColunaListagem &c : colunas)
        if (!c.campo.isEmpty()) Negrito(b.rotulo(c.x, y, c.largura, 5, c.titulo)).alinhamento = c.alinhamento;
    b.linha(0, y + 5.5, largura, y + 5.5);
}

void DetalheListagem(relatorio::Banda &d, const std::vector<ColunaListagem> &colunas)
{
    d.altura = 5.5;
    d.corAlternada = QColor(238, 242, 254);
    for (const ColunaListagem &c : colunas)
        if (!c.campo.isEmpty()) d.campo(c.x, 0, c.largura, 5, c.campo, c.mascara).alinhamento = c.alinhamento;
}

QStringList CamposListagem(const std::vector<ColunaListagem> &colunas)
{
    QStringList r;
    for (const ColunaListagem &c : colunas)
        if (!c.campo.isEmpty()) r << c.campo;
    return r;
}

QString TextoNotaPromissoria(const QString &dia, const QString &cidade, const QString &uf, const QString &credor,
                             const QString &cnpj, Money valor)
{
    return QStringLiteral("No dia ") + dia +
           QStringLiteral(" ,  pago por esta única via de nota promissória na praça de ") + cidade +
           QStringLiteral(" - ") + uf + QStringLiteral(" a ") + credor + QStringLiteral("., inscrito no CNPJ ") + cnpj +
           QStringLiteral(" à sua ordem a quantia de ( ") + relatorio::ValorPorExtensoImpresso(valor) +
           QStringLiteral(") em moeda corrente deste país.");
}

}  // namespace velkor
