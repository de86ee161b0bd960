#pragma once
// A bank slip: one title with its beneficiary, its payer and the beneficiary's
// bank account. Everything bank-specific (the slip number's digit, the free
// field of the barcode) is asked of the bank's module by its code.
// Dates left unset are null QDates; amounts are exact Money.

#include "bankslips/registroboleto.h"
#include "core/base/money.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace velkor {

class TRLCobCodBar;

// The enumerations keep their order: their ordinal values are what the files
// and the stored settings mean.
enum class TBoletoLayout { blPadrao, blCarne };
enum class TAceiteDocumento { adSim, adNao };
enum class TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum class TLayoutNN { lnN11, lnN16, lnN17, lnC7_N10, lnC4_N7, lnC6_N5 };
enum class TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum class TEspecieDocumento {
    edAluguel, edApoliceSeguro, edCheque, edContrato, edContribuicaoConfederativa, edCosseguros,
    edDividaAtivaEstado, edDividaAtivaMunicipio, edDividaAtivaUniao, edDuplicataMercantil,
    edDuplicataMercantialIndicacao, edDuplicataRural, edDuplicataServico, edDuplicataServicoIndicacao, edFatura,
    edLetraCambio, edMensalidadeEscolar, edNotaCreditoComercial, edNotaCreditoExportacao, edNotaCreditoIndustrial,
    edNotaCreditoRural, edNotaDebito, edNotaPromissoria, edNotaPromissoriaRural, edNotaSeguro, edOutros,
    edParcelaConsorcio, edRecibo, edTriplicataMercantil, edTriplicataServico, edWarrant
};
// Remittance commands (0-14), then the occurrences of return files (15-71).
enum class TTipoOcorrencia {
    toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta, toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaCancelarDesconto, toRemessaAlterarVencimento,
    toRemessaProtestar, toRemessaCancelarInstrucaoProtesto, toRemessaDispensarJuros,
    toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle, toRemessaOutrasOcorrencias,
    toRemessaNaoReceberAposVencimento,
    toRetornoRegistroConfirmado, toRetornoRegistroRecusado, toRetornoComandoRecusado, toRetornoLiquidado,
    toRetornoLiquidadoEmCartorio, toRetornoLiquidadoParcialmente, toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro, toRetornoLiquidadoPorConta, toRetornoBaixaSolicitada, toRetornoBaixado,
    toRetornoBaixadoPorDevolucao, toRetornoBaixadoFrancoPagamento, toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar, toRetornoBaixaOuLiquidacaoEstornada, toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento, toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento, toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto, toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto, toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados, toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento, toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada, toRetornoAlteracaoDadosBaixa, toRetornoRecebimentoInstrucaoProtestar,
    toRetornoProtestado, toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado, toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio, toRetornoRetiradoDeCartorio, toRetornoRecebimentoInstrucaoDispensarJuros,
    toRetornoJurosDispensados, toRetornoManutencaoTituloVencido, toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado, toRetornoDespesasProtesto, toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas, toRetornoCustasCartorioDistribuidor, toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado, toRetornoDebitoTarifas, toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias
};

struct TRLEndereco {
    QString Rua, Numero, Complemento, Bairro, Cidade, EMail;

    QString Estado() const { return m_estado; }
    void setEstado(const QString &uf) { m_estado = uf.left(2); }
    QString CEP() const { return m_cep; }
    void setCEP(const QString &cep) { m_cep = cep.left(8); }

private:
    QString m_estado;
    QString m_cep;
};

// The three-digit bank code and what it gives: the bank's digit, and its name
// and logo as its module knows them.
class TRLBanco {
public:
    TRLBanco() = default;
    // A copy takes the code only; the logo index comes with reading Nome.
    TRLBanco(const TRLBanco &outro) : m_codigo(outro.m_codigo) {}
    TRLBanco &operator=(const TRLBanco &outro)
    {
        m_codigo = outro.m_codigo;
        m_imagem = 0;
        return *this;
    }

    QString Codigo() const { return m_codigo; }
    // Right-aligned to three digits ("1" is 001, "1234" keeps 234); 000 empties it.
    void setCodigo(const QString &codigo);
    // "X" for 748, otherwise the modulus-11 digit of the code; empty without code.
    QString Digito() const;
    // The module's name of the bank; reading it also sets ImagemBanco.
    // Throws ErroBoleto when the bank has no module.
    QString Nome() const;
    int ImagemBanco() const { return m_imagem; }

private:
    QString m_codigo;
    mutable int m_imagem = 0;
};

struct TRLContaBancaria {
    TRLBanco Banco;
    QString CodigoAgencia, DigitoAgencia, NumeroConta, DigitoConta, Convenio, NomeCliente;
};

struct TRLPessoa {
    TTipoInscricao TipoInscricao = TTipoInscricao::tiPessoaFisica;
    QString NumeroCPFCGC, Nome, SacadorAvalista, SacadorAvalistaCPF;
    TRLEndereco Endereco;
    TRLContaBancaria ContaBancaria;
};

struct TRLCedente : TRLPessoa {
    QString CodigoCedente, DigitoCodigoCedente;
};

class TRLBTitulo {
public:
    TRLBTitulo() = default;
    virtual ~TRLBTitulo();
    TRLBTitulo(const TRLBTitulo &) = default;
    TRLBTitulo &operator=(const TRLBTitulo &) = default;
    TRLBTitulo(TRLBTitulo &&) = default;
    TRLBTitulo &operator=(TRLBTitulo &&) = default;

    // Every value of the other title but its layout (people, accounts and the
    // instruction lines copied, never shared).
    void Assign(const TRLBTitulo &outro);

