/*
 * Turns a title into the text record from which a slip is printed. MontaRegistroBoleto starts from
 * the title's own texts, lets the bank's module rewrite four of them, fills the record and last
 * cuts the fields to the sizes listed in CamposRegistroBoleto. The check digit, the module and the
 * barcode are obtained before the record is filled, so an error in them stops the work early. The
 * TRLBTitulo methods at the end collect finished records in m_registros, and taking them leaves
 * that list empty.
 */
#include "bankslips/registroboleto.h"

#include "bankslips/calculos.h"
#include "bankslips/codigobarra.h"
#include "bankslips/modulobanco.h"
#include "bankslips/titulo.h"

#include "core/base/locale.h"

#include <utility>

namespace velkor {

namespace {
const QString kMascaraCnpj = QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; ");
const QString kMascaraCpf = QStringLiteral("!000\\.000\\.000\\-00;0; ");
const QString kMascaraCep = QStringLiteral("00000-000;0; ");

// The masks lay digits: a number typed with its own dots and dashes would
// otherwise come out shifted.
QString soDigitos(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c.isDigit()) r += c;
    return r;
}

// Strips first and masks second: "12.345.678/0001-95" reaches FormatarMascara as "12345678000195",
// the same as a number stored without punctuation.
QString mascarado(const QString &mascara, const QString &numero) { return FormatarMascara(mascara, soDigitos(numero)); }

QString reais(Money valor) { return QStringLiteral("R$ ") + valor.toBr(); }

// CPF and CNPJ get a label and a mask; any other kind of registration is returned exactly as
// stored, since no mask is known to fit it.
QString inscricaoSacado(const TRLPessoa &p)
{
    switch (p.TipoInscricao) {
    case TTipoInscricao::tiPessoaFisica:
        return QStringLiteral("CPF: ") + mascarado(kMascaraCpf, p.NumeroCPFCGC);
    case TTipoInscricao::tiPessoaJuridica:
        return QStringLiteral("CNPJ: ") + mascarado(kMascaraCnpj, p.NumeroCPFCGC);
    case TTipoInscricao::tiOutro:
        break;
    }
    return p.NumeroCPFCGC;
}
}  // namespace

const std::array<CampoRegistroBoleto, 31> &CamposRegistroBoleto()
{
    using R = RegistroBoleto;
    // The order of the rows is the order of the record set. The row count is part of the type here
    // and in the header: a row too many does not compile, but a missing one does, and leaves a
    // last entry with a null name and a null member pointer.
    static const std::array<CampoRegistroBoleto, 31> campos = {{
        {"NumeroBanco", 10, &R::NumeroBanco},
        {"ImagemBanco", 10, &R::ImagemBanco},
        {"LocalPagamento", 250, &R::LocalPagamento},
        {"DataVencimento", 10, &R::DataVencimento},
        {"Referencia", 20, &R::Referencia},
        {"NomeCedente", 250, &R::NomeCedente},
        {"CpfCnpjCedente", 30, &R::CpfCnpjCedente},
        {"EnderecoCedente", 250, &R::EnderecoCedente},
        {"CodigoCedente", 20, &R::CodigoCedente},
        {"NumeroDocumento", 250, &R::NumeroDocumento},
        {"DataDocumento", 10, &R::DataDocumento},
        {"EspecieDoc", 10, &R::EspecieDoc},
        {"DataProcessamento", 10, &R::DataProcessamento},
        {"Aceite", 1, &R::Aceite},
        {"NossoNumero", 20, &R::NossoNumero},
        {"UsoBanco", 20, &R::UsoBanco},
        {"Carteira", 20, &R::Carteira},
        {"Quantidade", 10, &R::Quantidade},
        {"ValorMoeda", 20, &R::ValorMoeda},
        {"ValorDocumento", 20, &R::ValorDocumento},
        {"Instrucoes", 1000, &R::Instrucoes},
        {"Desconto", 20, &R::Desconto},
        {"MoraMulta", 20, &R::MoraMulta},
        {"NomeSacado", 250, &R::NomeSacado},
        {"CpfCnpjSacado", 30, &R::CpfCnpjSacado},
        {"EnderecoSacado", 250, &R::EnderecoSacado},
        {"CidadeSacado", 250, &R::CidadeSacado},
        {"SacadorAvalista", 250, &R::SacadorAvalista},
        {"CodigoBaixa", 20, &R::CodigoBaixa},
        {"LinhaDigitavel", 100, &R::LinhaDigitavel},
        {"CodigoBarra", 0, &R::CodigoBarra},
    }};
    return campos;
}

QStringList InstrucoesBoleto(const TRLBTitulo &t)
{
    QStringList linhas;
    if (t.DataProtesto.isValid()) linhas << QStringLiteral("Protestar em ") + formataData(t.DataProtesto);
    // A rebate without a date of its own is granted until the due date.
    if (!t.ValorAbatimento.isZero())
        linhas << QStringLiteral("Conceder abatimento de %1 para pagamento até %2")
                      .arg(reais(t.ValorAbatimento),
                           formataData(t.DataAbatimento.isValid() ? t.DataAbatimento : t.DataVencimento));
    if (!t.ValorMoraJuros.isZero()) {
        QString linha = QStringLiteral("Cobrar juros de ") + reais(t.ValorMoraJuros);
        if (t.DataMoraJuros.isValid())
            linha += QStringLiteral(" por dia de atraso para pagamento a partir de ") + formataData(t.DataMoraJuros);
        else
            linha += QStringLiteral(" por dia de atraso");
        linhas << linha;
    }
    // The title's own lines go last, so they are the first to be lost when MontaRegistroBoleto
    // cuts the joined text to 1000 characters.
    linhas << t.Instrucoes;
    return linhas;
}

