// The service-invoice file against lines typed from its layout, its log and
// the member batches.

#include "bancoteste.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/registros.h"
#include "partners/exportacaonfs.h"
#include "partners/lotesnfs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace velkor;

namespace {

QByteArray vazio(int n) { return QByteArray(n, ' '); }

// Company 1 with collector 5, company 2 with collector 6; batch 3. Members:
// 40 (every field filled and long, plan 150,00), 41 (empty fields, CEP with
// its hyphen, plan 1.234,56), 42 without district, 43 collected by company
// 2's collector although his own company is 1, 44 not selected, 45 blocked.
class ExportacaoNfs : public teste::ComBanco {
protected:
    QTemporaryDir destino;

    void SetUp() override
    {
        ComBanco::SetUp();
        sessao().InfoUsuario.Usr_Codigo = 7;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("BIA");
        sql("insert into empresa (emp_codigo, emp_razao) values (?, ?)", {1, QStringLiteral("ASSISTENCIA UM LTDA")});
        sql("insert into empresa (emp_codigo, emp_razao) values (?, ?)", {2, QStringLiteral("ASSISTENCIA DOIS LTDA")});
        sql("insert into colaborador (col_codigo, col_nome, emp_codigo) values (?, ?, ?)", {5, QStringLiteral("COB UM"), 1});
        sql("insert into colaborador (col_codigo, col_nome, emp_codigo) values (?, ?, ?)", {6, QStringLiteral("COB DOIS"), 2});
        sql("insert into lotensf (lnf_codigo, lnf_descricao) values (?, ?)", {3, QStringLiteral("LOTE JANEIRO")});
        sql("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, ?)",
            {1, QStringLiteral("MARINGA"), QStringLiteral("PR")});
        sql("insert into bairro (bai_codigo, bai_descricao) values (?, ?)", {1, QStringLiteral("ZONA 7")});
        sql("insert into plano (pla_codigo, pla_descricao, pla_valor) values (?, ?, ?)", {1, QStringLiteral("A"), 150});
        sql("insert into plano (pla_codigo, pla_descricao, pla_valor) values (?, ?, ?)", {2, QStringLiteral("B"), 1234.56});
        membro(40, 1, 5, 1, 1, 1, 1);
        sql("update pessoa set pes_nome = ?, pes_cpfcnpj = ?, pes_rgie = ?, pes_endereco = ?, pes_numero = ?, "
            "pes_cep = ?, pes_fone = ?, pes_email = ? where pes_codigo = 40",
            {QStringLiteral("JOÃO BATISTA DE OLIVEIRA SANTOS PEREIRA DA SILVA E SOUZA CAVALCANTE NETO"),
             QStringLiteral("123.456.789-09"), QStringLiteral("12.345.678-9"), QStringLiteral("RUA DAS FLORES"),
             QStringLiteral("1234567890123"), QStringLiteral("87.020-025"), QStringLiteral("(44) 3222-1234"),
             QStringLiteral("joao@exemplo.com.br")});
        membro(41, 1, 5, 2, 1, 1, 1);
        sql("update pessoa set pes_nome = ?, pes_cep = ? where pes_codigo = 41",
            {QStringLiteral("ANA"), QStringLiteral("87020-025")});
        membro(42, 1, 5, 1, 1, 1, 1);
        sql("update pessoa set bai_codigo = null where pes_codigo = 42");
        membro(43, 1, 6, 1, 1, 1, 1);
        membro(44, 1, 5, 1, 0, 1, 1);
        membro(45, 1, 5, 1, 1, 2, 1);
    }

