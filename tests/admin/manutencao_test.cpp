#include "bancoteste.h"

#include "admin/telas/ferramentas.h"
#include "admin/telas/frmatempcadassoc.h"
#include "admin/telas/frmcorrecaoparcelas.h"
#include "admin/telas/frmmanutencaoempresa.h"
#include "admin/telas/frmtransfassociadoempresa.h"
#include "admin/manutencao.h"
#include "core/components/zncombo.h"
#include "core/shell/acoesmenu.h"
#include "core/database/firebird.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <functional>

using namespace velkor;
using velkor::teste::ComBanco;

namespace {

// Companies 1 to 3; collectors 10 (company 2), 11 (company 0) and 12
// (company 3); members 100 (collector 10), 101 (collector 11), 102 (no
// collector) and 103 (collector 12, deleted), all in company 1; supplier 100
// with a receivable title of its own; cash desks 1 (owner 10), 2 (owner gone)
// and 3 (owner 12).
class Manutencao : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        sessao().InfoUsuario.Usr_Codigo = 1;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("SUPORTE");
        for (int e = 1; e <= 3; ++e)
            exec(QStringLiteral("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (?, ?, ?)"),
                 {e, QStringLiteral("EMPRESA %1").arg(e), QStringLiteral("FANTASIA %1").arg(e)});
        exec(QStringLiteral("insert into colaborador (col_codigo, col_nome, emp_codigo) values (10, 'MARIA', 2)"));
        exec(QStringLiteral("insert into colaborador (col_codigo, col_nome, emp_codigo) values (11, 'SEM EMPRESA', 0)"));
        exec(QStringLiteral("insert into colaborador (col_codigo, col_nome, emp_codigo) values (12, 'JOAO', 3)"));
        associado(100, 10, 0);
        associado(101, 11, 0);
        associado(102, 0, 0);
        associado(103, 12, 1);
        exec(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, emp_codigo) values (100, 2, 'FORNECEDOR', 1)"));
        exec(QStringLiteral("insert into caixa (cai_codigo, col_codigo) values (1, 10)"));
        exec(QStringLiteral("insert into caixa (cai_codigo, col_codigo) values (2, 99)"));
        exec(QStringLiteral("insert into caixa (cai_codigo, col_codigo) values (3, 12)"));
    }
    void TearDown() override
    {
        firebird::defineEsperaBloqueio(esperaOriginal);
        ComBanco::TearDown();
    }

    void exec(const QString &sql, const QVariantList &v = {}) { dm().executa(sql, v); }
    QVariant valor(const QString &sql, const QVariantList &v = {})
    {
        QSqlQuery q = dm().executa(sql, v);
        return q.next() ? q.value(0) : QVariant();
    }
    void associado(int codigo, int cobrador, int excluido)
    {
        exec(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, "
                            "col_codcobrador, pes_excluido) values (?, 1, ?, ?, 1, ?, ?)"),
             {codigo, codigo + 5000, QStringLiteral("ASSOCIADO %1").arg(codigo), cobrador ? QVariant(cobrador) : QVariant(),
              excluido});
    }
    // A title of the person; paid in the desk when caixa > 0.
    void titulo(int codigo, int pessoa, int natureza, int caixa, const QString &microlog = {}, double pendente = 50)
    {
        exec(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, pes_codigo, pes_natureza, rpg_valor, "
                            "emp_codigo, rpg_microlog) values (?, 1, 1, ?, ?, ?, 1, ?)"),
             {codigo, pessoa, natureza, pendente > 0 ? pendente : 50.0, microlog.isEmpty() ? QVariant() : QVariant(microlog)});
        if (caixa > 0 || pendente <= 0)
            exec(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) "
                                "values (?, ?, 1, ?, 50, current_date)"),
                 {codigo, codigo, caixa > 0 ? QVariant(caixa) : QVariant()});
    }
    int empresaPessoa(int codigo, int natureza = 1)
    {
        return valor(QStringLiteral("select emp_codigo from pessoa where pes_codigo = ? and pes_natureza = ?"), {codigo, natureza})
            .toInt();
    }
    QString microlog(int titulo)
    {
        return valor(QStringLiteral("select rpg_microlog from recpag where rpg_codigo = ?"), {titulo}).toString();
    }
    int empresaTitulo(int titulo)
    {
        return valor(QStringLiteral("select emp_codigo from recpag where rpg_codigo = ?"), {titulo}).toInt();
    }

    // Another workstation holds the member's row: the next write to it fails at once.
    std::unique_ptr<TDm> travaAssociado(int codigo)
    {
        firebird::defineEsperaBloqueio(0);
        auto outra = banco().outraConexao();
        outra->IniciaTransacao();
        outra->executa(QStringLiteral("update pessoa set pes_nome = pes_nome where pes_natureza = 1 and pes_codigo = ?"),
                       {codigo});
        return outra;
    }

    int esperaOriginal = firebird::esperaBloqueio();
};

}  // namespace