    TBoletoLayout BoletoLayout = TBoletoLayout::blPadrao;
    bool PrintDialog = true;
    // The caller's mark. A slip printed on its own (TLayoutBoleto) leaves its
    // delivery receipt out when it is not 0.
    int Tag = 0;
    TTipoOcorrencia TipoOcorrencia = TTipoOcorrencia::toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString DescricaoOcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString DescricaoMotivoRejeicaoComando;
    // Set by a return reader for a normal liquidation of the title, whatever
    // code its bank uses for it; the import settles the titles that carry it.
    bool Liquidado = false;
    // Set by a return reader that makes the amount paid (ValorRecebido) up
    // itself, the bank's credit plus its collection charge: the payer's whole
    // payment, which the bank credits less ValorDespesaCobranca.
    bool RecebidoComDespesa = false;
    QString LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    TRLCedente Cedente;
    TRLPessoa Sacado;
    QString SeuNumero, NossoNumero, NumeroDocumento, UsoBanco, Carteira;
    TAceiteDocumento AceiteDocumento = TAceiteDocumento::adNao;
    TEspecieDocumento EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
    QDate DataProcessamento, DataDocumento, DataVencimento;
    QDate DataOcorrencia, DataCredito, DataAbatimento, DataDesconto, DataMoraJuros, DataProtesto;
    int DiaProtesto = 0;
    QDate DataBaixa;
    Money ValorDocumento, ValorDespesaCobranca, ValorAbatimento, ValorDesconto, ValorMoraJuros, ValorIOF,
        ValorOutrasDespesas, ValorOutrosCreditos, ValorRecebido;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = TEmissaoBoleto::ebClienteEmite;
    TLayoutNN LayoutNN = TLayoutNN::lnN11;
    // The beneficiary's logo (an image file's bytes), shared, not copied.
    QByteArray ImagemEmpresa;

    QString Referencia() const { return m_referencia; }
    void setReferencia(const QString &r) { m_referencia = r.left(255); }
    static QString Versao() { return QStringLiteral("1.1.5"); }

    // The slip number's check digit, by the bank's module. Throws ErroBoleto.
    QString DigitoNossoNumero() const;
    // The 44-digit barcode. Throws ErroBoleto when the bank has no module or
    // its free field is not 25 digits, or the amount does not fit ten digits.
    TRLCobCodBar CodigoBarra() const;

    // The print records of the slip layouts, one per slip. InsertRecord builds
    // the whole record of the title's current values and only then appends it:
    // on ErroBoleto the records stay as they were.
    void InsertRecord();
    void ClearRecords();
    const std::vector<RegistroBoleto> &Records() const { return m_registros.lista; }
    // The records for an output, which leaves the set empty.
    std::vector<RegistroBoleto> TakeRecords();

private:
    QString m_referencia;
    RegistrosImpressao m_registros;
};

// An owning list of titles. Add copies the title given (the caller keeps its
// own); Insert and Define take the object over.
class TRLTituloList {
public:
    TRLTituloList() = default;
    TRLTituloList(const TRLTituloList &) = delete;
    TRLTituloList &operator=(const TRLTituloList &) = delete;

    int Add(const TRLBTitulo &titulo);
    // The same for a title the caller is done with (a reader's working title):
    // its values move in instead of being copied.
    int Add(TRLBTitulo &&titulo);
    // Appends a copy of `modelo` and hands it back to be filled where it
    // lies (a reader's title per line, made without a working copy).
    TRLBTitulo &Acrescenta(const TRLBTitulo &modelo);
    // Room for `quantos` titles in all, so a long read never moves the list.
    void Reserva(int quantos) { m_titulos.reserve(size_t(std::max(quantos, 0))); }
    void Insert(int indice, std::unique_ptr<TRLBTitulo> titulo);
    void Define(int indice, std::unique_ptr<TRLBTitulo> titulo);
    TRLBTitulo &Items(int indice) { return *m_titulos.at(size_t(indice)); }
    const TRLBTitulo &Items(int indice) const { return *m_titulos.at(size_t(indice)); }
    // Frees the title; its former index, -1 when it is not in the list.
    int Remove(const TRLBTitulo *titulo);
    int IndexOf(const TRLBTitulo *titulo) const;
    // The first index from `inicio` whose title is a T (exactly, or also a
    // class derived from it); -1 when there is none.
    template <class T>
    int FindInstanceOf(bool exato, int inicio = 0) const
    {
        for (size_t i = size_t(std::max(inicio, 0)); i < m_titulos.size(); ++i) {
            const TRLBTitulo *t = m_titulos[i].get();
            if (exato ? typeid(*t) == typeid(T) : dynamic_cast<const T *>(t) != nullptr) return int(i);
        }
        return -1;
    }
    int Count() const { return int(m_titulos.size()); }
    void Clear();

private:
    // The titles Add makes live in blocks of the list: a return of 100,000
    // lines is 100,000 titles, and a heap block of its own for each cost more
    // than reading them. Those given by Insert and Define stay the caller's
    // heap objects.
    struct Descarte {
        bool doHeap = true;
        void operator()(TRLBTitulo *t) const
        {
            if (doHeap) delete t;
            else t->~TRLBTitulo();
        }
    };
    using Ponteiro = std::unique_ptr<TRLBTitulo, Descarte>;
    void *lugarNovo();
    struct LiberaBloco {
        void operator()(std::byte *bloco) const { std::free(bloco); }
    };

    // Declared before the titles, so destroyed after them.
    std::vector<std::unique_ptr<std::byte[], LiberaBloco>> m_blocos;
    size_t m_livres = 0;
    size_t m_porBloco = 0;  // titles the last block holds
    std::vector<Ponteiro> m_titulos;
};

}  // namespace velkor
