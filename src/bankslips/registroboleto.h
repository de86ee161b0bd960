#pragma once
// The print record of one slip: the texts of its boxes as the slip layouts
// show them, built from a title and its bank's module. No widgets: the layouts
// that print the records live in the layer above.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace velkor {

class TRLBTitulo;

struct RegistroBoleto {
    QString NumeroBanco, ImagemBanco, LocalPagamento, DataVencimento, Referencia, NomeCedente, CpfCnpjCedente,
        EnderecoCedente, CodigoCedente, NumeroDocumento, DataDocumento, EspecieDoc, DataProcessamento, Aceite,
        NossoNumero, UsoBanco, Carteira, Quantidade, ValorMoeda, ValorDocumento, Instrucoes, Desconto, MoraMulta,
        NomeSacado, CpfCnpjSacado, EnderecoSacado, CidadeSacado, SacadorAvalista, CodigoBaixa, LinhaDigitavel;
    // The 44 digits of the barcode. The layouts draw its bars as rectangles
    // from the same Interleaved 2 of 5 elements as TRLCobCodBar::GerarBarras.
    QString CodigoBarra;
};

// A field of the record: its name in the layouts, its size (longer texts are
// cut to it; 0 for the barcode, which is never cut) and its member.
struct CampoRegistroBoleto {
    const char *nome;
    int tamanho;
    QString RegistroBoleto::*membro;
};
// Every field, in the order of the record set.
const std::array<CampoRegistroBoleto, 31> &CamposRegistroBoleto();

// The instruction lines of the slip: protest, rebate, interest, then the
// title's own lines.
QStringList InstrucoesBoleto(const TRLBTitulo &titulo);

// What the record is for: a title's print records, or a slip printed on its
// own, which is processed today and shows the beneficiary's CPF/CNPJ as stored.
enum class UsoRegistroBoleto { Impressao, Avulso };

// The whole record of the title. Throws ErroBoleto (the bank has no module,
// the barcode is refused) before anything is returned.
RegistroBoleto MontaRegistroBoleto(const TRLBTitulo &titulo, UsoRegistroBoleto uso = UsoRegistroBoleto::Impressao);

// The print records a title collects, one per InsertRecord. They are no value
// of the title: a copy of a title starts without any, and assigning another
// title's values keeps the records this one has.
class RegistrosImpressao {
public:
    RegistrosImpressao() = default;
    RegistrosImpressao(const RegistrosImpressao &) {}
    RegistrosImpressao &operator=(const RegistrosImpressao &) { return *this; }
    RegistrosImpressao(RegistrosImpressao &&) noexcept = default;
    RegistrosImpressao &operator=(RegistrosImpressao &&) noexcept = default;

    std::vector<RegistroBoleto> lista;
};

}  // namespace velkor
