#include "bankslips/banks/tabelas748.h"

#include <QHash>

namespace velkor::tabelas748 {

using TO = TTipoOcorrencia;
using ED = TEspecieDocumento;

QString CodigoOcorrenciaRemessa(TTipoOcorrencia tipo)
{
    switch (tipo) {
    case TO::toRemessaRegistrar: return QStringLiteral("01");
    case TO::toRemessaBaixar: return QStringLiteral("02");
    case TO::toRemessaDebitarEmConta: return QStringLiteral("03");
    case TO::toRemessaConcederAbatimento: return QStringLiteral("04");
    case TO::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case TO::toRemessaAlterarVencimento: return QStringLiteral("06");
    case TO::toRemessaAlterarNumeroControle: return QStringLiteral("07");
    case TO::toRemessaProtestar: return QStringLiteral("09");
    case TO::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case TO::toRemessaDispensarJuros: return QStringLiteral("11");
    case TO::toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("12");
    default: return {};
    }
}

QString SiglaEspecie(TEspecieDocumento especie)
{
    switch (especie) {
    case ED::edDuplicataMercantil: return QStringLiteral("DM");
    case ED::edDuplicataRural: return QStringLiteral("DR");
    case ED::edDuplicataServico: return QStringLiteral("DS");
    case ED::edLetraCambio: return QStringLiteral("LC");
    case ED::edNotaDebito: return QStringLiteral("ND");
    case ED::edNotaPromissoria: return QStringLiteral("NP");
    case ED::edNotaPromissoriaRural: return QStringLiteral("NR");
    case ED::edNotaSeguro: return QStringLiteral("NS");
    case ED::edOutros: return QStringLiteral("OS");
    case ED::edRecibo: return QStringLiteral("RC");
    default: return {};
    }
}

bool OcorrenciaLida(int codigo) { return codigo == 2 || codigo == 3 || codigo == 6 || codigo == 9 || codigo == 14; }

QString TextoOcorrencia(int codigo)
{
    switch (codigo) {
    case 2: return QStringLiteral("02 - ENT.CONFIRMADA");
    case 3: return QStringLiteral("03 - ENT.REJEITADA");
    case 6: return QStringLiteral("06 - LIQUIDAÇÃO");
    case 9: return QStringLiteral("09 - BAIXA");
    case 14: return QStringLiteral("14 - VENC.ALTERADO");
    default: return {};
    }
}

TTipoOcorrencia TipoOcorrenciaRetorno(int codigo)
{
    switch (codigo) {
    case 2: return TO::toRetornoRegistroConfirmado;
    case 3: return TO::toRetornoRegistroRecusado;
    case 6: return TO::toRetornoLiquidado;
    case 9: return TO::toRetornoBaixado;
    case 14: return TO::toRetornoVencimentoAlterado;
    default: return TO::toRetornoOutrasOcorrencias;
    }
}

QString TextoRejeicao(int codigo)
{
    static const QHash<int, QString> textos = [] {
        const struct {
            int codigo;
            const char16_t *texto;
        } lista[] = {
            {0, u""},
            {1, u"Identificação inválida"},
            {2, u"Variação da carteira inválida"},
            {3, u"Valor dos juros por um dia inválido"},
            {4, u"Valor do desconto inválido"},
            {5, u"Espécie de título inválida para carteira"},
            {6, u"Espécie de valor variável inválido"},
            {7, u"Prefixo da agência usuária inválido"},
            {8, u"Valor do título/apólice inválido"},
            {9, u"Data de vencimento inválida"},
            {10, u"Fora do prazo"},
            {11, u"Inexistência de margem para desconto"},
            {12, u"O Banco não tem agência na praça do sacado"},
            {13, u"Razões cadastrais"},
            {14, u"Sacado interligado com o sacador"},
            {15, u"Título sacado contra orgão do Poder Público"},
            {16, u"Título preenchido de forma irregular"},
            {17, u"Título rasurado"},
            {18, u"Endereço do sacado não localizado ou incompleto"},
            {19, u"Código do cedente inválido"},
            {20, u"Nome/endereco do cliente não informado /ECT/"},
            {21, u"Carteira inválida"},
            {22, u"Quantidade de valor variável inválida"},
            {23, u"Faixa nosso número excedida"},
            {24, u"Valor do abatimento inválido"},
            {25, u"Novo número do título dado pelo cedente inválido"},
            {26, u"Valor do IOF de seguro inválido"},
            {27, u"Nome do sacado/cedente inválido ou não informado"},
            {28, u"Data do novo vencimento inválida"},
            {29, u"Endereco não informado"},
            {30, u"Registro de título já liquidado"},
            {31, u"Numero do bordero inválido"},
            {32, u"Nome da pessoa autorizada inválido"},
            {33, u"Nosso número já existente"},
            {34, u"Numero da prestação do contrato inválido"},
            {35, u"Percentual de desconto inválido"},
            {36, u"Dias para fichamento de protesto inválido"},
            {37, u"Data de emissão do título inválida"},
            {38, u"Data do vencimento anterior a data da emissão do título"},
            {39, u"Comando de alteração indevido para a carteira"},
            {40, u"Tipo de moeda inválido"},
            {41, u"Abatimento não permitido"},
            {42, u"CEP do sacado inválido /ECT/"},
            {43, u"Codigo de unidade variavel incompativel com a data emissão do título"},
            {44, u"Dados para debito ao sacado inválidos"},
            {45, u"Carteira"},
            {46, u"Convenio encerrado"},
            {47, u"Título tem valor diverso do informado"},
            {48, u"Motivo de baixa inválido para a carteira"},
            {49, u"Abatimento a cancelar não consta do título"},
            {50, u"Comando incompativel com a carteira"},
            {51, u"Codigo do convenente inválido"},
            {52, u"Abatimento igual ou maior que o valor do título"},
            {53, u"Título já se encontra situação pretendida"},
            {54, u"Título fora do prazo admitido para a conta 1"},
            {55, u"Novo vencimento fora dos limites da carteira"},
            {56, u"Título não pertence ao convenente"},
            {57, u"Variação incompativel com a carteira"},
            {58, u"Impossivel a transferencia para a carteira indicada"},
            {59, u"Título vencido em transferencia para a carteira 51"},
            {60, u"Título com prazo superior a 179 dias em transferencia para carteira 51"},
            {61, u"Título já foi fichado para protesto"},
            {62, u"Alteração da situação de debito inválida para o codigo de responsabilidade"},
            {63, u"DV do nosso número inválido"},
            {64, u"Título não passivel de debito/baixa - situação anormal"},
            {65, u"Título com ordem de não protestar-não pode ser encaminhado a cartorio"},
            {80, u"Nosso número inválido"},
            {81, u"Data para concessão do desconto inválida"},
            {82, u"CEP do sacado inválido"},
            {83, u"Carteira/variação não localizada no cedente"},
            {84, u"Título não localizado na existencia"},
            {99, u"Outros motivos"},
        };
        QHash<int, QString> h;
        for (const auto &x : lista)
            h.insert(x.codigo, QStringLiteral("%1-").arg(x.codigo, 2, 10, QChar(u'0')) + QString::fromUtf16(x.texto));
        return h;
    }();
    return textos.value(codigo);
}

}  // namespace velkor::tabelas748
