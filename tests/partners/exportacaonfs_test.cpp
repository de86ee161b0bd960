// The service-invoice file against lines typed from its layout, its log and
// the member batches.

#include "fixturenfs.h"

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

// Blank padding up to a field's fixed width, as in "MARINGA" + vazio(53) for 60.
QByteArray vazio(int n) { return QByteArray(n, ' '); }

// Adds nothing to the shared fixture; it gives these tests their suite name. They go from the
// member query through the export to its file, its row in logexportacaonfs and the batches in
// lotensf.
class ExportacaoNfs : public teste::FixtureNfs {};

}  // namespace

TEST_F(ExportacaoNfs, LinhasAPosicaoEOsMembrosDaEmpresaDoCobrador)
{
    // Company 1, batch 3. The query picks the members and the export is handed the resulting list.
    const QList<AssociadoNfs> membros = AssociadosNfs(dm(), 1, 3);
    ASSERT_EQ(membros.size(), 2);
    // The date is passed in, so the reference month doesn't depend on the day the test runs.
    const Desfecho d = ExportaNfs(dm(), 1, 3, membros, destino.path(), QDate(2026, 12, 15));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Exportação concluída com sucesso."));
    // Fixed columns, 834 bytes a line before CR LF: 11 + 60 + 20 + 15 + 60 + 10 + 15 + 60 + 60 + 8
    // + 15 + 500. The value is in cents, zero-padded to 15 digits, and a missing text is all
    // blanks, as in the second line. Ã is the single byte C3.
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
    // Company and month both count: another company here, or another month below, finds no export.
    EXPECT_FALSE(ExportacaoNfsNoMes(dm(), 2, 3, mes));
    EXPECT_FALSE(ExportacaoNfsNoMes(dm(), 1, 3, QStringLiteral("11/2026")));
    // An earlier export in the month doesn't stop another one: ExportacaoNfsNoMes() lets a caller
    // know beforehand, and ExportaNfs() just logs again.
    ASSERT_TRUE(ExportaNfs(dm(), 1, 3, membros, destino.path(), QDate(2026, 12, 15)).ok());
    // Both log rows are alike, so max() stands for either. The values are read under upper-case
    // keys, though the aliases are typed in lower case.
    const QVariantMap l = umaLinha(QStringLiteral("select count(*) n, max(lee_qtde) q, max(lee_valor) v, "
                                                  "max(lee_diretorio) d, max(lee_microlog) u from logexportacaonfs"));
    EXPECT_EQ(l.value(QStringLiteral("N")).toInt(), 2);
    EXPECT_EQ(l.value(QStringLiteral("Q")).toInt(), 2);
    // 15000 + 123456 cents, the sum of the two members' lines.
    EXPECT_EQ(Money::fromVariant(l.value(QStringLiteral("V"))), Money::fromUnits(138456));
    EXPECT_EQ(l.value(QStringLiteral("D")).toString(),
              QDir::toNativeSeparators(QDir(destino.path()).filePath(QStringLiteral("EXPORTACAOZN4.TXT"))));
    EXPECT_EQ(l.value(QStringLiteral("U")).toString(), QStringLiteral("7 - BIA"));
}

TEST_F(ExportacaoNfs, MonitorPelaDataEHoraDaExportacao)
{
    // This batch gets no export, which is why the last filter comes back empty.
    sql("insert into lotensf (lnf_codigo, lnf_descricao) values (?, ?)", {4, QStringLiteral("OUTRO")});
    // Inserted out of date order: the list must come newest first by export time, not in the order
    // of insertion.
    logEm(QStringLiteral("2025-12-20T10:00:00"), QStringLiteral("12/2025"));
    logEm(QStringLiteral("2026-02-03T09:00:00"), QStringLiteral("02/2026"));
    logEm(QStringLiteral("2026-01-10T08:00:00"), QStringLiteral("01/2026"));
    QStringList ordem;
    for (const LinhaMonitorNfs &l : ExportacoesNfs(dm(), {})) ordem << l.referencia;
    // As text "12/2025" would come first.
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("02/2026"), QStringLiteral("01/2026"), QStringLiteral("12/2025")}));
    // A field left unset doesn't filter, as the empty filter above lists the three rows; the
    // fields that are set narrow together.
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
    // Goes in as 0 for a new record and comes back with the code it was given.
    qint64 codigo = 0;
    ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Inclusao, codigo, {{QStringLiteral("lnf_descricao"), QStringLiteral("LOTE NOVO")}},
                              QStringLiteral("Cadastro de lote para nfs"))
                    .ok());
    const QVariantMap novo = umaLinha(QStringLiteral("select lnf_microlog, lnf_dthrcriacao from lotensf where lnf_codigo = ?"),
                                      {codigo});
    EXPECT_EQ(novo.value(QStringLiteral("LNF_MICROLOG")).toString(), QStringLiteral("7 - BIA"));
    EXPECT_FALSE(novo.value(QStringLiteral("LNF_DTHRCRIACAO")).isNull());

    // The delete sets lnf_excluido instead of removing the row, so the six members still point to
    // a batch that exists.
    ASSERT_TRUE(ExcluiRegistro(dm(), d, 3, QStringLiteral("Lotes para NFS")).ok());
    QList<qint64> lotes;
    for (const LoteNfs &l : LotesNfs(dm())) lotes << l.codigo;
    EXPECT_EQ(lotes, QList<qint64>{codigo});
    EXPECT_EQ(umValor(QStringLiteral("select lnf_excluido from lotensf where lnf_codigo = 3")).toInt(), 1);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from pessoa where lnf_codigo = 3")).toInt(), 6);
}

TEST_F(ExportacaoNfs, ValoresDoLotePelaEmpresaDoProprioMembro)
{
    // Two companies are visible to the user, yet one line comes back, for the company of the
    // members themselves.
    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2");
    const QList<ValorLoteNfs> v = ValoresLoteNfs(dm(), 3);
    ASSERT_EQ(v.size(), 1);
    EXPECT_EQ(v[0].empresa, QStringLiteral("ASSISTENCIA UM LTDA"));
    EXPECT_EQ(v[0].lote, QStringLiteral("LOTE JANEIRO"));
    // Selected members of company 1, whatever their situation, district or collector: 40 to 43 and 45.
    EXPECT_EQ(v[0].contratos, 5);
    // Four members at 150,00 and one at 1.234,56 make 1.834,56.
    EXPECT_EQ(v[0].total, Money::fromUnits(15000 * 4 + 123456));
}
