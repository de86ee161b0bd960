#pragma once
// The ground of the slip printing tests: the program's bank modules, the
// messages the printing shows recorded, a folder of the test's own, slips of
// one member's booklet, and what the PDF files say read back by the poppler
// and zbar tools.

#include "tituloimpressao.h"

#include "bankslips/bancos.h"
#include "bankslips/codigobarra.h"
#include "bankslips/modulobanco.h"

#include "core/base/erros.h"
#include "core/base/mensagem.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <vector>

namespace velkor::teste {

inline QString roda(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(120000)) return QStringLiteral("<falhou>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The message of the failure the call raises; empty when it raises none.
template <class F>
QString mensagemDeErro(F &&f)
{
    try {
        f();
    } catch (const ErroComMensagem &e) {
        return e.mensagem();
    }
    return {};
}

class ImpressaoBoletos : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegistraBancos();
        ASSERT_TRUE(pasta.isValid());
        DefineCapturaMensagem([this](const QString &t, int) {
            mensagens << t;
            return 0;
        });
    }
    void TearDown() override
    {
        DefineCapturaMensagem({});
        for (const QString &n : ModulosBancoRegistrados()) RetiraModuloBanco(n);
    }
    QString arquivo(const QString &nome) const { return pasta.filePath(nome); }

    // `n` slips of one member's booklet: slip numbers, due dates and values run on.
    std::vector<TRLCobCodBar> insere(TRLBTitulo &t, int n)
    {
        std::vector<TRLCobCodBar> codigos;
        for (int i = 1; i <= n; ++i) {
            t.NossoNumero = QStringLiteral("%1").arg(20000000 + i * 37);
            t.DataVencimento = QDate(2026, 1, 10).addMonths(i - 1);
            t.ValorDocumento = Money::fromUnits(15990 + i * 101);
            t.InsertRecord();
            codigos.push_back(t.CodigoBarra());
        }
        return codigos;
    }

    // The Interleaved 2 of 5 codes the bars of a picture file read back as.
    QSet<QString> lidosNaImagem(const QString &imagem)
    {
        const QString lido = roda(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                                               QStringLiteral("-Sdisable"), QStringLiteral("-Si25.enable"),
                                                               imagem});
        QSet<QString> codigos;
        for (const QString &l : lido.split(u'\n', Qt::SkipEmptyParts)) codigos.insert(l.trimmed());
        return codigos;
    }

    // The codes the bars of each page read back as, page by page (each page
    // rasterised at 300 dpi, in grey, uncompressed).
    std::vector<QSet<QString>> lidosPorPagina(const QString &pdf, int paginas)
    {
        const QString base = arquivo(QStringLiteral("pg"));
        roda(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), pdf, base});
        std::vector<QSet<QString>> r;
        for (int p = 1; p <= paginas; ++p) r.push_back(lidosNaImagem(base + QStringLiteral("-%1.pgm").arg(p)));
        return r;
    }

    int paginasDoPdf(const QString &pdf)
    {
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(roda(QStringLiteral("pdfinfo"), {pdf}));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    QTemporaryDir pasta;
    QStringList mensagens;
};

}  // namespace velkor::teste
