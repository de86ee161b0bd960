#include "admin/emitente.h"

#include "core/base/carimbos.h"
#include "core/database/dm.h"
#include "core/base/erros.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/sqlliterals.h"

namespace velkor {

int InsereEmitente(TDm &dm, const NovoEmitente &emitente)
{
    const QString sql = QStringLiteral(
        "insert into emitente(emi_codigo,emi_banco,emi_agencia,emi_conta,emi_nome,emi_cpfcnpj,emi_rgie,"
        "emi_microloggerou,emi_dthrgerou,emi_situacao)values(?,?,?,?,?,?,?,?,current_timestamp,1)");
    try {
        Transacao t(dm);
        const int codigo = static_cast<int>(dm.GeraCodigo(QStringLiteral("gen_emitente")));
        dm.executa(sql, {codigo, TextoValor(emitente.banco, true), TextoValor(emitente.agencia, true),
                         TextoValor(emitente.conta, true), TextoValor(emitente.nome, true),
                         TextoValor(emitente.cpfCnpj, true), TextoValor(emitente.rgIe, true), UsuarioLog()});
        t.confirma();
        return codigo;
    } catch (const ErroBanco &e) {
        GravaLogErro(e.mensagem(), e.sql(), QStringLiteral("FrmCadEmitente"));
        Mensagem(QStringLiteral("Erro ao cadastrar o emitente, tente novamente."), MsgInformacao);
        return 0;
    }
}

}  // namespace velkor
