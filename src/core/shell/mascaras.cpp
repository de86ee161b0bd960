#include "core/shell/mascaras.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>

namespace velkor {

namespace {

// The display positions that take input, in the mask's own notation: a
// backslash makes the next character a literal; <, > and ! change the case
// and take no position; what follows ';' is the blank character.
struct MascaraLida {
    QList<bool> editavel;
    QChar branco = u' ';
};

MascaraLida leMascara(const QString &mascara)
{
    static const QString entradas = QStringLiteral("AaNnXx90Dd#HhBb");
    MascaraLida m;
    QString corpo = mascara;
    const auto ponto = mascara.lastIndexOf(u';');
    if (ponto >= 0 && ponto == mascara.size() - 2) {
        m.branco = mascara.at(ponto + 1);
        corpo = mascara.left(ponto);
    }
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo.at(i);
        if (c == u'\\' && i + 1 < corpo.size()) {
            m.editavel << false;
            ++i;
        } else if (c == u'<' || c == u'>' || c == u'!') {
            continue;
        } else {
            m.editavel << entradas.contains(c);
        }
    }
    return m;
}

class CursorDasMascaras : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // After the press placed the cursor where the mouse was and before
        // anything is typed; a selection made by dragging is left alone.
        if (evento->type() != QEvent::MouseButtonRelease) return false;
        if (static_cast<QMouseEvent *>(evento)->button() != Qt::LeftButton) return false;
        auto *edit = qobject_cast<QLineEdit *>(objeto);
        if (!edit || edit->inputMask().isEmpty() || edit->hasSelectedText() || edit->isReadOnly()) return false;
        const int vazia = PrimeiraPosicaoVazia(edit);
        if (vazia >= 0 && edit->cursorPosition() > vazia) edit->setCursorPosition(vazia);
        return false;
    }
};

}  // namespace

int PrimeiraPosicaoVazia(const QLineEdit *edit)
{
    if (edit->inputMask().isEmpty()) return -1;
    const MascaraLida m = leMascara(edit->inputMask());
    const QString mostrado = edit->displayText();
    for (int i = 0; i < m.editavel.size() && i < mostrado.size(); ++i)
        if (m.editavel.at(i) && mostrado.at(i) == m.branco) return i;
    return int(mostrado.size());
}

void InstalaCursorDasMascaras(QCoreApplication &app) { app.installEventFilter(new CursorDasMascaras(&app)); }

}  // namespace velkor
