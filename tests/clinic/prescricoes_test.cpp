// Medicines and their per-doctor presets, the prescription's lines, its save,
// its finishing with the record's block, and its printout on the engine's pages.

#include "fixtureprescricao.h"
#include "palavraspdf.h"

#include "clinic/impressoclinica.h"
#include "clinic/vias.h"
#include "core/database/dm.h"
#include "core/report/saida.h"
#include "core/report/textorico.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>


namespace velkor::teste {
namespace {

// The quantity to dispense travels in `apresentacao`; dosages and the other fields keep their
// defaults unless the caller fills them.
LinhaPrescricaoImpressa linhaReceita(int via, const QString &nome, const QString &quantidade)
{
    LinhaPrescricaoImpressa l;
    l.via = via;
    l.nome = nome;
    l.apresentacao = quantidade;
    return l;
}

// Dra. Helena's prescription for Sr. Joao with these lines, printed to a PDF
// and read back word by word (nothing, and `falta` says why, without the tool).
QList<PalavraPdf> palavrasDaReceita(const QList<LinhaPrescricaoImpressa> &linhas, QString &falta)
{
    PrescricaoImpressa p;
    p.nomeMedico = QStringLiteral("DRA. HELENA");
    p.crm = QStringLiteral("4321");
    p.linhas = linhas;
    ImpressoPrescricao impresso(p, QStringLiteral("SR. JOAO"), QDateTime(QDate(2026, 12, 15), QTime(10, 5)));
    // The folder is deleted with its contents when this object goes out of scope. The words are
    // extracted in the return expression, while the PDF still exists.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("receita.pdf"));
    relatorio::salvaPdf(impresso.gera(), pdf);
    return PalavrasDoPdf(pdf, &falta);
}

// The table has 13 entries, numbered 0 to 12, and the oral route is the last, 12. The codes 13 and
// -1 fall just outside it and must give "Uso " with no name instead of reading past the table.
TEST(Vias, UmaTabelaComAViaOralNoFimELinhaDeUso)
{
    ASSERT_EQ(ViasMedicamento().size(), 13);
    EXPECT_EQ(NomeVia(ViaPadrao), QStringLiteral("VIA ORAL"));
    const std::pair<int, const char *> casos[] = {
        {0, "Uso Interno"}, {5, "Uso Intra-muscular"}, {12, "Uso Via oral"}, {7, "Uso Oftalmológico"}, {13, "Uso "},
        {-1, "Uso "}};
    for (const auto &[via, linha] : casos) EXPECT_EQ(LinhaUso(via), QString::fromUtf8(linha)) << via;
}

// The line is filled to 53 characters. The dots are what remains after name, quantity and two
// spaces: with the 8 characters of "01 CAIXA", a name of 14 leaves 53 - 14 - 8 - 2 = 29 dots and
// one of 42 leaves 1. At 43 no dot fits and the two spaces meet; from 44 on a single space
// separates them.
TEST(ImpressoPrescricao, LinhaDoMedicamentoComPontilhado)
{
    const QString caixa = QStringLiteral("01 CAIXA");
    const struct {
        int tamanhoNome;
        QString entre;  // between the name and the quantity
    } casos[] = {
        {14, u' ' + QString(29, u'.') + u' '},
        {42, QStringLiteral(" . ")},
        {43, QStringLiteral("  ")},
        {44, QStringLiteral(" ")},
        {45, QStringLiteral(" ")},  // 54 characters: the line wraps
        {50, QStringLiteral(" ")},
    };
    for (const auto &c : casos) {
        const QString nome(c.tamanhoNome, u'X');
        EXPECT_EQ(LinhaMedicamentoImpressa(nome, caixa), nome + c.entre + caixa) << c.tamanhoNome;
    }
    // The same 14-character case written out in full, so the expected layout does not rest on the
    // arithmetic of the table above.
    EXPECT_EQ(LinhaMedicamentoImpressa(QStringLiteral("DIPIRONA 500MG"), caixa),
              QStringLiteral("DIPIRONA 500MG ............................. 01 CAIXA"));
}

// A dose at the end of the name and a quantity that starts with a number are
// two words on the paper, whatever their lengths: the printed prescription
// never shows "50030" or "500.30".
TEST(ImpressoPrescricao, DoseEQuantidadeNuncaViramUmNumero)
{
    const QString quantidade = QStringLiteral("30 COMPRIMIDOS");
    const QString metformina = QStringLiteral("CLORIDRATO DE METFORMINA LIBERACAO PROLONGADA 500");
    // Name and quantity of 63, 53, 52, 51 and 50 characters together.
    QList<LinhaPrescricaoImpressa> linhas{linhaReceita(12, metformina, quantidade)};
    // The fixed parts, "METFORMINA " and " 500", take 15 characters, so `tamanho` is the whole
    // name's length. With the 14 of the quantity, 39 gives 53 and needs a 54th character for the
    // space, so it wraps; 38 fills the line exactly, 37 gets two spaces and 36 a single dot.
    for (int tamanho : {39, 38, 37, 36})
        linhas << linhaReceita(12, QStringLiteral("METFORMINA ") + QString(tamanho - 15, u'X') + QStringLiteral(" 500"),
                               quantidade);
    QString falta;
    const QList<PalavraPdf> palavras = palavrasDaReceita(linhas, falta);
    // A missing extraction tool skips the test instead of failing it; the check must come before
    // the assertion on the words, which would be empty too.
    if (!falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
    ASSERT_FALSE(palavras.isEmpty());

    // After each "500": perhaps the dots, then the quantity's "30".
    int doses = 0;
    static const QRegularExpression pontos(QStringLiteral("^\\.+$"));
    for (int i = 0; i < palavras.size(); ++i) {
        // Either text inside one extracted word means the dose was printed joined to the quantity
        // or to the dots.
        EXPECT_FALSE(palavras[i].texto.contains(QStringLiteral("50030")) ||
                     palavras[i].texto.contains(QStringLiteral("500.")))
            << palavras[i].texto.toStdString();
        if (palavras[i].texto != QStringLiteral("500")) continue;
        ++doses;
        // `k` steps over an optional word made of dots, present when the line had room for them.
        // The quantity comes out of the PDF as two words, "30" and "COMPRIMIDOS", so both must
        // exist before they are joined for the comparison.
        int k = i + 1;
        if (k < palavras.size() && pontos.match(palavras[k].texto).hasMatch()) ++k;
        ASSERT_LT(k + 1, palavras.size());
        EXPECT_EQ(palavras[k].texto + u' ' + palavras[k + 1].texto, quantidade) << doses;
    }
    // One "500" per medicine. Without this count the loop would pass even if no dose had been
    // found on the page.
    EXPECT_EQ(doses, 5);
}

// A medicine whose name and quantity do not fit the A5 line breaks into more
// lines inside the page, the quantity to dispense last; its dosage and the
// next medicine come below them, as the printed PDF shows.
TEST(ImpressoPrescricao, LinhaDoMedicamentoLongaQuebraDentroDaPagina)
{
    const QString amoxicilina =
        QStringLiteral("AMOXICILINA + CLAVULANATO DE POTASSIO 875 MG + 125 MG COMPRIMIDO REVESTIDO");
    const QString nome80 =
        QStringLiteral("SULFAMETOXAZOL + TRIMETOPRIMA 400 MG + 80 MG SUSPENSAO ORAL FRASCOS 100 ML SABOR");
    const QString quantidade60 = QStringLiteral("02 FRASCOS DE 100 ML COM SERINGA DOSADORA E COPO MEDIDA 10ML");
    // The case depends on these lengths: 80 + 1 + 60 = 141 characters need at least three lines of
    // 53. Editing either text must keep them.
    ASSERT_EQ(nome80.size(), 80);
    ASSERT_EQ(quantidade60.size(), 60);
    const struct {
        QString nome, quantidade;
    } casos[] = {{amoxicilina, QStringLiteral("02 CAIXAS")}, {nome80, quantidade60}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        // The long medicine uses route 12 and the next one route 0, so "Uso Interno" occurs only
        // above the second medicine and can mark where it begins.
        LinhaPrescricaoImpressa longa = linhaReceita(12, c.nome, c.quantidade);
        longa.posologias[0] = QStringLiteral("TOMAR 1 DE 12 EM 12 HORAS");
        QString falta;
        const QList<PalavraPdf> palavras = palavrasDaReceita(
            {longa, linhaReceita(0, QStringLiteral("DIPIRONA 500MG"), QStringLiteral("01 CAIXA"))}, falta);
        if (!falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
        ASSERT_FALSE(palavras.isEmpty());

        // A5 with side margins of 10 mm: every word between them.
        for (const PalavraPdf &w : palavras) {
            EXPECT_EQ(w.pagina, 1) << w.texto.toStdString();
            // Positions are in millimetres and the half millimetre absorbs differences in the
            // extracted boxes: on a page 148 wide, words must lie between 9.5 and 138.5.
            EXPECT_GE(w.caixa.left(), 10 - 0.5) << w.texto.toStdString();
            EXPECT_LE(w.caixa.right(), 148 - 10 + 0.5) << w.texto.toStdString();
        }
        // The result holds indexes into `palavras` for the expected line's words, in reading
        // order, so its first entry is the start of the name and its last the end of the quantity.
        // An empty result means the line was not found, and `first()` on it would be invalid.
        const QList<int> medicamento = SequenciaNoPdf(palavras, LinhaMedicamentoImpressa(c.nome, c.quantidade));
        ASSERT_FALSE(medicamento.isEmpty());
        const QRectF primeira = palavras[medicamento.first()].caixa, ultima = palavras[medicamento.last()].caixa;
        // The last word of the quantity starts below the first word of the name, which proves the
        // break. The 0.1 mm here and below tolerates lines that touch.
        EXPECT_GT(ultima.top(), primeira.bottom() - 0.1);  // more than one line
        const QList<int> posologia = SequenciaNoPdf(palavras, QStringLiteral("TOMAR 1 DE 12 EM 12 HORAS"));
        ASSERT_FALSE(posologia.isEmpty());
        // The comparison is with the last word of the quantity, not the first of the name: a
        // dosage placed after a single line's height would overlap the wrapped lines.
        EXPECT_GE(palavras[posologia.first()].caixa.top(), ultima.bottom() - 0.1);
        const QList<int> proxima = SequenciaNoPdf(palavras, QStringLiteral("Uso Interno"));
        ASSERT_FALSE(proxima.isEmpty());
        EXPECT_GE(palavras[proxima.first()].caixa.top(), palavras[posologia.first()].caixa.bottom() - 0.1);
    }
}

// The number of days arrives as text. "0" leaves the observation untouched, while an empty text is
// not taken as zero and still adds the sentence. After an observation two line breaks come before
// the sentence; with none, just one.
TEST(Prescricao, RetornarEmNaObservacao)
{
    EXPECT_EQ(ObservacaoComRetorno(QStringLiteral("REPOUSO"), QStringLiteral("0")), QStringLiteral("REPOUSO"));
    EXPECT_EQ(ObservacaoComRetorno(QStringLiteral("REPOUSO"), QStringLiteral("30")),
              QStringLiteral("REPOUSO\n\nFAVOR RETORNAR EM 30 DIAS"));
    EXPECT_EQ(ObservacaoComRetorno(QString(), QStringLiteral("30")), QStringLiteral("\nFAVOR RETORNAR EM 30 DIAS"));
    EXPECT_EQ(ObservacaoComRetorno(QStringLiteral("REPOUSO"), QString()),
              QStringLiteral("REPOUSO\n\nFAVOR RETORNAR EM  DIAS"));
}

// A line is a repeat when its medicine code is already in the list, and the refusal leaves the
// list as it was. MoveLinha returns the index where the line ends up, so the caller can keep it
// selected; a move past either end returns the same index.
TEST(Prescricao, LinhaRepetidaRecusadaESobeDesce)
{
    QList<LinhaPrescricao> l;
    LinhaPrescricao a, b, c;
    a.medicamento = 1;
    b.medicamento = 2;
    c.medicamento = 3;
    ASSERT_TRUE(IncluiLinha(l, a).ok());
    ASSERT_TRUE(IncluiLinha(l, b).ok());
    ASSERT_TRUE(IncluiLinha(l, c).ok());
    const Desfecho d = IncluiLinha(l, b);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, MedicamentoRepetido);
    EXPECT_EQ(l.size(), 3);
    EXPECT_EQ(MoveLinha(l, 0, -1), 0);  // the first stays
    EXPECT_EQ(MoveLinha(l, 2, +1), 2);  // the last too
    // From 1, 2, 3, moving the last up gives 1, 3, 2; moving the first down then gives 3, 1, 2.
    // Each move swaps two neighbours.
    EXPECT_EQ(MoveLinha(l, 2, -1), 1);
    EXPECT_EQ(l[1].medicamento, 3);
    EXPECT_EQ(l[2].medicamento, 2);
    EXPECT_EQ(MoveLinha(l, 0, +1), 1);
    EXPECT_EQ(l[0].medicamento, 3);
    EXPECT_EQ(l[1].medicamento, 1);
}

// Printing again depends on the two doctor codes being equal; a different doctor gets a refusal
// with its own text, not a failure.
TEST(Prescricao, SoQuemFezImprimeDeNovo)
{
    EXPECT_TRUE(PodeImprimirPrescricao(21, 21).ok());
    const Desfecho d = PodeImprimirPrescricao(21, 22);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, ReceitaDeOutroMedico);
}

TEST(ImpressoPrescricao, DestinoComImpressoraECopias)
{
    // A named printer goes straight to paper, with neither preview nor print dialog, and the
    // number of copies is carried along.
    const relatorio::DestinoImpressao direta = DestinoDocumentoClinico(false, QStringLiteral("LASER SALA 2"), 3);
    EXPECT_EQ(direta.impressora, QStringLiteral("LASER SALA 2"));
    EXPECT_EQ(direta.copias, 3);
    EXPECT_FALSE(direta.visualizar);
    EXPECT_FALSE(direta.escolherImpressora);
    // No printer chosen: the print dialog; the first printer is a printer like any other.
    EXPECT_TRUE(DestinoDocumentoClinico(false, std::nullopt, 1).escolherImpressora);
    // An empty name counts as no printer chosen, the same as an absent one.
    EXPECT_TRUE(DestinoDocumentoClinico(false, QString(), 1).escolherImpressora);
    // With the preview on, a missing printer does not open the dialog; the copies are still kept
    // for printing from the preview.
    const relatorio::DestinoImpressao tela = DestinoDocumentoClinico(true, std::nullopt, 2);
    EXPECT_TRUE(tela.visualizar);
    EXPECT_FALSE(tela.escolherImpressora);
    EXPECT_EQ(tela.copias, 2);
}

class Medicamentos : public FixturePrescricao {};

// The presets of all doctors belong to the same medicine, so a save by one must write that
// doctor's alone. Each doctor reads, changes and saves in turn, and both are read again at the
// end.
TEST_F(Medicamentos, CadaMedicoAlteraSoAsSuasPosologias)
{
    // The dereference relies on the fixture having registered this medicine; the read gives an
    // optional value that would be empty for an unknown code.
    Medicamento m = *LeMedicamento(dm(), Dipirona, DraHelena);
    m.posologias = {QStringLiteral("tomar 1 comprimido de 6/6 horas"), QStringLiteral("se febre"), {}, {}, {}};
    ASSERT_TRUE(GravaMedicamento(dm(), ModoCadastro::Alteracao, m, DraHelena, QStringLiteral("t")).ok());
    Medicamento p = *LeMedicamento(dm(), Dipirona, DrPaulo);
    // Dr. Paulo reads after Dra. Helena has saved, so an empty preset here shows that hers do not
    // leak into his view.
    EXPECT_TRUE(p.posologias[0].isEmpty());
    p.posologias[0] = QStringLiteral("1 GOTA POR KG");
    ASSERT_TRUE(GravaMedicamento(dm(), ModoCadastro::Alteracao, p, DrPaulo, QStringLiteral("t")).ok());

    // Read again after Dr. Paulo's save, which must not have replaced her texts. They come back in
    // capitals although typed in small letters.
    const Medicamento h = *LeMedicamento(dm(), Dipirona, DraHelena);
    EXPECT_EQ(h.posologias[0], QStringLiteral("TOMAR 1 COMPRIMIDO DE 6/6 HORAS"));
    EXPECT_EQ(h.posologias[1], QStringLiteral("SE FEBRE"));
    EXPECT_EQ(LeMedicamento(dm(), Dipirona, DrPaulo)->posologias[0], QStringLiteral("1 GOTA POR KG"));
    // A preset left empty is stored as null, not as an empty string.
    EXPECT_TRUE(umValor(QStringLiteral("select med_pos321 from medicamento where mto_codigo = ?"), {Dipirona}).isNull());
}

// A new medicine starts from what was typed in the search, already in capitals, with the oral
// route. The test never sets a dosage form: the save itself writes the first one.
TEST_F(Medicamentos, NovoComOTextoDaPesquisaViaOralEAPrimeiraForma)
{
    Medicamento m = NovoMedicamento(QStringLiteral("dipi"));
    EXPECT_EQ(m.nome, QStringLiteral("DIPI"));
    EXPECT_EQ(m.uso, ViaOral);
    m.posologias[2] = QStringLiteral("em jejum");
    ASSERT_TRUE(GravaMedicamento(dm(), ModoCadastro::Inclusao, m, DrPaulo, QStringLiteral("t")).ok());
    // The save fills in the new code in `m`, and the reads below depend on it.
    ASSERT_GT(m.codigo, 0);
    const QVariantMap r = umaLinha(QStringLiteral("select mto_nome, mto_uso, mfo_codigo, med_pos322 from medicamento "
                                                  "where mto_codigo = ?"),
                                   {m.codigo});
    EXPECT_EQ(r.value(QStringLiteral("MTO_NOME")).toString(), QStringLiteral("DIPI"));
    EXPECT_EQ(r.value(QStringLiteral("MTO_USO")).toInt(), 12);
    EXPECT_EQ(r.value(QStringLiteral("MFO_CODIGO")).toInt(), FormaComprimido);
    EXPECT_EQ(r.value(QStringLiteral("MED_POS322")).toString(), QStringLiteral("EM JEJUM"));
    // An alteration writes the first dosage form again.
    Medicamento d = *LeMedicamento(dm(), Omeprazol, DraHelena);
    EXPECT_EQ(d.uso, 0);
    ASSERT_TRUE(GravaMedicamento(dm(), ModoCadastro::Alteracao, d, DraHelena, QStringLiteral("t")).ok());
    EXPECT_EQ(umValor(QStringLiteral("select mfo_codigo from medicamento where mto_codigo = ?"), {Omeprazol}).toInt(),
              FormaComprimido);
}

// A name made only of spaces counts as empty. The refusal lists the label of the field to fill,
// and the count stays at the fixture's three medicines.
TEST_F(Medicamentos, SemDescricaoNaoGrava)
{
    Medicamento m = NovoMedicamento(QStringLiteral("  "));
    const Desfecho d = GravaMedicamento(dm(), ModoCadastro::Inclusao, m, DraHelena, QStringLiteral("t"));
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.campos, QStringList{RotuloDescricaoMedicamento});
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from medicamento")).toInt(), 3);
}

// Doses in micrograms: "µ" has its capital outside the database's set, so
// it stays as typed in the name and the presets the program writes in
// capitals; the search finds the name as it was stored. A preset pasted with
// its accents apart from the letters counts as stored against its limit.
TEST_F(Medicamentos, MicrogramasGravadosEPesquisados)
{
    Medicamento m = NovoMedicamento(QStringLiteral("vitamina b12 1000 µg"));
    EXPECT_EQ(m.nome, QStringLiteral("VITAMINA B12 1000 µG"));
    m.posologias[0] = QStringLiteral("50 µg ao dia, não ultrapassar");
    // Each letter here is two characters, "a" and a combining tilde, so the typed text is twice
    // the limit long. Composed into "Ã" it is exactly TamanhoPosologia characters, and the save
    // must measure it in that form.
    m.posologias[1] = QStringLiteral("a\u0303").repeated(TamanhoPosologia);
    ASSERT_TRUE(GravaMedicamento(dm(), ModoCadastro::Inclusao, m, DrPaulo, QStringLiteral("t")).ok()) << logErro().toStdString();
    const Medicamento lido = *LeMedicamento(dm(), m.codigo, DrPaulo);
    EXPECT_EQ(lido.nome, QStringLiteral("VITAMINA B12 1000 µG"));
    EXPECT_EQ(lido.posologias[0], QStringLiteral("50 µG AO DIA, NÃO ULTRAPASSAR"));
    EXPECT_EQ(lido.posologias[1], QString(TamanhoPosologia, QChar(0x00C3)));
    // The first text is the beginning of the name in small letters, the second the whole name as
    // stored. Both must go through the same treatment of "µ" as the save, or the search would look
    // for a letter that is not there.
    for (const char *t : {"vitamina b12 1000 µ", "VITAMINA B12 1000 µG"}) {
        const QList<MedicamentoPesquisado> achados = PesquisaMedicamentos(dm(), QString::fromUtf8(t));
        ASSERT_EQ(achados.size(), 1) << t;
        EXPECT_EQ(achados.front().codigo, m.codigo) << t;
    }
}

TEST_F(Medicamentos, PesquisaPeloComecoDoNomeAPartirDeDoisCaracteres)
{
    // The "%" in this name tells a literal search from a wildcard one: as a wildcard, "A%" would
    // also bring AMOXICILINA 500MG.
    dm().executa(QStringLiteral("insert into medicamento (mto_codigo, mto_nome) values (904, 'A%B XAROPE')"));
    // The row with code 0 also begins with "AM" but is missing from the result expected for "am":
    // the search leaves that code out.
    dm().executa(QStringLiteral("insert into medicamento (mto_codigo, mto_nome) values (0, 'AMOSTRA SEM CODIGO')"));
    const auto nomes = [&](const QString &t) {
        QStringList l;
        for (const MedicamentoPesquisado &m : PesquisaMedicamentos(dm(), t)) l << m.nome;
        return l;
    };
    // One character is below the minimum and gives an empty list, although several names begin
    // with "A".
    EXPECT_TRUE(nomes(QStringLiteral("A")).isEmpty());
    EXPECT_EQ(nomes(QStringLiteral("am")), QStringList{QStringLiteral("AMOXICILINA 500MG")});
    EXPECT_EQ(nomes(QStringLiteral("A%")), QStringList{QStringLiteral("A%B XAROPE")});
    // As a wildcard, "_M" would match AMOXICILINA; taken literally, no name begins with it.
    EXPECT_TRUE(nomes(QStringLiteral("_M")).isEmpty());
    EXPECT_EQ(nomes(QStringLiteral("DIPIRONA 500")), QStringList{QStringLiteral("DIPIRONA 500MG")});
}

class Prescricoes : public FixturePrescricao {};

TEST_F(Prescricoes, GravaDoAgendamentoComAsLinhasNaOrdem)
{
    // The logged user is not the booking's doctor: the booking's doctor signs.
    LinhaPrescricao a = linha(Amoxicilina, QStringLiteral("AMOXICILINA 500MG"), QStringLiteral("01 CAIXA"));
    a.via = 5;
    // Gaps are left on purpose at the second and fourth dosages: each text must stay in its own
    // column, so QUINTA is expected in pit_posologia5 and pit_posologia2 is null, with nothing
    // moved up.
    a.posologias = {QStringLiteral("1 DE 8/8H"), {}, QStringLiteral("POR 7 DIAS"), {}, QStringLiteral("QUINTA")};
    a.obs = QStringLiteral("APÓS AS REFEIÇÕES");
    const qint64 codigo = prescricao({linha(Dipirona, QStringLiteral("DIPIRONA 500MG")), a});
    ASSERT_GT(codigo, 0);
    const QVariantMap p = umaLinha(QStringLiteral("select pes_codigo, dep_codigo, col_codigo, pre_data, pre_hora, "
                                                  "agm_codigo, esp_codigo, pre_obs from prescricao where pre_codigo = ?"),
                                   {codigo});
    EXPECT_EQ(p.value(QStringLiteral("PES_CODIGO")).toLongLong(), Associado);
    // Zero means the booking is for the registered person, not for a dependant.
    EXPECT_EQ(p.value(QStringLiteral("DEP_CODIGO")).toInt(), 0);
    EXPECT_EQ(p.value(QStringLiteral("COL_CODIGO")).toLongLong(), DraHelena);
    EXPECT_EQ(p.value(QStringLiteral("PRE_DATA")).toDate(), Dia);
    EXPECT_EQ(p.value(QStringLiteral("PRE_HORA")).toString(), QStringLiteral("09:40"));
    EXPECT_EQ(p.value(QStringLiteral("AGM_CODIGO")).toLongLong(), agendamento);
    EXPECT_EQ(p.value(QStringLiteral("ESP_CODIGO")).toInt(), Especialidade);
    // The save leaves the observation null; it is written later, when the prescription is
    // finished.
    EXPECT_TRUE(p.value(QStringLiteral("PRE_OBS")).isNull());
    // Lines are numbered from 1 in the order of the list, so pit_codigo 2 is the amoxicillin given
    // second.
    const QVariantMap i = umaLinha(QStringLiteral("select mto_codigo, mto_descricao, pit_apresentacao, pit_qtde, mfo_codigo, "
                                                  "pos_codigo, pos_obs, pit_via, pit_posologia, pit_posologia2, "
                                                  "pit_posologia5, pit_obs, pit_imprimejunto from prescricaoitem "
                                                  "where pre_codigo = ? and pit_codigo = 2"),
                                   {codigo});
    EXPECT_EQ(i.value(QStringLiteral("MTO_CODIGO")).toLongLong(), Amoxicilina);
    EXPECT_EQ(i.value(QStringLiteral("PIT_APRESENTACAO")).toString(), QStringLiteral("01 CAIXA"));
    // The quantity to dispense is free text and lives in pit_apresentacao; pit_qtde stays null.
    EXPECT_TRUE(i.value(QStringLiteral("PIT_QTDE")).isNull());
    EXPECT_EQ(i.value(QStringLiteral("MFO_CODIGO")).toInt(), 0);
    EXPECT_TRUE(i.value(QStringLiteral("POS_CODIGO")).isNull());
    EXPECT_EQ(i.value(QStringLiteral("POS_OBS")).toInt(), 0);
    EXPECT_EQ(i.value(QStringLiteral("PIT_VIA")).toInt(), 5);
    EXPECT_EQ(i.value(QStringLiteral("PIT_POSOLOGIA")).toString(), QStringLiteral("1 DE 8/8H"));
    EXPECT_TRUE(i.value(QStringLiteral("PIT_POSOLOGIA2")).isNull());
    EXPECT_EQ(i.value(QStringLiteral("PIT_POSOLOGIA5")).toString(), QStringLiteral("QUINTA"));
    EXPECT_EQ(i.value(QStringLiteral("PIT_OBS")).toString(), QStringLiteral("APÓS AS REFEIÇÕES"));
    EXPECT_EQ(i.value(QStringLiteral("PIT_IMPRIMEJUNTO")).toInt(), 0);
    EXPECT_EQ(umValor(QStringLiteral("select mto_descricao from prescricaoitem where pre_codigo = ? and pit_codigo = 1"),
                      {codigo})
                  .toString(),
              QStringLiteral("DIPIRONA 500MG"));
}

TEST_F(Prescricoes, SemLinhaOuSemAgendamentoNadaEhGravado)
{
    // The code starts at 0 and must still be 0 after the refusals and the failure, so a caller
    // cannot take a prescription that was undone for a saved one.
    qint64 codigo = 0;
    const Desfecho vazia = GravaPrescricao(dm(), agendamento, {}, codigo);
    EXPECT_TRUE(vazia.recusou());
    EXPECT_EQ(vazia.campos, QStringList{SemMedicamentos});
    const Desfecho semAgenda = GravaPrescricao(dm(), agendamento + 1000, {linha(Dipirona, QStringLiteral("D"))}, codigo);
    EXPECT_TRUE(semAgenda.recusou());
    // A line the database refuses (a medicine that is not registered) undoes the whole save.
    const Desfecho falha = GravaPrescricao(
        dm(), agendamento, {linha(Dipirona, QStringLiteral("D")), linha(77777, QStringLiteral("X"))}, codigo);
    // The first line of this prescription is valid, so header and line could already have been
    // written when the second one breaks. This is a failure of the database, unlike the refusals
    // above, and the empty tables show that nothing of it remained.
    EXPECT_TRUE(falha.falhou());
    EXPECT_TRUE(falha.texto.startsWith(ErroGravacaoPrescricao));
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from prescricao")).toInt(), 0);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from prescricaoitem")).toInt(), 0);

    // A note with a character the database lacks: refused, naming it, after the writer's text.
    LinhaPrescricao nota = linha(Dipirona, QStringLiteral("DIPIRONA 500MG"));
    nota.obs = QStringLiteral("SE FEBRE ≥ 38 °C, 50 µG");
    // The character is caught before the database rejects it, so the outcome is a refusal that
    // names the field, the character and its code point.
    const Desfecho recusa = GravaPrescricao(dm(), agendamento, {nota}, codigo);
    EXPECT_TRUE(recusa.recusou());
    EXPECT_EQ(recusa.texto, ErroGravacaoPrescricao + QStringLiteral("\nNão é possível gravar \"SE FEBRE ≥ 38 °C, 50 µG\" "
                                                                   "no campo \"Obs\": o caractere \"≥\" "
                                                                   "(U+2265) não existe no conjunto de caracteres do banco "
                                                                   "de dados.\nTroque-o ou apague-o e grave novamente."));
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from prescricao")).toInt(), 0);
    // Only "≥" changes. That the note now saves and reads back equal shows that "°" and "µ" were
    // never the problem.
    nota.obs = QStringLiteral("SE FEBRE >= 38 °C, 50 µG");
    ASSERT_TRUE(GravaPrescricao(dm(), agendamento, {nota}, codigo).ok());
    EXPECT_EQ(umValor(QStringLiteral("select pit_obs from prescricaoitem where pre_codigo = ?"), {codigo}).toString(),
              nota.obs);
}

