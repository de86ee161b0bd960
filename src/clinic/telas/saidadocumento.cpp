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
    s.tela = gerar->currentIndex() == 0;
    if (impressora->currentIndex() >= 0 && !impressora->currentText().isEmpty()) s.impressora = impressora->currentText();
    return s;
}

void MemoMaiusculo(QPlainTextEdit *memo)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        const QString t = memo->toPlainText();
        if (t == EmMaiusculas(t)) return;
        QTextCursor c = memo->textCursor();
        const int pos = c.position();
        const QSignalBlocker b(memo);
        memo->setPlainText(EmMaiusculas(t));
        c = memo->textCursor();
        c.setPosition(pos);
        memo->setTextCursor(c);
    });
}

}  // namespace velkor
