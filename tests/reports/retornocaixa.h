#pragma once
// A bank return imported into a cashier's desk of today, as the desk's
// "Boleto" button does: slip account 20 of bank 341 (agency 0057, account
// 12345-7) and a return file typed in the bank's 400-column layout, one paid
// line a title, with the bank's paid value, interest, discount and charge.

#include "bankslips/bancos.h"
#include "bankslips/modulobanco.h"
#include "bankslips/retorno/importacaoretorno.h"
#include "core/base/money.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

namespace velkor::teste {

inline constexpr int ContaBoletoDoRetorno = 20;

// The slip account and its return numbering; once per database.
inline void CriaContaBoletoDoRetorno(TDm &dm)
{
    dm.executa(QStringLiteral("create generator gen_retcta%1").arg(ContaBoletoDoRetorno));
    dm.executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_boleto, cta_banco, "
                              "cta_agencia, cta_conta, cta_carteira, cta_cnab) "
                              "values (?, 'COBRANCA ITAU', 1, 1, 4, '0057-1', '12345-7', '109', 1)"),
               {ContaBoletoDoRetorno});
}

// The open title charged by slip: its slip number on the slip account.
inline void PoeNoBoleto(TDm &dm, qint64 titulo, qint64 nossoNumero)
{
    dm.executa(QStringLiteral("update recpag set rpg_nossonumero = ?, cta_codigo = ? where rpg_codigo = ? "
                              "and rpg_parcela = 1"),
               {QString::number(nossoNumero), ContaBoletoDoRetorno, titulo});
}

struct PagoNoRetorno {
    qint64 nossoNumero = 0;
    Money valor, pago, juros, desconto;  // the slip's value and what the bank tells
    // The bank's collection charge (176-188): Itaú's paid value (254-266) is
    // then what it credits, the charge taken out of the payment.
    Money tarifa;
};

// The file: header, a "06" (paid) line for each title, trailer.
inline QByteArray ArquivoRetorno341(const std::vector<PagoNoRetorno> &pagos)
{
    const auto campo = [](QByteArray &linha, int posicao, const QByteArray &texto) {
        linha.replace(posicao - 1, texto.size(), texto);
    };
    const auto valor = [](const Money &m) { return QByteArray::number(m.units()).rightJustified(13, '0'); };
    const auto sequencia = [](int n) { return QByteArray::number(n).rightJustified(6, '0'); };
    QByteArray cabecalho(400, ' ');
    campo(cabecalho, 1, "02RETORNO01COBRANCA       005700123457        VELKOR ASSISTENCIA FAMILIAR   341BANCO ITAU "
                        "S.A.14122601600BPI00042141226");
    campo(cabecalho, 395, sequencia(1));
    QByteArray arquivo = cabecalho + "\r\n";
    int n = 1;
    for (const PagoNoRetorno &p : pagos) {
        const QByteArray numero = QByteArray::number(p.nossoNumero).rightJustified(8, '0');
        QByteArray l(400, ' ');
        campo(l, 1, "10212345678000195005700123457");
        campo(l, 38, "PARC 0001/01");
        campo(l, 63, numero);
        campo(l, 83, "109" + numero);
        campo(l, 108, "I06101226");
        campo(l, 147, "051226");
        campo(l, 153, valor(p.valor) + "3410057 99");
        for (int posicao : {215, 228, 280}) campo(l, posicao, valor(Money()));
        campo(l, 176, valor(p.tarifa));
        campo(l, 241, valor(p.desconto));
        campo(l, 254, valor(p.pago));
        campo(l, 267, valor(p.juros));
        campo(l, 325, "MEMBRO DO BOLETO");
        campo(l, 395, sequencia(++n));
        arquivo += l + "\r\n";
    }
    QByteArray trailer(400, ' ');
    campo(trailer, 1, "9201341");
    campo(trailer, 395, sequencia(++n));
    return arquivo + trailer + "\r\n";
}

// The file read and imported by the cashier (his own cash account `conta`)
// into his desk of today, with the program's bank modules, for the slip
// account (this header's one unless told); the session is given back as it was.
inline Desfecho ImportaRetornoNoCaixa(TDm &dm, int colaborador, qint64 conta, const QByteArray &arquivo,
                                      const QString &nome, int contaBoleto = ContaBoletoDoRetorno)
{
    RegistraBancos();
    auto &u = sessao().InfoUsuario;
    const auto antes = u;
    u.Usr_Codigo = colaborador;
    u.Usr_CC = QString::number(conta);
    retorno::LeituraRetorno leitura;
    Desfecho d = retorno::LeRetornoDados(dm, arquivo, nome, contaBoleto, retorno::Modo::Importacao, &leitura);
    if (d.ok() && !leitura.podeImportar())
        d = Desfecho::recusado(leitura.linhasRuins.isEmpty() ? retorno::SemTitulosPagos
                                                             : retorno::MensagemLinhasRuins(leitura));
    if (d.ok()) d = retorno::GravaRetorno(dm, leitura);
    u = antes;
    for (const QString &modulo : ModulosBancoRegistrados()) RetiraModuloBanco(modulo);
    return d;
}

}  // namespace velkor::teste
