/*
 * Translates between the title enums and one bank's codes and texts, for both CNAB layouts.
 * Outgoing codes come from tabelas001, with one kind of document answered here first. Return texts
 * come from a switch or from constant arrays of number and text, searched from the front. The CNAB
 * 400 occurrence also maps to an enum value, in a switch that has to cover the same numbers as its
 * text array. Rejection codes arrive as strings, so that an unknown one can be echoed as received.
 */
#include "bankslips/banks/tabelas104.h"

#include "bankslips/banks/tabelas001.h"

#include <algorithm>
#include <iterator>

namespace velkor::tabelas104 {

namespace {
using TO = TTipoOcorrencia;
using ED = TEspecieDocumento;

// A row of code and text, used under two conventions. In the rejection lists the text begins with
// its own code and is returned as it stands; in TextoOcorrencia400 it is the bare wording, and the
// number is added by formatting. A row copied from one kind of list to the other would show its
// number twice or not at all.
struct Motivo {
    int codigo;
    // Points at a string literal, which lives as long as the program, so a row owns nothing. It
    // must end in a null character, because fromUtf16 is called without a length and reads up to
    // it.
    const char16_t *texto;
};

// The rows ascend, but the search does not rely on it; with a repeated code the first row would
// win. Numbers left out, such as 4 or 17 to 19, still get a text: "04" becomes "04 - Outros
// motivos".
const Motivo kRejeicao240[] = {
    {1, u"01 - Codigo do banco invalido"},
    {2, u"02 - Código do registro invalido"},
    {3, u"03 - Código do segmento invalido"},
    {5, u"05 - Código de movimento invalido"},
    {6, u"06 - Tipo/numero de inscricao do cedente invalidos"},
    {7, u"07 - Agência/Conta/DV invalido"},
    {8, u"08 - Nosso numero invalido"},
    {9, u"09 - Nosso numero duplicado"},
    {10, u"10 - Carteira invalida"},
    {11, u"11 - Forma de cadastramento do titulo invalido"},
    {12, u"12 - Tipo de documento invalido"},
    {13, u"13 - Identificacao da emissao do bloqueto invalida"},
    {14, u"14 - Identificacao da distribuicao do bloqueto invalida"},
    {15, u"15 - Caracteristicas da cobrança incompativeis"},
    {16, u"16 - Data de vencimento invalida"},
    {20, u"20 - Valor do titulo invalido"},
    {21, u"21 - Especie do titulo invalida"},
    {23, u"23 - Aceite invalido"},
    {24, u"24 - Data da emissao invalida"},
    {26, u"26 - Codigo de juros de mora invalido"},
    {27, u"27 - Valor/Taxa de juros de mora invalido"},
    {28, u"28 - Codigo do desconto invalido"},
    {29, u"29 - Valor do desconto maior ou igual ao valor do titulo"},
    {30, u"30 - Desconto a conceder nao confere"},
    {32, u"32 - Valor do IOF invalido"},
    {33, u"33 - Valor do abatimento invalido"},
    {37, u"37 - Codigo para protesto invalido"},
    {38, u"38 - Prazo para protesto invalido"},
    {40, u"40 - Titulo com ordem de protesto emitida"},
    {42, u"42 - Codigo para baixa/devolucao invalido"},
    {43, u"43 - Prazo para baixa/devolucao invalido"},
    {44, u"44 - Codigo da moeda invalido"},
    {45, u"45 - Nome do sacado nao informado"},
    {46, u"46 - Tipo/numero de inscricao do sacado invalidos"},
    {47, u"47 - Endereco do sacado não informado"},
    {48, u"48 - CEP invalido"},
    {49, u"49 - CEP sem praca de cobranca (nao localizado)"},
    {52, u"52 - Unidade da federacao invalida"},
    {53, u"53 - Tipo/numero de inscricao do sacador/avalista invalidos"},
    {57, u"57 - Codigo da multa invalido"},
    {58, u"58 - Data da multa invalida"},
    {59, u"59 - Valor/Percentual da multa invalido"},
    {60, u"60 - Movimento para titulo nao cadastrado"},
    {61, u"61 - Agencia cobradora invalida"},
    {62, u"62 - Tipo de impressao invalido"},
    {63, u"63 - Entrada para titulo ja cadastrado"},
    {68, u"68 - Movimentacao invalida para o titulo"},
    {69, u"69 - Alteracao de dados invalida"},
    {70, u"70 - Apelido do cliente nao cadastrado"},
    {71, u"71 - Erro na composição do arquivo"},
    {72, u"72 - Lote de servico invalido"},
    {73, u"73 - Codigo do cedente invalido"},
    {74, u"74 - Cedente nao pertence a cobranca eletronica/apelido nao confere com cedente"},
    {75, u"75 - Nome da empresa invalido"},
    {76, u"76 - Nome do banco invalido"},
    {77, u"77 - Codigo da remessa invalido"},
    {78, u"78 - Data/Hora de geracao do arquivo invalida"},
    {79, u"79 - Numero sequencial do arquivo invalido"},
    {80, u"80 - Numero da versao do Layout do arquivo/lote invalido"},
    {81, u"81 - Literal 'REMESSA-TESTE' valida somente para fase de testes"},
    {82, u"82 - Literal 'REMESSA-TESTE' obrigatorio para fase de testes"},
    {83, u"83 - Tipo/numero de inscricao da empresa invalidos"},
    {84, u"84 - Tipo de operacao invalido"},
    {85, u"85 - Tipo de servico invalido"},
    {86, u"86 - Forma de lancamento invalido"},
    {87, u"87 - Numero da remessa invalido"},
    {88, u"88 - Numero da remessa menor/igual que da remessa anterior"},
    {89, u"89 - Lote de servico divergente"},
    {90, u"90 - Numero sequencial do registro invalido"},
    {91, u"91 - Erro na sequência de segmento do registro detalhe"},
    {92, u"92 - Código de movimento divergente entre grupo de segmentos"},
    {93, u"93 - Quantidade de registros no lote invalido"},
    {94, u"94 - Quantidade de registros no lote divergente"},
    {95, u"95 - Quantidade de lotes do arquivo invalido"},
    {96, u"96 - Quantidade de lotes no arquivo divergente"},
    {97, u"97 - Quantidade de registros no arquivo invalido"},
    {98, u"98 - Quantidade de registros no arquivo divergente"},
};
// A numbering of its own: 8 is "Nosso numero invalido" in kRejeicao240 but "Movimento para Titulo
// já com Movimentacao no dia" here. The two lists can't be merged, nor can one stand in for the
// other.
const Motivo kRejeicao400[] = {
    {1, u"01 - Movimento sem Cedente Correspondente"},
    {2, u"02 - Movimento sem Titulo Correspondente"},
    {8, u"08 - Movimento para Titulo já com Movimentacao no dia"},
    {9, u"09 - Nosso Numero nao Pertence ao Cedente"},
    {10, u"10 - Inclusao de Titulo ja Existente"},
    {12, u"12 - Movimento  Duplicado"},
    {13, u"13 - Entrada Invalida para Cobranca Caucionada (Cedente nao possui conta Caucao)"},
    {20, u"20 - CEP do Sacado nao Encontrado (Nao foi possivel a Determinacao da Agencia Cobradora para o Titulo)"},
    {21, u"21 - Agencia Cobradora nao Encontrada (Agencia Designada para Cobradora nao Cadastrada no Sistema)"},
    {45, u"45 - Data de Vencimento com prazo mais de 1 ano"},
    {49, u"49 - Movimento Invalido para Titulo Baixado/Liquidado"},
    {50, u"50 - Movimento Invalido para Titulo Protestado"},
    {54, u"54 - Faixa de CEP da Agencia Cobradora nao Abrange CEP do Sacado"},
    {55, u"55 - Titulo ja com Opcao de Devolucao"},
    {56, u"56 - Processo de Protesto em Andamento"},
    {57, u"57 - Titulo ja com Opcao de Protesto"},
    {58, u"58 - Processo de Devolucao em Andamento"},
    {59, u"59 - Novo Prazo p/ Protesto/ Devolucao Invalido"},
    {76, u"76 - Alteracao de Prazo de Protesto Invalida"},
    {77, u"77 - Alteracao de  Prazo  de  Devolução  Inválida"},
    {81, u"81 - CEP  do  Sacado  Inválido"},
    {82, u"82 - CGC/CPF  do  Sacado  Inválido  (Dígito  não  Confere)"},
};

// Takes the array by reference so that its length N stays part of the type and std::end works for
// lists of different sizes; a pointer parameter would lose it. The result is never empty.
template <std::size_t N>
QString textoDaLista(const Motivo (&lista)[N], const QString &codigo)
{
    // Keeps padding around the code out of the fallback text, which repeats it.
    const QString c = codigo.trimmed();
    bool ok = false;
    // toInt reads base 10 by default, so "08" is 8. It returns 0 on failure, and only ok tells
    // that from a real zero.
    const int n = c.toInt(&ok);
    if (ok) {
        const auto it = std::find_if(std::begin(lista), std::end(lista), [n](const Motivo &t) { return t.codigo == n; });
        if (it != std::end(lista)) return QString::fromUtf16(it->texto);
    }
    // Reached by a number without a row and by text that is no number. It repeats c and not n, so
    // the code appears as written: "004" gives "004 - Outros motivos". An empty code leaves just "
    // - Outros motivos".
    return c + QStringLiteral(" - Outros motivos");
}
}  // namespace

// The movement codes are Banco do Brasil's.
QString CodigoOcorrenciaRemessa(TTipoOcorrencia tipo) { return tabelas001::CodigoOcorrenciaRemessa240(tipo); }

// Banco do Brasil's codes, and the insurance policy the Caixa adds.
QString CodigoEspecie240(TEspecieDocumento especie)
{
    // The test must come before the shared table, which answers "99" for a kind it does not list;
    // no empty result would signal that the Caixa's own code is still to be tried.
    return especie == ED::edApoliceSeguro ? QStringLiteral("20") : tabelas001::CodigoEspecie240(especie);
}

QString TextoOcorrencia240(int codigo)
{
    switch (codigo) {
    case 2: return QStringLiteral("02 - ENT.CONFIRMADA");
    case 3: return QStringLiteral("03 - ENT. REJEITADA");
    case 6: return QStringLiteral("06 - LIQUIDAÇÃO");
    case 9: return QStringLiteral("09 - BAIXA");
    // The received number is lost here: 28 also reads "99 - NÃO TRATADA". A caller that needs it
    // must keep it.
    default: return QStringLiteral("99 - NÃO TRATADA");
    }
}

QString TextoOcorrencia400(int codigo)
{
    // Codes 6 to 12 and 30 share one wording, so the number put in front is all that tells them
    // apart in the result.
    static const Motivo textos[] = {
        {1, u"Entrada Confirmada"},
        {2, u"Baixa"},
        {3, u"Abatimento Concedido"},
        {4, u"Abatimento Cancelado"},
        {5, u"Vencimento Alterado"},
        {6, u"Alteração de Dados"},
        {7, u"Alteração de Dados"},
        {8, u"Alteração de Dados"},
        {9, u"Alteração de Dados"},
        {10, u"Alteração de Dados"},
        {11, u"Alteração de Dados"},
        {12, u"Alteração de Dados"},
        {20, u"Título em Ser"},
        {21, u"Liquidação"},
        {22, u"Liquidação em Cartório"},
        {23, u"Baixa por Devolução"},
        {24, u"Baixa por Franco Pagamento"},
        {25, u"Baixa por Protesto"},
        {26, u"Título Enviado para Cartório"},
        {27, u"Sustação de Protesto"},
        {28, u"Estorno de Protesto"},
        {29, u"Estorno de Sustação de Protesto"},
        {30, u"Alteração de Dados"},
        {31, u"Manutenção de Título Vencido"},
        {32, u"Débito de Tarifas"},
        {33, u"Estorno de Baixa ou Liquidação"},
        {99, u"Rejeição"},
    };
    const auto it = std::find_if(std::begin(textos), std::end(textos), [codigo](const Motivo &t) { return t.codigo == codigo; });
    const QString texto = it != std::end(textos) ? QString::fromUtf16(it->texto) : QStringLiteral("Outras ocorrências");
    // Two is a minimum width filled with zeros: 2 gives "02 - Baixa", 13 gives "13 - Outras
    // ocorrências", and 100 would keep its three digits.
    return QStringLiteral("%1 - %2").arg(codigo, 2, 10, QChar(u'0')).arg(texto);
}

// Covers the same codes as the array in TextoOcorrencia400. A code added to just one of them would
// be named by its text and typed as toRetornoOutrasOcorrencias, or the reverse.
TTipoOcorrencia TipoOcorrenciaRetorno400(int codigo)
{
    switch (codigo) {
    case 1: return TO::toRetornoRegistroConfirmado;
    case 2: return TO::toRetornoBaixado;
    case 3: return TO::toRetornoAbatimentoConcedido;
    case 4: return TO::toRetornoAbatimentoCancelado;
    case 5: return TO::toRetornoVencimentoAlterado;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 30: return TO::toRetornoDadosAlterados;
    case 20: return TO::toRetornoTituloEmSer;
    case 21: return TO::toRetornoLiquidado;
    case 22: return TO::toRetornoLiquidadoEmCartorio;
    case 23: return TO::toRetornoBaixadoPorDevolucao;
    case 24: return TO::toRetornoBaixadoFrancoPagamento;
    case 25: return TO::toRetornoBaixaPorProtesto;
    case 26: return TO::toRetornoEncaminhadoACartorio;
    case 27: return TO::toRetornoProtestoSustado;
    // Both reversals give one type, though their texts differ: 28 reverses a protest, 29 the
    // stopping of one. Code that needs the difference has to look at the number.
    case 28:
    case 29: return TO::toRetornoProtestoOuSustacaoEstornado;
    case 31: return TO::toRetornoManutencaoTituloVencido;
    case 32: return TO::toRetornoDebitoTarifas;
    case 33: return TO::toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return TO::toRetornoRegistroRecusado;
    default: return TO::toRetornoOutrasOcorrencias;
    }
}

QString TextoRejeicao240(const QString &codigo) { return textoDaLista(kRejeicao240, codigo); }
QString TextoRejeicao400(const QString &codigo) { return textoDaLista(kRejeicao400, codigo); }

}  // namespace velkor::tabelas104