    void sql(const char *texto, const QVariantList &valores = {}) { dm().executa(QString::fromUtf8(texto), valores); }
    void membro(qint64 codigo, qint64 empresa, qint64 cobrador, qint64 plano, int sel, int situacao, qint64 bairro)
    {
        sql("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, col_codcobrador, "
            "pla_codigo, pes_sel, pes_situacao, bai_codigo, cid_codigo, lnf_codigo) "
            "values (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 1, 3)",
            {codigo, codigo + 9000, QStringLiteral("MEMBRO %1").arg(codigo), empresa, cobrador, plano, sel, situacao,
             bairro});
    }
    QByteArray arquivo()
    {
        QFile f(QDir(destino.path()).filePath(QStringLiteral("EXPORTACAOZN4.TXT")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
    }
    void logEm(const QString &momento, const QString &referencia)
    {
        sql("insert into logexportacaonfs (lee_codigo, lnf_codigo, emp_codigo, lee_dthrexportacao, lee_data, lee_qtde, "
            "lee_valor, lee_microlog, lee_diretorio) values (gen_id(gen_logexportacaonfs, 1), 3, 1, ?, ?, 1, 10, 'X', "
            "'Y')",
            {QDateTime::fromString(momento, Qt::ISODate), referencia});
    }
};

}  // namespace

TEST_F(ExportacaoNfs, LinhasAPosicaoEOsMembrosDaEmpresaDoCobrador)
{
    const QList<AssociadoNfs> membros = AssociadosNfs(dm(), 1, 3);
    ASSERT_EQ(membros.size(), 2);
    const Desfecho d = ExportaNfs(dm(), 1, 3, membros, destino.path(), QDate(2026, 12, 15));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Exportação concluída com sucesso."));
    EXPECT_EQ(arquivo(),
              QByteArray("00000009040")                                                       // contract
                  + "JO\xC3O BATISTA DE OLIVEIRA SANTOS PEREIRA DA SILVA E SOUZA CAV"      // name, cut to 60
                  + "123.456.789-09      "                                              // CPF as stored
                  + "12.345.678-9   "                                                   // RG
                  + "RUA DAS FLORES" + vazio(46)                                            // street
                  + "1234567890"                                                        // number, cut to 10
                  + "000000000015000"                                                   // 150,00
                  + "MARINGA" + vazio(53)                                                   // city
                  + "ZONA 7" + vazio(54)                                                    // district
                  + "87020025"                                                          // CEP digits
                  + "(44) 3222-1234 "                                                   // phone
                  + "joao@exemplo.com.br" + vazio(481)                                      // e-mail
                  + "\r\n"
                  + "00000009041" + "ANA" + vazio(57) + vazio(20) + vazio(15) + vazio(60) + vazio(10)
                  + "000000000123456"                                                   // 1.234,56
                  + "MARINGA" + vazio(53) + "ZONA 7" + vazio(54) + "87020025" + vazio(15) + vazio(500) + "\r\n");
}

TEST_F(ExportacaoNfs, MesmoMesAvisadoEMaisUmRegistro)
{
    const QList<AssociadoNfs> membros = AssociadosNfs(dm(), 1, 3);
    const QString mes = MesReferenciaNfs(QDate(2026, 12, 15));
    EXPECT_EQ(mes, QStringLiteral("12/2026"));
    EXPECT_FALSE(ExportacaoNfsNoMes(dm(), 1, 3, mes));
    ASSERT_TRUE(ExportaNfs(dm(), 1, 3, membros, destino.path(), QDate(2026, 12, 15)).ok());
    EXPECT_TRUE(ExportacaoNfsNoMes(dm(), 1, 3, mes));
    EXPECT_FALSE(ExportacaoNfsNoMes(dm(), 2, 3, mes));
    EXPECT_FALSE(ExportacaoNfsNoMes(dm(), 1, 3, QStringLiteral("11/2026")));
    ASSERT_TRUE(ExportaNfs(dm(), 1, 3, membros, destino.path(), QDate(2026, 12, 15)).ok());
    const QVariantMap l = umaLinha(QStringLiteral("select count(*) n, max(lee_qtde) q, max(lee_valor) v, "
                                                  "max(lee_diretorio) d, max(lee_microlog) u from logexportacaonfs"));
    EXPECT_EQ(l.value(QStringLiteral("N")).toInt(), 2);
    EXPECT_EQ(l.value(QStringLiteral("Q")).toInt(), 2);
    EXPECT_EQ(Money::fromVariant(l.value(QStringLiteral("V"))), Money::fromUnits(138456));
    EXPECT_EQ(l.value(QStringLiteral("D")).toString(),
              QDir::toNativeSeparators(QDir(destino.path()).filePath(QStringLiteral("EXPORTACAOZN4.TXT"))));
    EXPECT_EQ(l.value(QStringLiteral("U")).toString(), QStringLiteral("7 - BIA"));
}

TEST_F(ExportacaoNfs, MonitorPelaDataEHoraDaExportacao)
{
    sql("insert into lotensf (lnf_codigo, lnf_descricao) values (?, ?)", {4, QStringLiteral("OUTRO")});
    logEm(QStringLiteral("2025-12-20T10:00:00"), QStringLiteral("12/2025"));
    logEm(QStringLiteral("2026-02-03T09:00:00"), QStringLiteral("02/2026"));
    logEm(QStringLiteral("2026-01-10T08:00:00"), QStringLiteral("01/2026"));
    QStringList ordem;
    for (const LinhaMonitorNfs &l : ExportacoesNfs(dm(), {})) ordem << l.referencia;
    // As text "12/2025" would come first.
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("02/2026"), QStringLiteral("01/2026"), QStringLiteral("12/2025")}));
    FiltroMonitorNfs f;
    f.referencia = QStringLiteral("01/2026");
    f.empresas = {1};
    const QList<LinhaMonitorNfs> mes = ExportacoesNfs(dm(), f);
    ASSERT_EQ(mes.size(), 1);
    EXPECT_EQ(mes[0].empresa, QStringLiteral("ASSISTENCIA UM LTDA"));
    EXPECT_EQ(mes[0].lote, QStringLiteral("LOTE JANEIRO"));
    f.lotes = {4};
    EXPECT_TRUE(ExportacoesNfs(dm(), f).isEmpty());
}