TEST_F(Prescricoes, PacienteDoAgendamentoComoAReceitaONomeia)
{
    // The date is passed in, so the age does not depend on the day the test runs. Born on
    // 16/12/1960, the patient is still 65 on 15/12/2026 and turns 66 the next day.
    const QDate hoje(2026, 12, 15);
    PacientePrescricao p = PacienteDaPrescricao(dm(), agendamento, hoje);
    ASSERT_TRUE(p.achado);
    EXPECT_EQ(p.medico, DraHelena);
    EXPECT_EQ(p.nomeLimpo, QStringLiteral("SR. MARIA DAS DORES"));  // pes_sexo null counts as 0
    EXPECT_EQ(p.rotulo, QStringLiteral("SR. MARIA DAS DORES - IDADE NÃO INFORMADA"));
    // Sex 1 changes the title from "SR." to "SRA", and a known birth date replaces the notice that
    // the age is missing. The label then ends in a space, which the comparison includes.
    dm().executa(QStringLiteral("update pessoa set pes_sexo = 1, pes_dtnascimento = ? where pes_codigo = ?"),
                 {QDate(1960, 12, 16), Associado});
    p = PacienteDaPrescricao(dm(), agendamento, hoje);
    EXPECT_EQ(p.nomeLimpo, QStringLiteral("SRA MARIA DAS DORES"));
    EXPECT_EQ(p.rotulo, QStringLiteral("SRA MARIA DAS DORES - 65 ANOS "));
    // A dependant: the name alone.
    dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_sexo) "
                                "values (?, 2, 'JOAO DAS DORES', 0)"),
                 {Associado});
    // Pointing the booking at dependant 2 is enough: the name then comes from dependente, without
    // title or age.
    dm().executa(QStringLiteral("update agmedica set dep_codigo = 2 where agm_codigo = ?"), {agendamento});
    p = PacienteDaPrescricao(dm(), agendamento, hoje);
    EXPECT_EQ(p.dependente, 2);
    EXPECT_EQ(p.nomeLimpo, QStringLiteral("JOAO DAS DORES"));
    EXPECT_EQ(p.rotulo, QStringLiteral("JOAO DAS DORES"));
}

