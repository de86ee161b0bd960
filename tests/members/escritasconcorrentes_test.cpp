// The writes to a member's row and his titles outside his editor, met by an
// editor's save of the same moment: each waits for that save, runs again and
// keeps both changes.

#include "fixtureparcelas.h"
#include "gravacaoemcurso.h"

#include "members/ajustesparcelas.h"
#include "members/cobranca.h"
#include "members/notasassociado.h"
#include "members/parcelas.h"
#include "members/tarefas.h"

#include <functional>

using namespace velkor;
using velkor::teste::FixtureParcelas;

namespace {

class EscritasConcorrentes : public FixtureParcelas {
protected:
    void SetUp() override
    {
        FixtureParcelas::SetUp();
        titulo(10, 1, 1, 1, QDate(2025, 2, 15));
        titulo(10, 2, 1, 1, QDate(2025, 3, 15));
        executa("insert into bairro (bai_codigo, bai_descricao) values (3, 'CENTRO')");
        executa("update pessoa set pes_smsboasvindas = 0, pes_celular = '(44) 99999-0000' where pes_codigo = 500");
    }
};

// The member's editor (or an instalment's) is saving a field of its own, its
// row held, when another screen writes to the same row: the write waits for
// the save, runs again and both stay, instead of failing on the held row.
TEST_F(EscritasConcorrentes, EsperamASalvaDoCadastroEGuardamAsDuas)
{
    const QString tela = QStringLiteral("F");
    // The member's editor changes his e-mail; an instalment's editor the
    // title's note.
    const auto salvaAssociado = [](TDm &b) {
        b.executa(QStringLiteral("select pes_codigo from pessoa where pes_codigo = 500 and pes_natureza = 1 with lock"));
        b.executa(QStringLiteral("update pessoa set pes_email = 'NOVO@X.COM' where pes_codigo = 500 and pes_natureza = 1"));
    };
    const auto salvaParcela = [](TDm &b) {
        b.executa(QStringLiteral("select rpg_codigo from recpag where rpg_codigo = 10 and rpg_parcela = 1 with lock"));
        b.executa(QStringLiteral("update recpag set rpg_historico = 'EDITADA' where rpg_codigo = 10 and rpg_parcela = 1"));
    };
    const QString doAssociado = QStringLiteral("select count(*) from pessoa where pes_codigo = 500 and pes_email = "
                                               "'NOVO@X.COM' and ");
    const QString daParcela = QStringLiteral("select count(*) from recpag where rpg_codigo = 10 and rpg_parcela = 1 "
                                             "and rpg_historico = 'EDITADA' and ");
    struct Caso {
        const char *nome;
        std::function<void(TDm &)> outraMesa;
        const char *espera;  // the statement the write waits in
        std::function<Desfecho()> escreve;
        QString conferencia;  // both changes, counted 1
    };
    const Caso casos[] = {
        // The editor changed his WhatsApp, which the contact screen shows but left as it was.
        {"contato",
         [](TDm &b) {
             b.executa(QStringLiteral("select pes_codigo from pessoa where pes_codigo = 500 with lock"));
             b.executa(QStringLiteral("update pessoa set pes_whatsapp = '(44) 98888-7777' where pes_codigo = 500"));
         },
         "with lock",
         [&] {
             ContatoAssociado c = *CarregaContato(dm(), Membro);
             c.cep = QStringLiteral("87.020-000");
             c.endereco = QStringLiteral("rua b");
             c.numero = QStringLiteral("10");
             c.bairro = 3;
             c.fone = QStringLiteral("(44) 3333-4444");
             return AtualizaContato(dm(), Membro, c, QStringLiteral("CENTRO"), QStringLiteral("MARINGA"), tela);
         },
         QStringLiteral("select count(*) from pessoa where pes_codigo = 500 and pes_whatsapp = '(44) 98888-7777' "
                        "and pes_endereco = 'RUA B' and pes_fone = '(44) 3333-4444' and pes_dtultatcad = current_date")},
        // The editor moved his due date: the new day applies to the one it saved.
        {"dia de cobrança",
         [](TDm &b) {
             b.executa(QStringLiteral("select pes_codigo from pessoa where pes_codigo = 500 with lock"));
             b.executa(QStringLiteral("update pessoa set pes_dtvencimento = '2026-02-10' where pes_codigo = 500"));
         },
         "with lock", [&] { return TrocaDiaCobranca(dm(), Membro, QStringLiteral("20"), NaturezasTroca{}, tela); },
         QStringLiteral("select count(*) from pessoa where pes_codigo = 500 and pes_dtvencimento = '2026-02-20'")},
        {"quadrante", salvaAssociado, "update pessoa set col_codcobrador",
         [&] {
             return cobranca::TransfereQuadrante(
                 dm(), {20, 21, QStringLiteral("COBRADOR"), QStringLiteral("TAREFAS"), 0, 0}, tela);
         },
         doAssociado + QStringLiteral("col_codcobrador = 21")},
        // The booklet holds him before it looks at his months.
        {"carnê", salvaAssociado, "with lock",
         [&] {
             return GeraParcelasManual(dm(), *CarregaMembroGeracao(dm(), Membro),
                                       PedidoGeracao{2, QDate(2027, 1, 10), false}, tela);
         },
         doAssociado + QStringLiteral("pes_dtvencimento = '2027-03-10'")},
        {"marca do sms", salvaAssociado, "update pessoa set pes_smsboasvindas",
         [&] {
             const ResultadoSms r =
                 EnviaSmsBoasVindas(dm(), CarregaSmsBoasVindas(dm()), [](const QString &, const QString &) { return true; });
             return r.enviados == 1 && r.naoMarcados.isEmpty() ? Desfecho::feito()
                                                               : Desfecho::erro(r.naoMarcados.join(u','));
         },
         doAssociado + QStringLiteral("pes_smsboasvindas = 1")},
        {"observação de cobrança", salvaParcela, "update recpag",
         [&] {
             return cobranca::GravaObservacaoCobranca(dm(), {{10, 1}}, QDate(2025, 3, 1), QStringLiteral("ligar"), tela);
         },
         daParcela + QStringLiteral("rpg_cobobs = 1 and rpg_dtagendamento = '2025-03-01'")},
        {"valor da parcela", salvaParcela, "update recpag",
         [&] {
             return TrocaValorParcela(dm(), Membro, 10, 1, Money::fromInt(89), Money::fromInt(99), tela);
         },
         daParcela + QStringLiteral("rpg_valor = 99")},
        {"reagendamento", salvaParcela, "update recpag",
         [&] { return ReagendaPeriodo(dm(), Membro, QDate(2025, 2, 28), QDate(2025, 4, 5), tela); },
         daParcela + QStringLiteral("rpg_dtcobranca = '2025-04-05'")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        teste::GravacaoEmCurso editor(banco(), dm(), c.outraMesa, QString::fromUtf8(c.espera));
        ASSERT_TRUE(editor.segura()) << editor.erro().toStdString();
        const Desfecho d = c.escreve();
        EXPECT_TRUE(editor.libera()) << "the write did not meet the save: " << editor.erro().toStdString();
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        EXPECT_EQ(conta(c.conferencia), 1);
    }
}

}  // namespace
