// The automatic booklet for a member who has just paid, as the fee receipt
// runs it for one member and the bank return import for many: an excluded or
// a cancelled member gets none (no title, task, event nor new due date),
// whatever his status or flag says of the other; a blocked one still does.

#include "fixtureparcelas.h"

#include "members/parcelas.h"

#include <vector>

using namespace velkor;
using velkor::teste::FixtureParcelas;

namespace {

struct CarneDoMembro {
    const char *nome;
    QVariant situacao;
    int excluido;
    bool carne;
};

class CarneSituacao : public FixtureParcelas {
protected:
    // Member `codigo` of the case, owing one open monthly fee.
    void membroDoCaso(qint64 codigo, const CarneDoMembro &c)
    {
        insereMembro(codigo, QStringLiteral("MEMBRO %1").arg(codigo));
        dm().executa(QStringLiteral("update pessoa set pes_situacao = ?, pes_excluido = ? where pes_codigo = ?"),
                     {c.situacao, c.excluido, codigo});
        titulo(codigo, 1, 1, 1, QDate(2025, 1, 10), 89.90, codigo);
    }
    void confere(qint64 codigo, const CarneDoMembro &c)
    {
        SCOPED_TRACE(c.nome);
        const int titulos = c.carne ? 12 : 0;
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_origem = 30 and pes_codigo = ?"), {codigo}),
                  titulos);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from tarefa where pes_codigo = ?"), {codigo}), c.carne ? 1 : 0);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento where pes_codigo = ?"), {codigo}),
                  c.carne ? 1 : 0);
        EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {codigo}).toDate(),
                  c.carne ? QDate(2026, 2, 10) : QDate(2026, 1, 10));
    }
};

const std::vector<CarneDoMembro> &casos()
{
    static const std::vector<CarneDoMembro> c = {
        {"sem situacao", QVariant(), 0, true},
        {"ativo", 1, 0, true},
        {"bloqueado", 2, 0, true},
        {"bloqueado funeral", 3, 0, true},
        {"cancelado", 0, 1, false},
        {"cancelado sem a marca de excluido", 0, 0, false},
        {"excluido da lista ainda ativo", 1, 1, false},
        {"excluido sem situacao", QVariant(), 1, false},
    };
    return c;
}

}  // namespace

TEST_F(CarneSituacao, ExcluidoOuCanceladoNaoRecebeCarneDeNenhumCaminho)
{
    // The fee receipt: one member a call.
    qint64 codigo = 600;
    for (const CarneDoMembro &c : casos()) {
        membroDoCaso(++codigo, c);
        const Desfecho d = ParcelamentoAutomatico(dm(), codigo);
        EXPECT_TRUE(d.ok() && d.texto.isEmpty()) << c.nome << ": " << qPrintable(d.texto);
        confere(codigo, c);
    }
    // The bank return: every member of the file in one run.
    QList<qint64> membros;
    codigo = 700;
    for (const CarneDoMembro &c : casos()) {
        membroDoCaso(++codigo, c);
        membros << codigo;
    }
    for (const Desfecho &d : ParcelamentoAutomatico(dm(), membros)) EXPECT_TRUE(d.ok() && d.texto.isEmpty());
    codigo = 700;
    for (const CarneDoMembro &c : casos()) confere(++codigo, c);
}
