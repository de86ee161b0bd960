/*
 * Enciphers sample settings with the earlier key and writes them through the caller's `dm`, while
 * the plain texts stay exported so that a test can compare what it reads back with them.
 */
#include "senhasantigas.h"

#include "core/base/cifra.h"
#include "core/database/dm.h"

namespace velkor::teste {

const QString ChaveDasVersoesAnteriores = QStringLiteral(
    "FTVECPKFT9D9BHHC70LEKGLB7DNMHU2NLSDTYNVLLM6ZH8QJXWDN8VLXFLA6UXQQZOTPFWQQQZ0L4H31PCSTYKKR3Z2RT");
const QString SmsAntigo = QStringLiteral("http://sms.exemplo.com.br/envia.php?conta=77");
const QString SenhaEmailAntiga1 = QStringLiteral("Senh@DoEmail#1");
const QString SenhaEmailAntiga2 = QStringLiteral("outra senha, ção");

void GravaSenhasDeVersaoAnterior(TDm &dm)
{
    // An update, so the row with `cfg_codigo` 1 has to be there already: without it nothing is
    // stored.
    dm.executa(QStringLiteral("update config set cfg_websms = ? where cfg_codigo = 1"),
               {Criptografa(QStringLiteral("C"), SmsAntigo, ChaveDasVersoesAnteriores)});
    dm.executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (901, 'CIDADE', 'MG')"));
    const struct {
        int codigo;
        // A QVariant, because company 903 binds a null of string type, which is neither an empty
        // text nor the cipher of one.
        QVariant senha;
    } empresas[] = {
        {901, Criptografa(QStringLiteral("C"), SenhaEmailAntiga1, ChaveDasVersoesAnteriores)},
        {902, Criptografa(QStringLiteral("C"), SenhaEmailAntiga2, ChaveDasVersoesAnteriores)},
        {903, QVariant(QMetaType(QMetaType::QString))},
        {904, QStringLiteral("nao e cifra")},
    };
    for (const auto &e : empresas)
        dm.executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, cid_codigo, emp_mailsenha) "
                                  "values (?, ?, 901, ?)"),
                   {e.codigo, QStringLiteral("EMPRESA %1").arg(e.codigo), e.senha});
}

}  // namespace velkor::teste
