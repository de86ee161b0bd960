#pragma once
// The hint line of the process, report and chart screens and the frame they
// share: a button bar with the hint at its left.

#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace velkor {

// Tag 1 on a tab-stop control: "Pressione F2 para abrir a tela de consulta.";
// Tag 2: its own tooltip; anything else hides the line. Panels change nothing.
void Aviso(QWidget *controle, QLabel *imAviso, QLabel *lbAviso);

struct BarraBotoes {
    QWidget *painel;
    QHBoxLayout *layout;
    QLabel *imAviso;
    QLabel *lbAviso;
};
// pnBotoes with imAviso and lbAviso ("Aviso padrão", hidden); the caller
// appends its buttons to the layout.
BarraBotoes CriaBarraBotoes(QWidget *form, int altura = 41);
// A button appended to the bar (never the dialog's default button).
QPushButton *AdicionaBotao(const BarraBotoes &barra, const QString &texto, const QString &nome, const QString &dica);

}  // namespace velkor
