/*
 * Inserts one cheque issuer and hands its new code back to the caller. The code is drawn and the
 * row written in the same ExecutaGravacao step.
 */
#include "admin/emitente.h"

#include "core/base/carimbos.h"
#include "core/database/dm.h"
#include "core/database/medidascolunas.h"
#include "core/database/gravacao.h"
#include "core/base/sqlliterals.h"

namespace velkor {

Desfecho InsereEmitente(TDm &dm, const NovoEmitente &emitente, int &codigo)
{
    // The eight placeholders follow the column order up to emi_microloggerou, so the value list
    // below must keep that order. The time comes from the database server, and emi_situacao starts
    // at 1.
    const QString sql = QStringLiteral(
        "insert into emitente(emi_codigo,emi_banco,emi_agencia,emi_conta,emi_nome,emi_cpfcnpj,emi_rgie,"
        "emi_microloggerou,emi_dthrgerou,emi_situacao)values(?,?,?,?,?,?,?,?,current_timestamp,1)");
    OpcoesGravacao o;
    o.form = QStringLiteral("FrmCadEmitente");
    o.falha = QStringLiteral("Erro ao cadastrar o emitente, tente novamente.");
    o.caixa = MsgInformacao;
    int novo = 0;
    // As the emitter's dialog names its fields.
    const RotulosDaGravacao rotulos(dm, {{"emi_banco", "Banco"}, {"emi_agencia", "Agência"}, {"emi_conta", "Conta"},
                                         {"emi_nome", "Emitente"}, {"emi_cpfcnpj", "CPF/CNPJ"}, {"emi_rgie", "RG/IE"}});
    const Desfecho r = ExecutaGravacao(dm, o, [&] {
        novo = static_cast<int>(dm.GeraCodigo(QStringLiteral("gen_emitente")));
        dm.executa(sql, {novo, TextoValor(emitente.banco, true), TextoValor(emitente.agencia, true),
                         TextoValor(emitente.conta, true), TextoValor(emitente.nome, true),
                         TextoValor(emitente.cpfCnpj, true), TextoValor(emitente.rgIe, true), UsuarioLog()});
        return Desfecho::feito();
    });
    // The code drawn counts only once the save succeeded; after a refusal or failure the caller
    // gets 0, not the number of a row that does not exist.
    codigo = r.ok() ? novo : 0;
    return r;
}

}  // namespace velkor