// Tests of the step that closes a prescription: it stores the observation and appends the block of
// medicines to the patient's record, both or neither.
class FinalizacaoPrescricao : public FixturePrescricao {
protected:
    QStringList linhasBloco(qint64 codigo) { return LinhasBlocoPrescricao(dm(), codigo); }
    // The record's text as its paragraphs read.
    QString textoProntuario()
    {
        // The record is kept as formatted text. Loading it into a document and taking its plain
        // text lets the tests look for sentences without formatting codes in between.
        QTextDocument doc;
        relatorio::LeTextoRico(
            umValor(QStringLiteral("select pro_ficha from prontuario where pro_codigo = ?"), {prontuario}).toByteArray(),
            doc);
        return doc.toPlainText();
    }
};

TEST_F(FinalizacaoPrescricao, LinhaDoBlocoComAsTresPrimeirasPosologias)
{
    LinhaPrescricao a = linha(Amoxicilina, QStringLiteral("AMOXICILINA 500MG"), QStringLiteral("01 CAIXA"));
    // Five dosages are given and the block takes the first three. In the line with none, the
    // separators remain, hence the bare slashes after DIPIRONA 500MG.
    a.posologias = {QStringLiteral("1 DE 8/8H"), QStringLiteral("POR 7 DIAS"), QStringLiteral("COM ÁGUA"),
                    QStringLiteral("QUARTA"), QStringLiteral("QUINTA")};
    const qint64 codigo = prescricao({linha(Dipirona, QStringLiteral("DIPIRONA 500MG")), a});
    EXPECT_EQ(linhasBloco(codigo),
              (QStringList{QStringLiteral("  01 - DIPIRONA 500MG     /  / "),
                           QStringLiteral("  02 - AMOXICILINA 500MG    1 DE 8/8H / POR 7 DIAS / COM ÁGUA")}));
}

