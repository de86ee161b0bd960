/*
 * Turns a title's current values into a record, lays such records out in the standard slip and
 * sends the pages to the preview, the printer or a picture. Preparar stores records in
 * m_preparados until Visualizar takes them all. Imprimir and the two picture methods build a fresh
 * slip from m_titulo instead and do not touch that list.
 */
#include "bankslips/impressao/layoutboletoavulso.h"

#include "bankslips/impressao/layoutboleto.h"

#include "core/report/desenho.h"
#include "core/report/destino.h"

#include <cmath>
#include <utility>

namespace velkor {

namespace {
// Enough for the bars of a picture to read back.
constexpr double kPontosPorPolegada = 200;

// Rounds to the nearest pixel: 210 mm gives 210 / 25.4 * 200 = 1653.5, so 1654.
int pixels(double milimetros) { return int(std::lround(milimetros / 25.4 * kPontosPorPolegada)); }
}  // namespace

BoletoAvulso MontaBoletoAvulso(const TRLBTitulo &titulo)
{
    BoletoAvulso b;
    b.registro = MontaRegistroBoleto(titulo, UsoRegistroBoleto::Avulso);
    b.titulo = QStringLiteral("Cobrança - ") + titulo.Cedente.ContaBancaria.Banco.Nome() +
               QStringLiteral(" - Sacado: ") + titulo.Sacado.Nome;
    return b;
}

relatorio::Documento DocumentoBoletosAvulsos(const std::vector<BoletoAvulso> &boletos, bool primeiroSemEntrega)
{
    // The code below takes front() for both the first layout and the document's title, so it needs
    // at least one slip.
    if (boletos.empty()) return {};
    std::vector<RegistroBoleto> seguintes;
    for (size_t i = 1; i < boletos.size(); ++i) seguintes.push_back(boletos[i].registro);
    // The first slip a layout of its own, the others one chained after it.
    const auto primeiro = BoletoPadrao({boletos.front().registro}, !primeiroSemEntrega);
    const auto resto = BoletoPadrao(seguintes);
    // The chain holds plain pointers: primeiro and resto must live until gera returns. An empty
    // resto stays out of it.
    std::vector<relatorio::Relatorio *> cadeia{primeiro.get()};
    if (!seguintes.empty()) cadeia.push_back(resto.get());
    return relatorio::gera(cadeia, boletos.front().titulo);
}

void TLayoutBoleto::Visualizar(QWidget *pai)
{
    // The prepared slips leave with this preview, whatever becomes of it.
    std::vector<BoletoAvulso> boletos = std::exchange(m_preparados, {});
    if (boletos.empty()) boletos.push_back(MontaBoletoAvulso(m_titulo));
    relatorio::DestinoImpressao destino;
    destino.visualizar = true;
    relatorio::EmiteDocumento(DocumentoBoletosAvulsos(boletos, m_titulo.Tag != 0), destino, pai);
}

void TLayoutBoleto::Preparar()
{
    try {
        m_preparados.push_back(MontaBoletoAvulso(m_titulo));
    } catch (...) {
        m_preparados.clear();
        throw;
    }
}

void TLayoutBoleto::Imprimir(QWidget *pai)
{
    relatorio::DestinoImpressao destino;
    destino.escolherImpressora = m_titulo.PrintDialog;
    relatorio::EmiteDocumento(DocumentoBoletosAvulsos({MontaBoletoAvulso(m_titulo)}, false), destino, pai);
}

QImage TLayoutBoleto::ImagemBoleto() const
{
    // The delivery receipt stays in whatever the title's Tag says, which ImagemFichaCompensacao
    // counts on.
    const relatorio::Documento doc = DocumentoBoletosAvulsos({MontaBoletoAvulso(m_titulo)}, false);
    return relatorio::imagemDaPagina(doc.paginas.front(), kPontosPorPolegada);
}

QImage TLayoutBoleto::ImagemFichaCompensacao() const
{
    const QImage pagina = ImagemBoleto();
    // Measured with the delivery receipt, as ImagemBoleto draws it. If the two disagreed, the cut
    // would fall at the wrong height.
    const PartesBoletoPadrao partes = PartesDoBoletoPadrao();
    const int topo = pixels(partes.compensacao);
    return pagina.copy(0, topo, pagina.width(), pixels(partes.fim) - topo);
}

}  // namespace velkor