TEST_F(ExportacaoNfs, LoteExcluidoSomeDasListasEOsMembrosGuardamOCodigo)
{
    const DescricaoRegistro d = DescricaoLoteNfs();
    qint64 codigo = 0;
    ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Inclusao, codigo, {{QStringLiteral("lnf_descricao"), QStringLiteral("LOTE NOVO")}},
                              QStringLiteral("Cadastro de lote para nfs"))
                    .ok());
    const QVariantMap novo = umaLinha(QStringLiteral("select lnf_microlog, lnf_dthrcriacao from lotensf where lnf_codigo = ?"),
                                      {codigo});
    EXPECT_EQ(novo.value(QStringLiteral("LNF_MICROLOG")).toString(), QStringLiteral("7 - BIA"));
    EXPECT_FALSE(novo.value(QStringLiteral("LNF_DTHRCRIACAO")).isNull());

    ASSERT_TRUE(ExcluiRegistro(dm(), d, 3, QStringLiteral("Lotes para NFS")).ok());
    QList<qint64> lotes;
    for (const LoteNfs &l : LotesNfs(dm())) lotes << l.codigo;
    EXPECT_EQ(lotes, QList<qint64>{codigo});
    EXPECT_EQ(umValor(QStringLiteral("select lnf_excluido from lotensf where lnf_codigo = 3")).toInt(), 1);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from pessoa where lnf_codigo = 3")).toInt(), 6);
}

TEST_F(ExportacaoNfs, ValoresDoLotePelaEmpresaDoProprioMembro)
{
    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2");
    const QList<ValorLoteNfs> v = ValoresLoteNfs(dm(), 3);
    ASSERT_EQ(v.size(), 1);
    EXPECT_EQ(v[0].empresa, QStringLiteral("ASSISTENCIA UM LTDA"));
    EXPECT_EQ(v[0].lote, QStringLiteral("LOTE JANEIRO"));
    // Selected members of company 1, whatever their situation, district or collector: 40 to 43 and 45.
    EXPECT_EQ(v[0].contratos, 5);
    EXPECT_EQ(v[0].total, Money::fromUnits(15000 * 4 + 123456));
}