TEST_F(FinalizacaoPrescricao, GravarEscreveAObservacaoEOBlocoNumaTransacao)
{
    const qint64 codigo = prescricao({linha(Dipirona, QStringLiteral("DIPIRONA 500MG"))});
    const QString obs = ObservacaoComRetorno(QStringLiteral("repouso"), QStringLiteral("30"));
    ASSERT_TRUE(FinalizaPrescricao(dm(), codigo, prontuario, obs, QDateTime(Dia, QTime(9, 45))).ok());
    // The observation is stored as typed, "repouso" in small letters, unlike the names and presets
    // of medicines.
    EXPECT_EQ(umValor(QStringLiteral("select pre_obs from prescricao where pre_codigo = ?"), {codigo}).toString(),
              QStringLiteral("repouso\n\nFAVOR RETORNAR EM 30 DIAS"));
    const QString ficha = textoProntuario();
    EXPECT_TRUE(ficha.contains(QStringLiteral("*** PRESCRIÇÃO DE MEDICAMENTOS EM 14/12/2026 AS 09:45")));
    EXPECT_TRUE(ficha.contains(QStringLiteral("01 - DIPIRONA 500MG")));
    // The operation must close the transaction it opened; one left open would keep its locks and
    // take in whatever is written next.
    EXPECT_FALSE(dm().emTransacao());
}