TEST_F(Manutencao, EmpresaDoAssociadoPeloCobradorNasDuasVariantes)
{
    for (ModoCorrecao modo : {ModoCorrecao::Lote, ModoCorrecao::PorLinha}) {
        exec(QStringLiteral("update pessoa set emp_codigo = 1"));
        std::vector<QString> fases;
        Progresso p;
        p.fase = [&](const QString &t) { fases.push_back(t); };
        const ResultadoManutencao r = ExecutaCorrecao(dm(), CorrecaoEmpresa::EmpresaAssociado, modo, p);
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        EXPECT_EQ(r.mensagem, QStringLiteral("Cadastro atualizado com sucesso."));
        EXPECT_EQ(fases.front(), QStringLiteral("Atualizando cadastro de associados"));
        EXPECT_EQ(empresaPessoa(100), 2);
        EXPECT_EQ(empresaPessoa(101), 0) << "the collector's company, as it is";
        EXPECT_EQ(empresaPessoa(102), 1) << "no collector: company kept";
        EXPECT_EQ(empresaPessoa(103), 3);
        EXPECT_EQ(empresaPessoa(100, 2), 1) << "the supplier with the same code is untouched";
        if (modo == ModoCorrecao::PorLinha) {
            ASSERT_EQ(r.rastro.size(), 3);
            EXPECT_EQ(r.rastro[0],
                      QStringLiteral("1 - update pessoa set emp_codigo = 2 where pes_natureza = 1 and pes_codigo = 100"));
        } else {
            EXPECT_TRUE(r.rastro.isEmpty());
        }
    }
}

TEST_F(Manutencao, EmpresaDaMensalidadeSoDosAssociados)
{
    titulo(1, 100, 1, 0);
    titulo(2, 100, 2, 0);  // the supplier's receivable title
    titulo(3, 102, 1, 0);
    const ResultadoManutencao r = ExecutaCorrecao(dm(), CorrecaoEmpresa::EmpresaMensalidade, ModoCorrecao::Lote);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(empresaTitulo(1), 2);
    EXPECT_EQ(empresaTitulo(2), 1);
    EXPECT_EQ(empresaTitulo(3), 1);
}

TEST_F(Manutencao, MicrologPreencheSoCarimbosVaziosEDuasVezesNaoMudaNada)
{
    titulo(1, 100, 1, 1);
    titulo(2, 100, 1, 1, QStringLiteral("005 - OUTRO"));
    titulo(3, 101, 1, 2);
    titulo(4, 101, 1, 3);
    const ResultadoManutencao r = ExecutaCorrecao(dm(), CorrecaoEmpresa::MicrologMensalidade, ModoCorrecao::Lote);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.alteradas, 3);
    EXPECT_EQ(microlog(1), QStringLiteral("010 - MARIA"));
    EXPECT_EQ(microlog(2), QStringLiteral("005 - OUTRO"));
    EXPECT_EQ(microlog(3), QStringLiteral("000 - COLAB. EXCLUIDO"));
    EXPECT_EQ(microlog(4), QStringLiteral("012 - JOAO"));

    const ResultadoManutencao denovo = ExecutaCorrecao(dm(), CorrecaoEmpresa::MicrologMensalidade, ModoCorrecao::PorLinha);
    ASSERT_TRUE(denovo.ok);
    EXPECT_EQ(denovo.alteradas, 0);
}