RegistroBoleto MontaRegistroBoleto(const TRLBTitulo &t, UsoRegistroBoleto uso)
{
    const bool avulso = uso == UsoRegistroBoleto::Avulso;
    const TRLCedente &ced = t.Cedente;
    const TRLPessoa &sac = t.Sacado;
    // CriaModuloBancoExato takes the code as it stands, so the zeros on the left must be added
    // here: "33" has to become "033" to find its module and to match the comparison below.
    const QString banco = FormatarCampo(ced.ContaBancaria.Banco.Codigo(), 3, false, u'0');

    // The four bank texts as the module finds them, then as it rewrites them.
    // The digit fails first for a bank without a module.
    QString agenciaCodigo = ced.ContaBancaria.CodigoAgencia + u'/' + ced.CodigoCedente;
    QString nossoNumero = t.NossoNumero + u'-' + t.DigitoNossoNumero();
    QString carteira = t.Carteira;
    // Starts empty because the title's text is not used for it: unless the module writes a
    // document kind, that box stays blank.
    QString especie;
    const auto modulo = CriaModuloBancoExato(banco, QStringLiteral("Os boletos para o banco %1 não estão disponíveis"));
    modulo->FormatarBoleto(t, agenciaCodigo, nossoNumero, carteira, especie);
    const int logo = modulo->GetImagem();
    // One barcode object supplies both the typed line and the 44 digits, so the two cannot
    // disagree.
    const TRLCobCodBar barras = t.CodigoBarra();

    RegistroBoleto r;
    // Code 033 is shown alone; other banks get a dash and their digit after the code.
    r.NumeroBanco = banco == QStringLiteral("033") ? banco : banco + u'-' + ced.ContaBancaria.Banco.Digito();
    r.ImagemBanco = QString::number(logo);
    r.LocalPagamento = modulo->LocalPagamento(t).toUpper();
    r.DataVencimento = formataData(t.DataVencimento);
    r.Referencia = t.Referencia();
    r.NomeCedente = ced.Nome.toUpper();
    r.CpfCnpjCedente = avulso ? ced.NumeroCPFCGC : mascarado(kMascaraCnpj, ced.NumeroCPFCGC);
    r.EnderecoCedente = ced.Endereco.Rua + QStringLiteral(", ") + ced.Endereco.Bairro + QStringLiteral(" - ") +
                        ced.Endereco.Cidade + QStringLiteral(" - ") + ced.Endereco.Estado();
    r.CodigoCedente = agenciaCodigo;
    r.NumeroDocumento = t.NumeroDocumento;
    r.DataDocumento = formataData(t.DataDocumento);
    r.EspecieDoc = especie;
    r.DataProcessamento = formataData(avulso ? QDate::currentDate() : t.DataProcessamento);
    r.Aceite = t.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("S") : QStringLiteral("N");
    r.NossoNumero = nossoNumero;
    r.UsoBanco = t.UsoBanco;
    r.Carteira = carteira;
    // Quantidade, ValorMoeda, Desconto and MoraMulta are not assigned in this function and stay
    // empty in the record.
    r.ValorDocumento = t.ValorDocumento.toBr();
    for (const QString &l : InstrucoesBoleto(t)) r.Instrucoes += l + u'\n';
    r.NomeSacado = sac.Nome.toUpper();
    r.CpfCnpjSacado = inscricaoSacado(sac);
    r.EnderecoSacado =
        (sac.Endereco.Rua + QStringLiteral(", ") + sac.Endereco.Numero + QStringLiteral("   ") + sac.Endereco.Complemento)
            .toUpper();
    const QString quatro(4, u' ');
    r.CidadeSacado = (mascarado(kMascaraCep, sac.Endereco.CEP()) + quatro + sac.Endereco.Bairro + quatro +
                      sac.Endereco.Cidade + quatro + sac.Endereco.Estado())
                         .toUpper();
    r.SacadorAvalista = sac.SacadorAvalista.toUpper();
    r.CodigoBaixa = nossoNumero;
    r.LinhaDigitavel = barras.LinhaDigitavel();
    r.CodigoBarra = barras.Codigo;

    // Cuts through the member pointers, keeping the start of each text: a slip number of 23
    // characters loses its last 3. Size 0 skips the barcode, which would otherwise be emptied.
    for (const CampoRegistroBoleto &c : CamposRegistroBoleto())
        if (c.tamanho > 0) r.*c.membro = (r.*c.membro).left(c.tamanho);
    return r;
}

// The record is built before the list is touched, so a title that throws adds nothing.
void TRLBTitulo::InsertRecord() { m_registros.lista.push_back(MontaRegistroBoleto(*this)); }

void TRLBTitulo::ClearRecords() { m_registros.lista.clear(); }

// Moves the records out to the caller and leaves an empty list, so a second call returns nothing
// until InsertRecord runs again.
std::vector<RegistroBoleto> TRLBTitulo::TakeRecords() { return std::exchange(m_registros.lista, {}); }

}  // namespace velkor