TEST_F(FinalizacaoPrescricao, CancelarAcrescentaOBlocoEDeixaAObservacaoVazia)
{
    const qint64 codigo = prescricao({linha(Dipirona, QStringLiteral("DIPIRONA 500MG"))});
    // No observation at all, as opposed to an empty one, stands for cancelling. The medicines were
    // already prescribed, so the block still goes into the record and pre_obs stays null.
    ASSERT_TRUE(FinalizaPrescricao(dm(), codigo, prontuario, std::nullopt, QDateTime(Dia, QTime(9, 45))).ok());
    EXPECT_TRUE(umValor(QStringLiteral("select pre_obs from prescricao where pre_codigo = ?"), {codigo}).isNull());
    EXPECT_TRUE(textoProntuario().contains(QStringLiteral("*** PRESCRIÇÃO DE MEDICAMENTOS EM 14/12/2026 AS 09:45")));
}

TEST_F(FinalizacaoPrescricao, UmaFalhaDesfazAObservacaoTambem)
{
    const qint64 codigo = prescricao({linha(Dipirona, QStringLiteral("DIPIRONA 500MG"))});
    // A record that does not exist: the block cannot be appended.
    const Desfecho d = FinalizaPrescricao(dm(), codigo, prontuario + 999, QStringLiteral("OBS"));
    EXPECT_FALSE(d.ok());
    // The observation given was valid, so a null here shows that its update was rolled back along
    // with the block that could not be added.
    EXPECT_TRUE(umValor(QStringLiteral("select pre_obs from prescricao where pre_codigo = ?"), {codigo}).isNull());
    EXPECT_FALSE(dm().emTransacao());
}

