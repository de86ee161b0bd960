/*
 * Holds helpers for the output choice and for capitals in memos. PreparaSaida fills the two
 * combos, and SaidaEscolhida later reads them by position, so the order of the "Gerar" items
 * matters to both.
 */
#include "clinic/telas/saidadocumento.h"

#include "core/shell/aparencia.h"
#include "core/base/textos.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace velkor {

void PreparaSaida(QComboBox *impressora, QComboBox *gerar)
{
    impressora->setObjectName(QStringLiteral("cbImpressora"));
    CarregaImpressoras(impressora);
    gerar->setObjectName(QStringLiteral("cbGerar"));
    gerar->addItems({QStringLiteral("TELA"), QStringLiteral("IMPRESSORA")});
    gerar->setCurrentIndex(1);
}

SaidaDocumentoClinico SaidaEscolhida(const QComboBox *impressora, const QComboBox *gerar)
{
    SaidaDocumentoClinico s;
    // Index 0 is "TELA" as added by PreparaSaida. With no printer selected s.impressora keeps its
    // default.
    s.tela = gerar->currentIndex() == 0;
    if (impressora->currentIndex() >= 0 && !impressora->currentText().isEmpty()) s.impressora = impressora->currentText();
    return s;
}

void MemoMaiusculo(QPlainTextEdit *memo)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        const QString t = memo->toPlainText();
        const QString maiusculo = EmMaiusculas(t);
        if (t == maiusculo) return;
        QTextCursor c = memo->textCursor();
        // Where it was in the text as shown: an accent pasted apart from its
        // letter is one character with it now, "ﬁ" two.
        const int pos = int(EmMaiusculas(t.left(c.position())).size());
        // setPlainText would emit textChanged and enter this lambda again; the blocker holds until
        // the caret is back in place.
        const QSignalBlocker b(memo);
        memo->setPlainText(maiusculo);
        c = memo->textCursor();
        c.setPosition(pos);
        memo->setTextCursor(c);
    });
}

}  // namespace velkor