TEST_F(Manutencao, CorrecaoDosNomesNaoSobrescreveCarimboPreenchido)
{
    titulo(1, 100, 1, 1);
    titulo(2, 100, 1, 1, QStringLiteral("005 - OUTRO"));
    titulo(3, 101, 1, 2);  // desk whose owner is gone: left alone
    titulo(4, 101, 1, 0);  // open title, no desk
    std::vector<QString> passos;
    Progresso p;
    p.passo = [&](const QString &t, int, int) { passos.push_back(t); };
    const ResultadoManutencao r = CorrigeNomesParcelas(dm(), p);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Finalizada com sucesso."));
    EXPECT_EQ(passos, (std::vector<QString>{QStringLiteral("Atualizando 1 de 2"), QStringLiteral("Atualizando 2 de 2")}));
    EXPECT_EQ(microlog(1), QStringLiteral("010 - MARIA"));
    EXPECT_EQ(microlog(2), QStringLiteral("005 - OUTRO"));
    EXPECT_TRUE(microlog(3).isEmpty());
    EXPECT_TRUE(microlog(4).isEmpty());
}

TEST_F(Manutencao, CorrecaoQueFalhaEDesfeitaEInformadaComoFalha)
{
    auto outra = travaAssociado(103);
    const auto resultados = ExecutaManutencaoEmpresa(dm(), {0, 2});
    ASSERT_EQ(resultados.size(), 2u);
    EXPECT_FALSE(resultados[0].resultado.ok);
    EXPECT_EQ(resultados[0].resultado.alteradas, 0);
    EXPECT_TRUE(resultados[0].resultado.erro.contains(QStringLiteral("registro está em uso")));
    EXPECT_EQ(empresaPessoa(100), 1) << "rows before the failing one were undone";
    EXPECT_EQ(empresaPessoa(101), 1);
    EXPECT_TRUE(resultados[1].resultado.ok) << "the next fix still ran";
    const QString resumo = ResumoManutencaoEmpresa(resultados);
    EXPECT_NE(resumo, QStringLiteral("Base de dados atualizada com sucesso."));
    EXPECT_TRUE(resumo.contains(QStringLiteral("Empresa do associado FB 2.5")));
    EXPECT_FALSE(resumo.contains(QStringLiteral("Microlog")));
    outra->CancelaTransacao();

    EXPECT_EQ(ResumoManutencaoEmpresa(ExecutaManutencaoEmpresa(dm(), {0, 1, 2, 3, 4, 5})),
              QStringLiteral("Base de dados atualizada com sucesso."));
}

TEST_F(Manutencao, TransferenciaMoveAssociadoETitulosPendentes)
{
    titulo(1, 100, 1, 0);          // open
    titulo(2, 100, 1, 1);          // settled in desk 1
    titulo(3, 100, 2, 0);          // the supplier's, same code
    const auto a = BuscaAssociadoTransferencia(dm(), 5100);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->codigo, 100);
    EXPECT_EQ(a->nomeEmpresa, QStringLiteral("EMPRESA 1"));
    EXPECT_FALSE(BuscaAssociadoTransferencia(dm(), 5103)) << "deleted member";

    const ResultadoManutencao mesma = TransfereAssociadoEmpresa(dm(), *a, 1, QStringLiteral("EMPRESA 1"), QStringLiteral("FrmTransfAssociadoEmpresa"));
    EXPECT_FALSE(mesma.ok);
    EXPECT_EQ(mesma.mensagem, QStringLiteral("Selecione uma empresa diferente para transferir o associado."));

    const ResultadoManutencao r = TransfereAssociadoEmpresa(dm(), *a, 3, QStringLiteral("EMPRESA 3"), QStringLiteral("FrmTransfAssociadoEmpresa"));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("O Associado ASSOCIADO 100 foi transferido para a empresa EMPRESA 3 com sucesso."));
    EXPECT_EQ(empresaPessoa(100), 3);
    EXPECT_EQ(empresaTitulo(1), 3);
    EXPECT_EQ(empresaTitulo(2), 1) << "settled title keeps its company";
    EXPECT_EQ(empresaTitulo(3), 1);
    EXPECT_EQ(valor(QStringLiteral("select pev_evento from pessoaevento where pes_codigo = 100")).toString(),
              QStringLiteral("TRANSFERÊNCIA ENTRE EMPRESA"));
}