class ImpressaoPrescricao : public FixturePrescricao {
protected:
    // Builds a prescription with one line per entry of `grupos`, saves it, and prints what is read
    // back from the database. There are three medicines to draw from, so `grupos` may have at most
    // three entries.
    relatorio::Documento imprime(const QList<QVariant> &grupos, const QString &obs = {})
    {
        QList<LinhaPrescricao> linhas;
        const qint64 meds[] = {Dipirona, Amoxicilina, Omeprazol};
        for (int i = 0; i < grupos.size(); ++i) {
            LinhaPrescricao l = linha(meds[i], QStringLiteral("REMEDIO %1").arg(i + 1), QStringLiteral("01 CAIXA"));
            // The first line gets route 0 and the others 12, so a page with two lines shows two
            // different "Uso" headings.
            l.via = i == 0 ? 0 : 12;
            l.posologias[0] = QStringLiteral("POSOLOGIA %1").arg(i + 1);
            linhas << l;
        }
        const qint64 codigo = prescricao(linhas);
        // The save writes 0 in pit_imprimejunto, so the wanted groups, null included, are set
        // afterwards, line by line, with numbers starting at 1.
        for (int i = 0; i < grupos.size(); ++i)
            dm().executa(QStringLiteral("update prescricaoitem set pit_imprimejunto = ? where pre_codigo = ? "
                                        "and pit_codigo = ?"),
                         {grupos[i], codigo, i + 1});
        if (!obs.isEmpty())
            dm().executa(QStringLiteral("update prescricao set pre_obs = ? where pre_codigo = ?"), {obs, codigo});
        // The footer prints the doctor's CRM, read from colaborador, so it must be set before the
        // prescription is loaded for printing.
        dm().executa(QStringLiteral("update colaborador set col_crm = '4321' where col_codigo = ?"), {DraHelena});
        ImpressoPrescricao impresso(LePrescricaoImpressa(dm(), codigo), QStringLiteral("SR. MARIA DAS DORES"),
                                    QDateTime(QDate(2026, 12, 15), QTime(10, 5)));
        return impresso.gera();
    }
};

// A page starts where the group differs from that of the line before, not once per distinct value:
// 0, 1, 0 gives three pages. Null counts as 0, so 1, null, 0 gives two, the null line sharing a
// page with the last.
TEST_F(ImpressaoPrescricao, CadaGrupoComecaUmaPagina)
{
    const QVariant n;
    const struct {
        QList<QVariant> grupos;
        int paginas;
    } casos[] = {{{0, 1, 0}, 3}, {{1, 1, 1}, 1}, {{n, n, n}, 1}, {{0, 0, 1}, 2}, {{1, n, 0}, 2}};
    for (const auto &c : casos) {
        const relatorio::Documento doc = imprime(c.grupos);
        EXPECT_EQ(doc.quantidadePaginas(), c.paginas);
        if (c.paginas == 3) {
            EXPECT_EQ(doc.paginaCom(QStringLiteral("REMEDIO 2")), 2);
            EXPECT_EQ(doc.paginaCom(QStringLiteral("REMEDIO 3")), 3);
        }
    }
}

TEST_F(ImpressaoPrescricao, PaginaA5ComViaMedicamentoPosologiaERodape)
{
    const relatorio::Documento doc = imprime({1, 1});
    ASSERT_EQ(doc.quantidadePaginas(), 1);
    const relatorio::Pagina &p = doc.paginas.front();
    EXPECT_EQ(p.tamanho, QSizeF(148, 210));
    const QStringList t = p.textos();
    const QStringList esperados{QStringLiteral("SR. MARIA DAS DORES"),
                                QStringLiteral("Uso Interno"),
                                QStringLiteral("REMEDIO 1 .................................. 01 CAIXA"),
                                QStringLiteral("POSOLOGIA 1"),
                                QStringLiteral("Uso Via oral"),
                                QStringLiteral("DRA. HELENA"),
                                QStringLiteral("CRM 4321"),
                                QStringLiteral("15/12/2026 - 10:05")};
    for (const QString &e : esperados) EXPECT_TRUE(t.contains(e)) << e.toStdString();
    // This prescription has no observation, so its heading must not be printed either.
    EXPECT_FALSE(t.contains(QStringLiteral("Observação")));
    for (const relatorio::ItemPagina &i : p.itens)
        if (const auto *texto = std::get_if<relatorio::TextoPagina>(&i)) {
            EXPECT_EQ(texto->fonte.familia, QStringLiteral("Courier New"));
            // Left margin of 10 mm; the patient's name must also start at least 20 mm from the
            // top. The tiny tolerance covers floating-point rounding.
            EXPECT_GE(texto->caixa.left(), 10 - 1e-6);
            if (texto->texto == QStringLiteral("SR. MARIA DAS DORES")) {
                EXPECT_GE(texto->caixa.top(), 20 - 1e-6);
            }
        }
}

TEST_F(ImpressaoPrescricao, ObservacaoSoComAObservacaoDaReceita)
{
    // Groups 0 and 1 give two pages. The observation belongs to the prescription as a whole and is
    // expected on the last page, while the doctor's identification appears on the first one too.
    const relatorio::Documento doc = imprime({0, 1}, QStringLiteral("BEBER AGUA"));
    ASSERT_EQ(doc.quantidadePaginas(), 2);
    EXPECT_EQ(doc.paginaCom(QStringLiteral("Observação")), 2);
    EXPECT_EQ(doc.paginaCom(QStringLiteral("BEBER AGUA")), 2);
    EXPECT_TRUE(doc.paginas.front().contem(QStringLiteral("CRM 4321")));
}

}  // namespace
}  // namespace velkor::teste