TEST_F(Manutencao, TransferenciaQueFalhaNaoDeixaNada)
{
    titulo(1, 100, 1, 0);
    const auto a = BuscaAssociadoTransferencia(dm(), 5100);
    ASSERT_TRUE(a);
    auto outra = travaAssociado(100);
    const ResultadoManutencao r = TransfereAssociadoEmpresa(dm(), *a, 2, QStringLiteral("EMPRESA 2"), QStringLiteral("FrmTransfAssociadoEmpresa"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Erro ao transferir associado. ")));
    outra->CancelaTransacao();
    EXPECT_EQ(empresaPessoa(100), 1);
    EXPECT_EQ(empresaTitulo(1), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pessoaevento")).toInt(), 0);
    EXPECT_TRUE(logErro().contains(QStringLiteral("FrmTransfAssociadoEmpresa")));
}

TEST_F(Manutencao, EmpresaPeloCobradorIgnoraCobradorSemEmpresaEExcluidos)
{
    const ResultadoManutencao r = AtualizaEmpresaPeloCobrador(dm());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Dados atualizados com sucesso."));
    EXPECT_EQ(r.linhas, 2);
    EXPECT_EQ(empresaPessoa(100), 2);
    EXPECT_EQ(empresaPessoa(101), 1) << "collector without company";
    EXPECT_EQ(empresaPessoa(103), 1) << "deleted member";
    EXPECT_EQ(EmpresaDoColaborador(dm(), 999), 0);

    exec(QStringLiteral("update pessoa set emp_codigo = 1"));
    auto outra = travaAssociado(100);
    const ResultadoManutencao falha = AtualizaEmpresaPeloCobrador(dm());
    EXPECT_FALSE(falha.ok);
    EXPECT_EQ(falha.mensagem, QStringLiteral("Erro ao atualizar dados."));
    EXPECT_TRUE(falha.erro.contains(QStringLiteral("pes_codigo = 100")));
    outra->CancelaTransacao();
}

TEST_F(Manutencao, CopiaDasNotasCortaEm9999)
{
    exec(QStringLiteral("update pessoa set pes_observacao = ?, pes_historico = ? where pes_codigo = 100 and pes_natureza = 1"),
         {QString(12000, u'A'), QStringLiteral("d'agua")});
    const ResultadoManutencao r = CopiaHistorico(dm());
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("Histórico atualizado com sucesso."));
    EXPECT_EQ(valor(QStringLiteral("select char_length(pes_vobs) from pessoa where pes_codigo = 100 and pes_natureza = 1")).toInt(),
              9999);
    EXPECT_EQ(valor(QStringLiteral("select pes_vhistorico from pessoa where pes_codigo = 100 and pes_natureza = 1")).toString(),
              QStringLiteral("d´agua"));
    EXPECT_TRUE(valor(QStringLiteral("select pes_vobs from pessoa where pes_codigo = 101 and pes_natureza = 1")).isNull());
}

TEST_F(Manutencao, CadaFerramentaQueFalhaNaoMudaNadaEDizQueFalhou)
{
    titulo(1, 100, 1, 1);  // paid in desk 1, no stamp
    titulo(2, 101, 1, 1);
    exec(QStringLiteral("update pessoa set pes_observacao = 'NOTA' where pes_natureza = 1"));
    struct Caso {
        const char *nome;
        std::function<ResultadoManutencao()> roda;
    };
    const std::vector<Caso> casos = {
        {"copia de historico", [&] { return CopiaHistorico(dm()); }},
        {"nomes das parcelas", [&] { return CorrigeNomesParcelas(dm()); }},
        {"empresa da mensalidade", [&] {
             return ExecutaCorrecao(dm(), CorrecaoEmpresa::EmpresaMensalidade, ModoCorrecao::PorLinha);
         }},
        {"microlog", [&] { return ExecutaCorrecao(dm(), CorrecaoEmpresa::MicrologMensalidade, ModoCorrecao::Lote); }},
    };
    // Another workstation holds the second title and the last member.
    firebird::defineEsperaBloqueio(0);
    auto outra = banco().outraConexao();
    outra->IniciaTransacao();
    outra->executa(QStringLiteral("update recpag set rpg_historico = 'X' where rpg_codigo = 2"));
    outra->executa(QStringLiteral("update pessoa set pes_nome = pes_nome where pes_natureza = 1 and pes_codigo = 103"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const ResultadoManutencao r = c.roda();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.alteradas, 0);
        EXPECT_FALSE(r.erro.isEmpty());
        EXPECT_TRUE(microlog(1).isEmpty());
        EXPECT_EQ(empresaTitulo(1), 1);
        EXPECT_TRUE(valor(QStringLiteral("select pes_vobs from pessoa where pes_codigo = 100 and pes_natureza = 1")).isNull());
    }
    outra->CancelaTransacao();
}

// The windows: thin over the functions above, each reporting its own result.

TEST_F(Manutencao, JanelaDaManutencaoInformaAFalhaDeCadaCorrecao)
{
    respostaPergunta = BotaoSim;
    auto outra = travaAssociado(103);
    TFrmManutencaoEmpresa frm(nullptr);
    frm.cbCorrecoes[0]->setChecked(true);
    frm.cbCorrecoes[5]->setChecked(true);
    frm.btIniciar->click();
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Confirma início da manutenção do BD ?"));
    EXPECT_EQ(mensagens[1].second, int(MsgAlerta));
    EXPECT_TRUE(mensagens[1].first.contains(QStringLiteral("Empresa do associado FB 2.5")));
    EXPECT_TRUE(frm.mmRastro->toPlainText().contains(QStringLiteral("Microlog da mensalidade FB 2.1: Mensalidades atualizadas com sucesso.")));
    EXPECT_TRUE(frm.btIniciar->isEnabled());
    outra->CancelaTransacao();

    mensagens.clear();
    frm.btIniciar->click();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Base de dados atualizada com sucesso."));
    EXPECT_EQ(empresaPessoa(100), 2);
}

TEST_F(Manutencao, JanelaDaTransferencia)
{
    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2,3");
    respostaPergunta = BotaoSim;
    titulo(1, 100, 1, 0);
    TFrmTransfAssociadoEmpresa frm(nullptr);
    ASSERT_EQ(frm.cbTransferir->count(), 3);
    frm.edAssociado->setText(QStringLiteral("5100"));
    frm.edAssociadoExit();
    EXPECT_EQ(frm.edAssociadoDesc->text(), QStringLiteral("ASSOCIADO 100"));
    EXPECT_EQ(frm.edEmpresa->text(), QStringLiteral("EMPRESA 1"));

    frm.cbTransferir->setCurrentIndex(int(frm.cbTransferir->Vetor.indexOf(QStringLiteral("1"))));
    frm.btIniciar->click();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Selecione uma empresa diferente para transferir o associado."));

    frm.cbTransferir->setCurrentIndex(int(frm.cbTransferir->Vetor.indexOf(QStringLiteral("2"))));
    frm.btIniciar->click();
    EXPECT_EQ(mensagens.at(mensagens.size() - 2).first,
              QStringLiteral("Confirma transferir o associado ASSOCIADO 100\nVinculado a empresa EMPRESA 1\nPara FANTASIA 2 ?"));
    EXPECT_EQ(mensagens.back().first,
              QStringLiteral("O Associado ASSOCIADO 100 foi transferido para a empresa FANTASIA 2 com sucesso."));
    EXPECT_EQ(empresaPessoa(100), 2);
    EXPECT_EQ(empresaTitulo(1), 2);
    EXPECT_TRUE(frm.edAssociado->text().isEmpty());

    frm.edAssociado->setText(QStringLiteral("999"));
    frm.edAssociadoExit();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Associado não encontrado."));
}

TEST_F(Manutencao, JanelasDasOutrasFerramentas)
{
    respostaPergunta = BotaoSim;
    titulo(1, 100, 1, 1);

    TFrmCorrecaoParcelas correcao(nullptr);
    correcao.BitBtn1->click();
    EXPECT_EQ(correcao.lbStatus->text(), QStringLiteral("Finalizada com sucesso."));
    EXPECT_EQ(microlog(1), QStringLiteral("010 - MARIA"));

    TFrmAtEmpCadAssoc cobrador(nullptr);
    cobrador.btIniciar->click();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Dados atualizados com sucesso."));
    EXPECT_EQ(cobrador.lbStatus->text(), QStringLiteral("Atualização finalizada."));

    CopiarHistorico(nullptr);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Histórico atualizado com sucesso."));
}

TEST_F(Manutencao, FerramentasAlcancaveisPeloMenu)
{
    RegistraFerramentas();
    for (const char *alvo : {"CopiarHistorico1Click", "TFrmCorrecaoParcelas", "TFrmManutencaoEmpresa", "TFrmAtEmpCadAssoc",
                             "TFrmTransfAssociadoEmpresa"}) {
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
        RemoveAcao(QString::fromLatin1(alvo));
    }
}
